#pragma once
// A menu widget's place in a landscape window. The menus are authored portrait on the 1080 x 1920
// reference; a widget that must sit elsewhere when the screen is wider than tall carries its
// landscape rect (and, for a text, its landscape size) here, and a canvas its landscape reference.
// The portrait values are the ones the content built; the component switches between the two
// whenever the screen's shape flips.

#include <string_view>

#include "Common.h"

namespace game {

class ScreenShapeLayout : public Component {
public:
    // The landscape rect; used when `rect` is on.
    bool rect = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};
    int fontSize = 0;                    // the text's landscape size; 0 keeps it
    Vec2 referenceResolution{0.f, 0.f};  // the canvas scaler's landscape reference; 0 keeps it

    static bool Landscape();
    // Puts the widget in its place for the screen's current shape.
    void Apply();

    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override {
        if (Landscape() != landscape_) Apply();
    }
    std::string_view ClassName() const override { return "ScreenShapeLayout"; }
    void Reflect(Fields& f) override;

private:
    struct Shape {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        int fontSize = 0;
        Vec2 referenceResolution{0.f, 0.f};
    };
    Shape portrait_;
    bool landscape_ = false;
    bool captured_ = false;
};

}  // namespace game
