#pragma once
// Base of the UI elements that draw something: a tint colour. Shown only while the component
// is enabled and its object active.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};

    // The element's rectangle, or null when the object has none.
    RectTransform* rectTransform() const;

    std::string_view ClassName() const override { return "Graphic"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
