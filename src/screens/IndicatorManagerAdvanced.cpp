/*
 * Keeps one pooled arrow per listed target and turns each towards its target around the screen's
 * centre. On a tick, Refresh passes the viewpoints, friends and enemies to Keep, which stamps
 * known targets and registers new ones; unstamped entries then return their arrows to the pool.
 * LateUpdate moves the arrows between ticks. indicators_ holds the entries and byTarget_ their
 * positions in it, so the two must change together.
 */
#include "screens/IndicatorManagerAdvanced.h"

#include <algorithm>
#include <cmath>

#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Ticker.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/IndicatorPool.h"
#include "screens/ProtectionUiBox.h"
#include "weapons/DroneManager.h"

namespace game {

void IndicatorManagerAdvanced::Start() {
    cam = engine::Camera::main();
    // Room for 64 entries up front; it is a capacity, not a limit.
    indicators_.reserve(64);
    byTarget_.reserve(64);
    // Without a tick service the arrows never refresh (there are none).
    if (Ticker* ticker = Ticker::Instance.Get()) {
        ticker->OnTickAction.Add(this, &IndicatorManagerAdvanced::Refresh);
        // Remembers that the subscription was made, so OnDestroy removes only what was added here.
        ticking_ = true;
    }
}

void IndicatorManagerAdvanced::OnDestroy() {
    if (ticking_)
        if (Ticker* ticker = Ticker::Instance.Get())
            ticker->OnTickAction.Remove(this, &IndicatorManagerAdvanced::Refresh);
}

// The stored index is used unchecked, which holds because Refresh rebuilds byTarget_ whenever
// entries are erased.
GameObject* IndicatorManagerAdvanced::ArrowOf(const GameObject* target) const {
    if (!target) return nullptr;
    const auto it = byTarget_.find(target->InstanceId());
    return it == byTarget_.end() ? nullptr : indicators_[it->second].arrow.Get();
}

// Without a pool nothing is recorded, and Keep notices that by looking the target up again. The
// arrow stays hidden until UpdateArrow has decided whether and where to show it.
void IndicatorManagerAdvanced::Register(GameObject* target, const Color& color, float scale, bool isFriend,
                                        ProtectionUiBox* box) {
    IndicatorPool* pool = IndicatorPool::Instance.Get();
    if (!pool) return;
    GameObject* arrow = pool->GetArrow();
    arrow->SetActive(false);
    if (auto* image = arrow->GetComponentInChildren<engine::Image>(true)) image->color = color;
    arrow->transform().SetLocalScale(Vec3(scale));
    // The size before the push is the index the new entry will get: with 3 entries stored, the new
    // one lands at 3. Swapping these two lines would leave the index one too high.
    byTarget_[target->InstanceId()] = indicators_.size();
    indicators_.push_back({target, arrow, box, isFriend});
    UpdateArrow(target, arrow, isFriend, box);
}

// Colour, scale and box count only when the target is first registered. A target named by two
// lists keeps a single arrow, with the look given by the list that came first.
void IndicatorManagerAdvanced::Keep(GameObject* target, const Color& color, float scale, bool isFriend, bool hasBox) {
    auto it = byTarget_.find(target->InstanceId());
    if (it == byTarget_.end()) {
        Register(target, color, scale, isFriend, hasBox ? target->GetComponent<ProtectionUiBox>() : nullptr);
        it = byTarget_.find(target->InstanceId());
        if (it == byTarget_.end()) return;  // no arrows to give
    }
    indicators_[it->second].listedIn = refreshes_;
}

void IndicatorManagerAdvanced::Refresh() {
    if (!engine::Screen::watched) return;
    // Every listed target keeps its arrow or gets one; the ones no list named this time (or that
    // no longer exist) give theirs back. One look-up a target: no sorting, no searching.
    ++refreshes_;
    if (const DroneManager* drones = DroneManager::Instance.Get())
        for (const Ref<GameObject>& p : drones->Points)
            if (GameObject* point = p.Get()) Keep(point, CharColor, FriendArrowScale, true, false);
    if (const EntityManager* registry = EntityManager::Instance.Get()) {
        for (const Ref<Entity>& e : registry->Friends())
            if (Entity* f = e.Get()) Keep(f->gameObject(), FriendColor, FriendArrowScale, true, true);
        for (const Ref<Entity>& e : registry->Enemies())
            if (Entity* x = e.Get()) Keep(x->gameObject(), EnemyColor, EnemyArrowScale, false, false);
    }
    IndicatorPool* pool = IndicatorPool::Instance.Get();
    const size_t before = indicators_.size();
    // Mark and sweep: if refreshes_ is now 8, an entry still stamped 7 was in no list this time
    // and is released. The stamps must all be written before this runs.
    std::erase_if(indicators_, [&](const Indicator& i) {
        if (i.target.Get() && i.listedIn == refreshes_) return false;
        if (pool) pool->ReturnArrow(i.arrow.Get());
        return true;
    });
    // Erasing shifts later entries: dropping B from A, B, C moves C from 2 to 1, so every index is
    // written anew. Survivors have just passed the live-target test, hence the unchecked Get().
    // With nothing erased, the indices from Register still hold.
    if (indicators_.size() != before) {
        byTarget_.clear();
        for (size_t i = 0; i < indicators_.size(); ++i) byTarget_[indicators_[i].target.Get()->InstanceId()] = i;
    }
}

void IndicatorManagerAdvanced::LateUpdate() {
    // Refresh stops under the same condition, so the counter stands still too and no entry goes
    // stale meanwhile.
    if (!engine::Screen::watched) return;
    for (const Indicator& i : indicators_) UpdateArrow(i.target.Get(), i.arrow.Get(), i.isFriend, i.box.Get());
}

void IndicatorManagerAdvanced::UpdateArrow(GameObject* target, GameObject* arrowUI, bool isFriend,
                                           ProtectionUiBox* box) {
    const engine::Camera* camera = cam.Get();
    if (!target || !arrowUI || !camera) return;
    const Vec3 world = target->transform().Position();
    const Vec3 screen = engine::RenderSystem::WorldToScreenPoint(*camera, world);
    const float W = float(engine::RenderSystem::width());
    const float H = float(engine::RenderSystem::height());
    Vec2 direction;
    // Stays true for targets behind the camera, which therefore never count as close to the
    // centre.
    bool far = true;
    if (screen.z > 0.f) {
        direction = Vec2(screen.x - W / 2.f, screen.y - H / 2.f);
        const float d = glm::length(direction);
        // Less than a pixel from the centre there is no usable direction to point in.
        if (d < 1.f) {
            arrowUI->SetActive(false);
            return;
        }
        far = d > ShowDistance;
    } else {
        // Behind the camera the projection mirrors: flip the offset from the centre.
        const Vec3 vp = engine::RenderSystem::WorldToViewportPoint(*camera, world);
        direction = -Vec2(vp.x * W - W / 2.f, vp.y * H - H / 2.f);
    }
    if (isFriend) {
        const float toCamera = glm::length(world - camera->transform().Position());
        // Two different measures: CameraNearDistance is a distance in the world, while far
        // compares the offset on screen with ShowDistance. Either one hides a friend's arrow and
        // switches its box on, so the two are not shown together.
        if (toCamera < CameraNearDistance || !far) {
            arrowUI->SetActive(false);
            if (box) box->ChageUiState(true);
            return;
        }
        if (box) box->ChageUiState(false);
    } else if (!far) {
        arrowUI->SetActive(false);
        return;
    }
    const float len = glm::length(direction);
    const Vec2 dir = len > 0.00001f ? direction / len : Vec2(0.f);
    // On a 1920 by 1080 screen a target at (1260, 940) is offset by (300, 400), length 500. The
    // direction is (0.6, 0.8), and a Radius of 200 puts the arrow at (120, 160). A near-zero
    // offset gives a zero direction instead of a division by zero.
    const Vec2 placed = dir * Radius;
    if (auto* rect = arrowUI->GetComponent<engine::RectTransform>()) rect->anchoredPosition = placed;
    arrowUI->transform().SetLocalPosition(Vec3(placed, 0.f));
    // atan2 measures from the right-hand axis, while the arrow's picture is taken to point up
    // unrotated. A target straight above gives 90 - 90 = 0, one to the right gives -90.
    const float angle = std::atan2(dir.y, dir.x) * math::Rad2Deg - 90.f;
    arrowUI->transform().SetLocalRotation(math::Euler(0.f, 0.f, angle));
    arrowUI->SetActive(true);
}

void IndicatorManagerAdvanced::Reflect(Fields& f) {
    f("Radius", Radius);
    f("ShowDistance", ShowDistance);
    f("FriendArrowScale", FriendArrowScale);
    f("EnemyArrowScale", EnemyArrowScale);
    f("FriendColor", FriendColor);
    f("CharColor", CharColor);
    f("EnemyColor", EnemyColor);
    f("CameraNearDistance", CameraNearDistance);
}

}  // namespace game
