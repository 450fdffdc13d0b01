#pragma once
// A view onto content larger than it: dragging moves the content, with inertia after release
// and, for Elastic, a spring back past the ends (Clamped stops at them). Normalised positions
// run 0..1 from the content's left (bottom) end to its right (top) end and can be set from
// code. A disabled scroll rect neither drags nor moves on its own.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IPointerHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Event<const Vec2&> onValueChanged;
    Vec2 velocity{0.f, 0.f};

    Vec2 normalizedPosition();
    void SetNormalizedPosition(const Vec2& p);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    void StopMovement() { velocity = Vec2(0.f); }
    bool isDragging() const { return dragging_; }

    uint32_t HandledPointerEvents() const override { return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag; }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "ScrollRect"; }
    void Reflect(Fields& f) override;

private:
    RectTransform* ViewRect() const;
    void UpdateBounds();
    Vec2 CalculateOffset(const Vec2& delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalized(float value, int axis);
    float Normalized(int axis);
    bool LocalCursor(const Vec2& screen, Vec2& local) const;

    Rect viewBounds_, contentBounds_;
    Vec2 pointerStart_{0.f}, contentStart_{0.f}, prevPosition_{0.f};
    Rect prevView_, prevContent_;
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine
