#pragma once
// Extension point for the destroyer: its extra hit points grow by 5 % per level since its kind
// first appeared instead of following the profile's multiplier list.

namespace game {

class IDestroyerDifficulty {
public:
    virtual ~IDestroyerDifficulty() = default;
};

}  // namespace game
