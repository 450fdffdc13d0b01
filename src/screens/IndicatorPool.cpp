/*
 * Hands out arrow objects from a queue of idle ones, topping it up by creation only when nothing
 * live is left in it. Awake claims Instance and fills the queue with hidden arrows; GetArrow takes
 * from the front and ReturnArrow appends to the back. Arrows in use are not tracked, so the queue
 * gets one again only through ReturnArrow.
 */
#include "screens/IndicatorPool.h"

#include "engine/assets/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void IndicatorPool::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    for (int i = 0; i < StartSize; ++i)
        if (GameObject* a = MakeArrow()) {
            a->SetActive(false);
            pool.push_back(a);
        }
}

void IndicatorPool::OnDestroy() {
    // A duplicate rejected by Awake ends here too and must not clear the first pool's reference.
    if (Instance.Get() == this) Instance = nullptr;
}

GameObject* IndicatorPool::MakeArrow() {
    Transform* parent = CanvasRect ? &CanvasRect->transform() : &transform();
    if (ArrowPrefab)
        if (GameObject* copy = engine::Instantiate(ArrowPrefab, parent)) return copy;
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->AddComponent<engine::RectTransform>();
    arrow->AddComponent<engine::Image>();
    arrow->transform().SetParent(parent, false);
    return arrow;
}

GameObject* IndicatorPool::GetArrow() {
    GameObject* arrow = nullptr;
    while (!arrow && !pool.empty()) {  // an arrow destroyed with its canvas is skipped
        arrow = pool.front().Get();
        pool.pop_front();
    }
    if (!arrow) arrow = MakeArrow();
    // A reused arrow still has its last user's pose, so it is reset before being shown.
    if (auto* rect = arrow->GetComponent<engine::RectTransform>()) rect->anchoredPosition = Vec2(0.f);
    arrow->transform().SetLocalPosition(Vec3(0.f));
    arrow->transform().SetLocalRotation(math::Identity());
    arrow->SetActive(true);
    return arrow;
}

void IndicatorPool::ReturnArrow(GameObject* arrow) {
    if (!arrow) return;
    arrow->SetActive(false);
    pool.push_back(arrow);
}

void IndicatorPool::Reflect(Fields& f) {
    f("ArrowPrefab", ArrowPrefab);
    f("CanvasRect", CanvasRect);
    f("StartSize", StartSize);
}

}  // namespace game
