#pragma once
// The HUD compass: the four letters placed on a circle by the player's heading.

#include <string_view>

#include "Common.h"

namespace game {

class Compos : public Component {
public:
    Ref<GameObject> player;  // whose heading is shown
    float radius = 100.f;
    Ref<GameObject> N, E, S, W;

    void Update() override;

    std::string_view ClassName() const override { return "Compos"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
