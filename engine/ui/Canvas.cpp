/*
 * Keeps the list of enabled canvases and fits root canvases to the screen. Enabling a canvas
 * installs the UI system and registers it; disabling removes it. The scale from
 * EffectiveScaleFactor feeds the size, the point conversions and PlaceRoot, so they agree on one
 * unit. Root and sorting queries walk up the parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> all;
    return all;
}

Vec2 ScreenSize() {
    return Vec2(float(Screen::width), float(Screen::height));
}

}  // namespace

namespace {
Canvas* CanvasOn(const GameObject* go) {
    // A disabled canvas counts as none, so the walks up the tree pass over it.
    const UiParts* parts = RectTransform::PartsOf(go);
    Canvas* c = parts ? parts->canvas : go->GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (CanvasOn(t->gameObject())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (Canvas* c = CanvasOn(t->gameObject())) root = c;
    return root;
}

float Canvas::EffectiveScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.f;
    if (const CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->enabled())
        return s->ComputeScaleFactor(ScreenSize());
    return scaleFactor > 0.f ? scaleFactor : 1.f;
}

Vec2 Canvas::SizeInCanvasUnits() const {
    const float s = EffectiveScaleFactor();
    return s > 0.f ? ScreenSize() / s : ScreenSize();
}

Vec2 Canvas::ScreenToCanvasPoint(const Vec2& screenPoint) const {
    // On a 1920x1080 screen at scale 2, pixel (1920, 1080) becomes (960, 540) / 2 = (480, 270).
    return (screenPoint - ScreenSize() * 0.5f) / EffectiveScaleFactor();
}

Vec2 Canvas::CanvasToScreenPoint(const Vec2& canvasPoint) const {
    return canvasPoint * EffectiveScaleFactor() + ScreenSize() * 0.5f;
}

int Canvas::SortingOrderInEffect() {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

const std::vector<Ref<Canvas>>& Canvas::All() {
    // Drops references to destroyed canvases first. The result is the live registry, so enabling
    // or disabling a canvas while looping over it changes the list underneath.
    std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
    return Registry();
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::Prepare();
}

void Canvas::Awake() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->canvas_ = this;
}

void Canvas::OnEnable() {
    UiSystem::Install();
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

void Canvas::PlaceRoot() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Set before the rest because the ratio below reads it.
    scaleFactor = EffectiveScaleFactor();
    rt->pivot = Vec2(0.5f);
    rt->anchorMin = rt->anchorMax = Vec2(0.5f);
    rt->anchoredPosition = Vec2(0.f);
    rt->sizeDelta = SizeInCanvasUnits();
    Transform& t = transform();
    t.SetPosition(Vec3(ScreenSize() * 0.5f, 0.f));
    t.SetRotation(math::Identity());
    const Vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec3(1.f);
    // Cancels the parent's scale so that one canvas unit spans scaleFactor pixels: scale 2 under a
    // parent scaled 0.5 gives a local 4. A zero parent scale is not divided by.
    auto ratio = [this](float p) { return p != 0.f ? scaleFactor / p : scaleFactor; };
    t.SetLocalScale(Vec3(ratio(parentScale.x), ratio(parentScale.y), ratio(parentScale.z)));
}

void Canvas::Reflect(Fields& f) {
    f("renderMode", renderMode);
    f("sortingOrder", sortingOrder);
    f("overrideSorting", overrideSorting);
    f("scaleFactor", scaleFactor);
    f("planeDistance", planeDistance);
}

}  // namespace engine
