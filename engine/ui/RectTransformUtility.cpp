/*
 * Maps points between the screen and an element's own space through the element's world matrix,
 * after bringing the Transforms up to date so that the matrix matches the current rects.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
namespace {

// The loop runs to the top without stopping, so the outermost enabled canvas decides, whatever
// mode nested ones have. With no enabled canvas the answer is false.
bool OnScreenCanvas(const RectTransform& rect) {
    const Canvas* root = nullptr;
    for (const Transform* t = &rect.transform(); t; t = t->Parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root && root->renderMode != RenderMode::WorldSpace;
}

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vec2& screenPoint,
                                                              Vec2& localPoint) {
    if (!OnScreenCanvas(rect)) return false;
    rect.ForceUpdateRectTransforms();
    return ui_detail::ScreenToLocal(ui_detail::WorldMatrix(&rect.transform()), screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, const Vec2& screenPoint) {
    Vec2 local;
    // The conversion has to come first: local holds a usable point only when it succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

Vec2 RectTransformUtility::LocalPointToScreenPoint(RectTransform& rect, const Vec2& localPoint) {
    if (!OnScreenCanvas(rect)) return localPoint;
    rect.ForceUpdateRectTransforms();
    const glm::vec4 p = ui_detail::WorldMatrix(&rect.transform()) * glm::vec4(localPoint, 0.f, 1.f);
    return Vec2(p.x, p.y);
}

}  // namespace engine
