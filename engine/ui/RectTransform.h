#pragma once
// Screen-space placement of a UI element, relative to its parent's rectangle. Data only: the
// layout and drawing come with the UI renderer.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};

    std::string_view ClassName() const override { return "RectTransform"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
