#pragma once
// A paratrooper's canopy: carries its paratrooper down to the landing height, then lets it walk.

#include <string_view>

#include "Common.h"

namespace game {

class Force;
class PathPointMarker;

class Parachute : public Component {
public:
    Ref<Force> entity;                 // the paratrooper (a MovableForce walks once landed)
    Ref<GameObject> ParachutesMeesh;   // the canopy
    Ref<PathPointMarker> Destination;  // its height is the landing height
    float Speed = 4.f;                 // world units per second
    bool hasRealeased = false;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Realease();

    std::string_view ClassName() const override { return "Parachute"; }
    void Reflect(Fields& f) override;

private:
    void ParatrooperDied();
    bool subscribed_ = false;
};

}  // namespace game
