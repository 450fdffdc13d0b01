#pragma once
// A UI text element. The string is stored in logical order; right-to-left shaping happens
// when it is drawn.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    std::string_view ClassName() const override { return "Text"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
