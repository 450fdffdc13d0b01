#pragma once
// Anything that aims at an entity and can be asked to choose its target again.

namespace game {

class Entity;

class IGetTarget {
public:
    virtual ~IGetTarget() = default;
    virtual Entity* Target() const = 0;
    virtual void SetTarget(Entity* target) = 0;
    virtual void GetTarget() = 0;
};

}  // namespace game
