#pragma once
// Overrides an element's own layout sizes (a given value wins over the graphic's or group's),
// or takes it out of its parent's layout group altogether.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    // Negative: not given.
    float minWidth = -1.f;
    float minHeight = -1.f;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;
    float flexibleHeight = -1.f;
    int layoutPriority = 1;

    std::string_view ClassName() const override { return "LayoutElement"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
