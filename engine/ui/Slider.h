#pragma once
// A value between minValue and maxValue (0..1 unless set), shown by a fill rect stretched from
// one end (or a filled image's fill amount) and an optional handle; dragging sets it.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    // Always within the limits (rounded when wholeNumbers).
    float value() const { return Clamp(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    uint32_t HandledPointerEvents() const override {
        return Selectable::HandledPointerEvents() | kInitializePotentialDrag | kDrag;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void UiRefresh() override;
    void OnEnable() override;

    std::string_view ClassName() const override { return "Slider"; }
    void Reflect(Fields& f) override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    float value_ = 0.f;
};

}  // namespace engine
