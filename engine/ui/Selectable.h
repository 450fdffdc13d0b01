#pragma once
// Base of the controls: an interactable flag and the look of the control's states (normal,
// highlighted, pressed, selected, disabled) on a target graphic, as a colour tint or a sprite
// swap. State colours apply at once (no cross-fade). A control inside a canvas group that is
// not interactable is not interactable either; it still catches pointers.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class Image;

class Selectable : public Component, public IPointerHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };

    struct ColorBlock {
        Color normalColor{1.f, 1.f, 1.f, 1.f};
        Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
        Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.f};
        Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
        Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1.f;
        void Reflect(Fields& f);
    };

    struct SpriteState {
        std::string highlightedSprite;
        std::string pressedSprite;
        std::string selectedSprite;
        std::string disabledSprite;
        void Reflect(Fields& f);
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
    ColorBlock colors;
    SpriteState spriteState;

    // Own flag, canvas groups above, and the component active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }
    bool IsHighlighted() const { return pointerInside_; }
    bool IsSelected() const;
    Image* image() const;  // the target graphic when it is an image

    uint32_t HandledPointerEvents() const override { return kPointerEnter | kPointerExit | kPointerDown | kPointerUp; }
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // The event system's selection (the focused control) moved to or from this control.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // Every UI pass, before layout: the control's look follows fields code may have changed.
    virtual void UiRefresh();

    // Enabled controls on active objects.
    static const std::vector<Ref<Selectable>>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "Selectable"; }
    void Reflect(Fields& f) override;

protected:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
