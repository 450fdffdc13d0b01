#pragma once
// A battle unit sent by a reinforcement support: while rotatable it turns every frame to face
// its target on the horizontal plane.

#include <string_view>

#include "forces/Force.h"

namespace game {

class ReinforcementSupportBase : public Force {
public:
    bool isRotatable = true;

    virtual void RotateToTarget();
    void Update() override;

    std::string_view ClassName() const override { return "ReinforcementSupportBase"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
