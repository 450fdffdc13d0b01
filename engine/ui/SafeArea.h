#pragma once
// Fits its element to the screen's safe area (Screen's insets): a child of a root screen-space
// canvas that fills the canvas gets the canvas minus the notch and the system bars, so the
// edge-anchored parts placed inside it stay clear of them while a backdrop beside it still
// covers the whole screen.

#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class SafeArea : public Component {
public:
    void OnEnable() override { Apply(); }
    // Before the frame's layout reads it: the insets may change with the orientation.
    void Update() override { Apply(); }

    std::string_view ClassName() const override { return "SafeArea"; }

private:
    void Apply();
};

}  // namespace engine
