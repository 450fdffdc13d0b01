#include "core/ExplosionPushHost.h"

#include <algorithm>

#include "core/DamageCalculator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
std::vector<Ref<ExplosionPushHost>>& Hosts() {
    static std::vector<Ref<ExplosionPushHost>> hosts;
    return hosts;
}
int g_hook = 0;
}  // namespace

ExplosionPushHost* ExplosionPushHost::Get() {
    auto& hosts = Hosts();
    std::erase_if(hosts, [](const Ref<ExplosionPushHost>& h) { return !h; });
    for (auto it = hosts.rbegin(); it != hosts.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return it->Get();
    ExplosionPushHost* host = GameObject::Create("ExplosionPushHost")->AddComponent<ExplosionPushHost>();
    host->Register();  // made inside a construction batch it is not awake yet
    return host;
}

void ExplosionPushHost::Register() {
    auto& hosts = Hosts();
    if (std::find(hosts.begin(), hosts.end(), Ref<ExplosionPushHost>(this)) != hosts.end()) return;
    hosts.emplace_back(this);
    pending_.reserve(8);
    shapes_.reserve(64);
}

void ExplosionPushHost::Awake() {
    Register();
}

void ExplosionPushHost::OnDisable() {
    pending_.clear();
}

void ExplosionPushHost::OnDestroy() {
    pending_.clear();
}

void ExplosionPushHost::Queue(const ExplosionDTO& DTO) {
    EnsureHook();
    pending_.push_back(DTO);
    pending_.back().weaponExtraCondition = nullptr;  // the weapon may be gone by then
}

void ExplosionPushHost::EnsureHook() {
    if (g_hook != 0 && engine::Engine::HasHook(g_hook)) return;
    g_hook = engine::Engine::AddHook(engine::FrameHook::EndOfFrame, [] { RunAll(); });
}

void ExplosionPushHost::RunAll() {
    auto& hosts = Hosts();
    bool any = false;
    for (const Ref<ExplosionPushHost>& h : hosts)
        if (h && !h->pending_.empty()) any = true;
    if (!any) return;
    // No transform sync of its own: wrecks spawned this frame enter the world where they are,
    // and a unit moved since the frame's first query is off by one frame's travel at most.
    for (size_t i = 0; i < hosts.size(); ++i)
        if (ExplosionPushHost* h = hosts[i].Get()) h->RunPending();
}

void ExplosionPushHost::RunPending() {
    if (!isActiveAndEnabled()) {
        pending_.clear();
        return;
    }
    const size_t count = pending_.size();
    for (size_t i = 0; i < count; ++i) {
        const ExplosionDTO dto = pending_[i];
        engine::Physics::OverlapSphere(dto.HitPoint, dto.DamageArea, dto.DamagableLayer, shapes_);
        for (engine::Collider* shape : shapes_) {
            // The shape's own object carries the body (a disabled body would take no push anyway).
            engine::Rigidbody* body = shape ? shape->attachedRigidbody() : nullptr;
            if (!body || body->gameObject() != shape->gameObject()) continue;
            // Every body in the sphere, friend or foe, living or wrecked; no kind bonus.
            const float damage =
                DamageCalculator::CalcuateDamage(dto, shape->transform().Position(), EntityTechnicalType::None, false);
            const float power = std::clamp(damage, 0.f, std::max(dto.MaxExplosionPower, 0.f)) * dto.ExplosionMultiplier;
            body->AddExplosionForce(power, dto.HitPoint, dto.DamageArea, 1.f, engine::ForceMode::Impulse);
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(std::min(count, pending_.size())));
}

}  // namespace game
