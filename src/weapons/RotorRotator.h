#pragma once
// Spins its object about its own axis (a rotor, a radar dish).

#include <string_view>

#include "Common.h"

namespace game {

class RotorRotator : public Component {
public:
    float Speed = 1200.f;  // degrees per second
    Vec3 Axis{0.f, 1.f, 0.f};

    void Update() override;

    std::string_view ClassName() const override { return "RotorRotator"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
