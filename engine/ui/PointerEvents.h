#pragma once
// Pointer events as the event system delivers them to components. A component takes part by
// deriving from IPointerHandler as well as Component and saying which events it handles.
//
// Delivery: a press goes to the nearest object, from the one hit upwards, with a handler for
// presses (or else for clicks); that object gets the release and, if the pointer is released
// over it without having started a drag, the click. A drag goes to the nearest drag handler
// above the pressed point once the pointer moves beyond the drag threshold; the pressed
// object then gets its release at once and no click. Only enabled components on active
// objects receive events.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum PointerEventKind : uint32_t {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kInitializePotentialDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.f, 0.f};  // screen pixels
    Vec2 delta{0.f, 0.f};     // since the last frame
    Vec2 pressPosition{0.f, 0.f};
    GameObject* pointerPress = nullptr;    // the object that took the press
    GameObject* pointerCurrent = nullptr;  // topmost object under the pointer
    bool dragging = false;
    // A potential-drag handler clears it to start dragging on the first move.
    bool useDragThreshold = true;
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    // The PointerEventKind bits this handler takes.
    virtual uint32_t HandledPointerEvents() const = 0;

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
