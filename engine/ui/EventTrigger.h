#pragma once
// A plain pointer-event source for any UI element (a tap area, a hold button that is not a
// Button): raises an event for each pointer event, whatever the element's state.

#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventTrigger : public Component, public IPointerHandler {
public:
    Event<const PointerEventData&> onPointerEnter;
    Event<const PointerEventData&> onPointerExit;
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerClick;

    uint32_t HandledPointerEvents() const override {
        return kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick;
    }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Raise(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Raise(e); }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Raise(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Raise(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Raise(e); }

    std::string_view ClassName() const override { return "EventTrigger"; }
};

}  // namespace engine
