/*
 * Asks for the health bar template at start, attaches it when the load completes, and on death
 * leaves an effect behind before destroying its object.
 */
#include "forces/TargetEntity.h"

#include "core/Health.h"
#include "core/HealthUi.h"
#include "engine/assets/Instantiate.h"

namespace game {

void TargetEntity::Start() {
    auto load = engine::AssetDatabase::LoadAsync<TemplateRef>("Force_Health_Ui");
    load->completed.Add(this, &TargetEntity::OnHealthBarLoaded);
}

void TargetEntity::OnHealthBarLoaded(engine::AssetLoad<TemplateRef>& load) {
    // A target that died while the bar was loading gets none.
    AttachHealthBar(load, healthUiOffset, healthUi);
}

void TargetEntity::Die() {
    // Spawned as an object of its own at the target's position, before the target goes.
    if (DieVFX) engine::Instantiate(DieVFX, transform().Position(), math::Identity());
    Destroy(gameObject());
}

void TargetEntity::Reflect(Fields& f) {
    Entity::Reflect(f);
    f("healthUiOffset", healthUiOffset);
    f("DieVFX", DieVFX);
}

}  // namespace game
