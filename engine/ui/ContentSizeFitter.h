#pragma once
// Sizes its own rect to its content's minimum or preferred size (a text's natural width, a
// group's total), on each axis it is asked to.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);

    std::string_view ClassName() const override { return "ContentSizeFitter"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
