#pragma once
// A scripted flight for the drone through the component's children, in order, from the
// battle's start; the view turns by the shortest way between the points' angles while the drone
// flies, and the look limits still hold.

#include <string_view>
#include <vector>

#include "Common.h"

namespace game {

class Drone;

class DroneCinematic : public Component {
public:
    Ref<game::Drone> Drone;     // the scene's drone when not set
    float Speed = 5.f;          // units per second
    float RotationSpeed = 5.f;  // the turn lasts (distance to the next point) / RotationSpeed seconds
    bool IsLoop = true;
    int CurrentPointIndex = 0;
    std::vector<Ref<GameObject>> Points;  // the children, taken at start

    void MoveToNextPoint();

    void Start() override;

    std::string_view ClassName() const override { return "DroneCinematic"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
