/*
 * Picks the next control by scoring Selectable::All() and leaves the chosen one in the event
 * system, so no focus pointer is stored here. Move and the submit calls ask Focused, which runs
 * CanFocus again, so a control that was hidden or disabled in the meantime drops out by itself.
 * The state kept between calls is the shown_ flag and gHeld, which links a SubmitDown to the
 * SubmitUp that follows.
 */
#include "engine/ui/UiNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

Ref<Button> gHeld;  // the button a submit is holding down

// Climbs from the hit object to the nearest enabled Selectable, so a hit on a button's label
// counts as the button. A disabled Selectable is passed over and the climb goes on to its parents.
Selectable* SelectableAt(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
        if (auto* s = t->gameObject()->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Call this only after CanFocus has accepted the control: ScreenRect's result is ignored, and
// without a RectTransform it would not set lo and hi.
Vec2 Centre(Selectable& s) {
    Vec2 lo, hi;
    UiNavigation::ScreenRect(s, lo, hi);
    return (lo + hi) * 0.5f;
}

}  // namespace

bool UiNavigation::ScreenRect(Selectable& control, Vec2& min, Vec2& max) {
    auto* rt = control.gameObject()->GetComponent<RectTransform>();
    if (!rt) return false;
    Vec3 c[4];
    rt->GetWorldCorners(c);
    min = Vec2(std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}));
    max = Vec2(std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
    return true;
}

bool UiNavigation::CanFocus(Selectable& control) {
    if (!control.isActiveAndEnabled() || !control.IsInteractable()) return false;
    Canvas* canvas = control.gameObject()->GetComponentInParent<Canvas>();
    if (!canvas || !canvas->rootCanvas() || canvas->rootCanvas()->renderMode == RenderMode::WorldSpace) return false;
    Vec2 lo, hi;
    if (!ScreenRect(control, lo, hi)) return false;
    const Vec2 mid = (lo + hi) * 0.5f;
    if (mid.x < 0.f || mid.y < 0.f || mid.x > float(Screen::width) || mid.y > float(Screen::height)) return false;
    static std::vector<RaycastResult> hits;
    // UiRaycast runs a whole UI pass, so the cheaper tests come first; Move pays for one pass per
    // candidate that gets this far.
    UiRaycast(mid, hits);
    return !hits.empty() && SelectableAt(hits.front().gameObject) == &control;
}

Selectable* UiNavigation::Focused() {
    GameObject* go = EventSystem::currentSelected();
    Selectable* s = go ? go->GetComponent<Selectable>() : nullptr;
    return s && CanFocus(*s) ? s : nullptr;
}

void UiNavigation::Focus(Selectable* control, bool show) {
    EventSystem::SetSelected(control ? control->gameObject() : nullptr);
    if (show) shown_ = true;
}

bool UiNavigation::Move(Direction direction) {
    shown_ = true;
    Selectable* from = Focused();
    const Vec2 origin = from ? Centre(*from) : Vec2(float(Screen::width), float(Screen::height)) * 0.5f;
    const Vec2 dir = direction == Direction::Up     ? Vec2(0.f, 1.f)
                     : direction == Direction::Down ? Vec2(0.f, -1.f)
                     : direction == Direction::Left ? Vec2(-1.f, 0.f)
                                                    : Vec2(1.f, 0.f);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    // A copy: focusing may enable or disable controls.
    const std::vector<Ref<Selectable>> all = Selectable::All();
    for (const Ref<Selectable>& ref : all) {
        Selectable* s = ref.Get();
        if (!s || s == from || !CanFocus(*s)) continue;
        const Vec2 d = Centre(*s) - origin;
        float score;
        if (from) {
            const float along = d.x * dir.x + d.y * dir.y;
            if (along <= 1.f) continue;
            const float across = std::abs(d.x * dir.y - d.y * dir.x);
            // Moving right, a control 100 px ahead and 40 px off scores 100 + 2 * 40 = 180 and
            // loses to one 150 px straight ahead, which scores 150.
            score = along + 2.f * across;  // straight ahead beats nearer but off to the side
        } else {
            score = d.x * d.x + d.y * d.y;
        }
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // With a control focused but nothing further that way, the focus stays put and the answer is
    // still true.
    if (!best) return from != nullptr;
    EventSystem::SetSelected(best->gameObject());
    return true;
}

bool UiNavigation::SubmitDown() {
    shown_ = true;
    auto* button = dynamic_cast<Button*>(Focused());
    if (!button) return false;
    // A different button still held from an earlier press is let go without a click.
    if (Button* held = gHeld.Get(); held && held != button) held->Hold(false);
    gHeld = button;
    button->Hold(true);
    return true;
}

bool UiNavigation::SubmitUp() {
    Button* held = gHeld.Get();
    // Cleared before the calls on the button, so a submit started from within Press begins with
    // nothing held.
    gHeld = nullptr;
    if (!held) return false;
    held->Hold(false);
    // Lifted on the control it went down on, as a click.
    if (Focused() == held) held->Press();
    return true;
}

bool UiNavigation::Submit() {
    return SubmitDown() && SubmitUp();
}

}  // namespace engine
