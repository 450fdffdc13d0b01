/*
 * Compares each platform pointer with a Record kept from the previous frame and sends the
 * differences to UI objects as pointer events. Process first ends the records whose pointer is
 * gone, then for each pointer casts a ray and normally runs EnterExit, Press, Move and Release in
 * that order, so a whole tap fits in one pass. Press, click and drag events go to one object found
 * by walking up from the hit, while enter and exit go to whole parent chains. Typed text is handed
 * to the selected input field last.
 */
#include "engine/ui/EventSystem.h"

#include <array>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct EventSystem::Record {
    int id = 0;
    bool used = false;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    // Press count already handled; a difference from the pointer's own count marks a new press.
    uint32_t seenPresses = 0;
    Vec2 position{0.f};
    Vec2 delta{0.f};
    Vec2 pressPosition{0.f};
    Ref<GameObject> enter, press, drag, current;
};

namespace {

Ref<GameObject> gSelected;
int gLastFrame = -1;
uint32_t gPointerGeneration = 0;
std::vector<RaycastResult> gHits;

bool Takes(Component* c, uint32_t kind, IPointerHandler*& handler) {
    handler = dynamic_cast<IPointerHandler*>(c);
    return handler && c->isActiveAndEnabled() && (handler->HandledPointerEvents() & kind);
}

bool Handles(const GameObject* go, uint32_t kind) {
    IPointerHandler* h;
    for (const auto& c : go->Components())
        if (Takes(c.get(), kind, h)) return true;
    return false;
}

// The nearest object, from `start` upwards, with a handler for the event.
GameObject* FindHandler(GameObject* start, uint32_t kind) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
        if (Handles(t->gameObject(), kind)) return t->gameObject();
    return nullptr;
}

// kind must be a single event bit; a combination matches no case and is dropped.
void Call(IPointerHandler& h, uint32_t kind, PointerEventData& e) {
    switch (kind) {
        case kPointerEnter:
            h.OnPointerEnter(e);
            break;
        case kPointerExit:
            h.OnPointerExit(e);
            break;
        case kPointerDown:
            h.OnPointerDown(e);
            break;
        case kPointerUp:
            h.OnPointerUp(e);
            break;
        case kPointerClick:
            h.OnPointerClick(e);
            break;
        case kInitializePotentialDrag:
            h.OnInitializePotentialDrag(e);
            break;
        case kBeginDrag:
            h.OnBeginDrag(e);
            break;
        case kDrag:
            h.OnDrag(e);
            break;
        case kEndDrag:
            h.OnEndDrag(e);
            break;
        default:
            break;
    }
}

// Every handler of the event on the object, in component order. A handler may add
// components, so the list is taken first.
void Execute(GameObject* go, uint32_t kind, PointerEventData& e) {
    if (!go) return;
    // At most 8 handlers per object are served. Each is tested again before its call, because an
    // earlier one may have disabled or destroyed it.
    std::array<Ref<Component>, 8> targets;
    size_t n = 0;
    IPointerHandler* h;
    for (const auto& c : go->Components())
        if (n < targets.size() && Takes(c.get(), kind, h)) targets[n++] = c.get();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = targets[i].Get(); c && Takes(c, kind, h)) Call(*h, kind, e);
}

Selectable* SelectableAbove(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
        if (Selectable* s = t->gameObject()->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

std::vector<EventSystem::Record>& EventSystem::Records() {
    // Sized once and not grown afterwards, so Record references stay valid while handlers run.
    static std::vector<Record> records(Pointers::kMax);
    return records;
}

GameObject* EventSystem::currentSelected() {
    return gSelected.Get();
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = gSelected.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler asking for currentSelected already gets the new
    // object. The old one hears OnDeselect before the new one hears OnSelect.
    gSelected = object;
    // Handlers may add components (and end-of-edit listeners anything at all): collect first.
    auto notify = [](GameObject* go, void (Selectable::*call)()) {
        std::array<Ref<Selectable>, 4> targets;
        size_t n = 0;
        for (const auto& c : go->Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && n < targets.size()) targets[n++] = s;
        for (size_t i = 0; i < n; ++i)
            if (Selectable* s = targets[i].Get()) (s->*call)();
    };
    if (old) notify(old, &Selectable::OnDeselect);
    if (object) notify(object, &Selectable::OnSelect);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const ScreenPointer* p = Pointers::Find(pointerId);
    return p && p->overUi;
}

EventSystem::Record& EventSystem::RecordFor(int id) {
    std::vector<Record>& records = Records();
    for (Record& r : records)
        if (r.used && r.id == id) return r;
    for (Record& r : records)
        if (!r.used) {
            r = Record{};
            r.id = id;
            r.used = true;
            return r;
        }
    return records.front();  // cannot happen: as many records as pointer slots
}

void EventSystem::Process() {
    std::vector<Record>& records = Records();
    if (Time::frameCount < gLastFrame) {  // a new world: its objects are not the old ones
        for (Record& r : records) r = Record{};
        gSelected = nullptr;
    }
    gLastFrame = Time::frameCount;
    if (layoutEveryFrame || (enabled && Pointers::Count() > 0)) UiSystem::Prepare();
    if (!enabled) {
        FeedText();
        return;
    }

    // Pointers that are gone (or a cleared pointer list) end what they were doing.
    const bool fresh = Pointers::generation != gPointerGeneration;
    gPointerGeneration = Pointers::generation;
    for (Record& r : records) {
        // A new generation ends every record in use, even one whose id is present again, so an old
        // press cannot carry over to a new pointer.
        if (!r.used || (!fresh && Pointers::Find(r.id))) continue;
        // With no hit, the targets get their up and end-drag events but no click.
        if (r.down) Release(r, nullptr);
        EnterExit(r, nullptr);
        r.used = false;
    }

    for (int i = 0; i < Pointers::Count(); ++i) {
        ScreenPointer& s = Pointers::At(i);
        Record& r = RecordFor(s.id);
        UiSystem::Raycast(s.position, gHits);
        GameObject* hit = gHits.empty() ? nullptr : gHits.front().gameObject;
        r.current = hit;
        r.delta = s.position - r.position;
        r.position = s.position;
        // Counting presses catches a tap that began and ended between frames: a count going from 3
        // to 4 with down false still runs Press and then Release below.
        const bool pressed = s.presses != r.seenPresses;
        r.seenPresses = s.presses;
        const bool mouse = s.id == Pointers::kMouse;

        if (pressed && r.down) Release(r, hit);  // released and pressed again within a frame
        if (mouse || s.down || pressed) EnterExit(r, hit);
        if (pressed) {
            s.pressBeganOverUi = hit != nullptr;
            Press(r, hit);
        }
        // Move comes before Release, so the last stretch of motion is dragged before the drag
        // ends.
        if (r.down) Move(r);
        if (r.down && !s.down) Release(r, hit);
        if (!mouse && !s.down) EnterExit(r, nullptr);
        s.overUi = hit != nullptr;
    }
    FeedText();
}

void EventSystem::Press(Record& r, GameObject* hit) {
    PointerEventData e{r.id, r.position, r.delta, r.position, nullptr, hit, false, true};
    r.down = true;
    r.dragging = false;
    r.eligibleForClick = true;
    r.pressPosition = r.position;

    Selectable* sel = SelectableAbove(hit);
    // Pressing inside the selected control, its children included, keeps the selection; a press
    // elsewhere clears it before any pointer-down handler runs.
    if (!sel || sel->gameObject() != currentSelected()) SetSelected(nullptr);

    // Without a pointer-down handler, the nearest click handler becomes the press target, so a
    // click-only object can still be clicked.
    GameObject* target = FindHandler(hit, kPointerDown);
    if (target)
        Execute(target, kPointerDown, e);
    else
        target = FindHandler(hit, kPointerClick);
    r.press = target;

    // Searched on its own, so the drag target may be a parent of the pressed object, such as a
    // scrolling area around a button.
    GameObject* drag = FindHandler(hit, kDrag);
    r.drag = drag;
    r.useDragThreshold = true;
    if (drag) {
        e.pointerPress = target;
        Execute(drag, kInitializePotentialDrag, e);
        r.useDragThreshold = e.useDragThreshold;
    }
}

void EventSystem::Move(Record& r) {
    GameObject* drag = r.drag.Get();
    if (!drag || r.delta == Vec2(0.f)) return;
    PointerEventData e{r.id,          r.position,      r.delta,    r.pressPosition,
                       r.press.Get(), r.current.Get(), r.dragging, r.useDragThreshold};
    // Distance is measured from the press point, not per frame: with a threshold of 10, an offset
    // of 6 by 8 starts the drag.
    if (!r.dragging && (!r.useDragThreshold || glm::length(r.position - r.pressPosition) >= pixelDragThreshold)) {
        Execute(drag, kBeginDrag, e);
        r.dragging = e.dragging = true;
    }
    if (!r.dragging) return;
    // When the drag belongs to another object, the pressed one gets its up event now and loses its
    // click; an object that handles both keeps its click.
    if (r.press.Get() != drag) {
        if (GameObject* press = r.press.Get()) Execute(press, kPointerUp, e);
        r.eligibleForClick = false;
        r.press = nullptr;
        e.pointerPress = nullptr;
    }
    Execute(drag, kDrag, e);
}

void EventSystem::Release(Record& r, GameObject* hit) {
    PointerEventData e{r.id, r.position, r.delta, r.pressPosition, r.press.Get(), hit, r.dragging, r.useDragThreshold};
    GameObject* press = r.press.Get();
    if (press) Execute(press, kPointerUp, e);
    // The click handler above the release point must be the press target itself, so pressing a
    // button's label and letting go on its icon counts, while letting go outside the button does
    // not.
    if (press && r.eligibleForClick && FindHandler(hit, kPointerClick) == press) Execute(press, kPointerClick, e);
    if (GameObject* drag = r.drag.Get(); drag && r.dragging) Execute(drag, kEndDrag, e);
    r.down = false;
    r.dragging = false;
    r.eligibleForClick = false;
    r.press = nullptr;
    r.drag = nullptr;
}

void EventSystem::EnterExit(Record& r, GameObject* hit) {
    GameObject* old = r.enter.Get();
    if (old == hit) return;
    PointerEventData e{r.id, r.position, r.delta, r.pressPosition, r.press.Get(), hit, r.dragging, true};
    // Objects above both keep the pointer: only the parts of the chains below them change.
    const Transform* common = nullptr;
    // Moving from Panel/A/Label to Panel/B, the common parent is Panel: Label and A get exit, B
    // gets enter, and Panel hears nothing.
    if (old && hit)
        for (const Transform* t = &old->transform(); t && !common; t = t->Parent())
            if (hit->transform().IsChildOf(t)) common = t;
    for (Transform* t = old ? &old->transform() : nullptr; t && t != common; t = t->Parent())
        Execute(t->gameObject(), kPointerExit, e);
    r.enter = hit;
    for (Transform* t = hit ? &hit->transform() : nullptr; t && t != common; t = t->Parent())
        Execute(t->gameObject(), kPointerEnter, e);
}

void EventSystem::FeedText() {
    InputField* field = nullptr;
    if (GameObject* sel = currentSelected())
        if (auto* f = sel->GetComponent<InputField>(); f && f->isFocused()) field = f;
    if (field) {
        // Backspaces go first, whatever order the keys had within the frame, and submit last, once
        // the text is complete.
        for (int i = 0; i < Pointers::backspaces; ++i) field->ProcessBackspace();
        if (!Pointers::typedText.empty()) field->ProcessText(Pointers::typedText);
        if (Pointers::submitted) field->Submit();
    }
    // Dropped even without a focused field, so old keystrokes do not land in one focused later.
    Pointers::typedText.clear();
    Pointers::backspaces = 0;
    Pointers::submitted = false;
    // Asked again because Submit may have ended the focus.
    Pointers::textInputWanted = field && field->isFocused();
}

}  // namespace engine
