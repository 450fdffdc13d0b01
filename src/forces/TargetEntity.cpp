#include "forces/TargetEntity.h"

#include "engine/assets/Instantiate.h"
#include "forces/Health.h"
#include "forces/HealthUi.h"

namespace game {

void TargetEntity::Start() {
    auto load = engine::AssetDatabase::LoadAsync<TemplateRef>("Force_Health_Ui");
    load->completed.Add(this, &TargetEntity::OnHealthBarLoaded);
}

void TargetEntity::OnHealthBarLoaded(engine::AssetLoad<TemplateRef>& load) {
    // A target that died while the bar was loading gets none.
    if (load.status != engine::LoadStatus::Succeeded || !health || health->isDead || IsDestroyPending() ||
        gameObject()->IsDestroyPending())
        return;
    GameObject* bar =
        engine::Instantiate(load.result, transform().Position() + healthUiOffset, math::Identity(), &transform());
    if (!bar) return;
    healthUi = bar->GetComponentInChildren<HealthUi>(true);
    if (!healthUi) {
        Log::Error("{}: the health bar template has no HealthUi", gameObject()->Name());
        return;
    }
    healthUi->MaxHealth = health->HealthAmount();
    health->onDamage.Add(healthUi.Get(), &HealthUi::DamageChange);
    healthUi->SliderColor = HealthBarColor(Type);
}

void TargetEntity::Die() {
    if (DieVFX) engine::Instantiate(DieVFX, transform().Position(), math::Identity());
    Destroy(gameObject());
}

void TargetEntity::Reflect(Fields& f) {
    Entity::Reflect(f);
    f("healthUiOffset", healthUiOffset);
    f("DieVFX", DieVFX);
}

}  // namespace game
