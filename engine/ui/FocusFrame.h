#pragma once
// Draws the gamepad's focus: keeps `frame` (an element of a root screen-space canvas without a
// scaler, so its units are pixels, drawn above the screens) around the focused control, a
// `margin` of pixels outside it, and hides it while the focus is not shown (UiNavigation) or
// a pointer is down.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class FocusFrame : public Component {
public:
    Ref<RectTransform> frame;
    float margin = 8.f;

    void LateUpdate() override;

    std::string_view ClassName() const override { return "FocusFrame"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
