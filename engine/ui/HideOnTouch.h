#pragma once
// Keeps its object hidden on touch screens (Screen::touchScreen): key help and other hints meant
// for a keyboard or a gamepad.

#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class HideOnTouch : public Component {
public:
    void OnEnable() override { Check(); }
    void Update() override { Check(); }

    std::string_view ClassName() const override { return "HideOnTouch"; }

private:
    void Check();
};

}  // namespace engine
