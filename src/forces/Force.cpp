/*
 * Sets a unit up from its kind's data, keeps it supplied with a target and takes it out of the
 * battle when it dies. Start reads the health and bar settings, and the bar itself arrives later
 * through an asynchronous load. A target is followed through its onDie event, which calls
 * GetTarget again, so followed_ has to match the listener that is registered. Die removes that
 * listener before it turns to the sound, explosion and wreck.
 */
#include "forces/Force.h"

#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "core/HealthUi.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/tween/Tweens.h"
#include "forces/ForceFactory.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/JammerEffect.h"

namespace game {
namespace {

constexpr std::string_view kDiffuse = "Mobile/Diffuse";
constexpr std::string_view kEmissive = "Mobile/Diffuse_Emissive";

bool JammerActive() {
    const JammerEffect* jammer = JammerEffect::Instance.Get();
    return jammer && jammer->isActive;
}

}  // namespace

void Force::SetTarget(Entity* target) {
    Target_ = target;
}

void Force::Start() {
    InitializeData();
    if (hasHealthBar) {
        auto load = engine::AssetDatabase::LoadAsync<TemplateRef>("Force_Health_Ui");
        load->completed.Add(this, &Force::OnHealthBarLoaded);
    }
    GetTarget();
    FixEmissiveShaders();
}

void Force::InitializeData() {
    const EntityForceData* kind = entityForceData.Get();
    if (!kind || !health) {
        Log::Error("{}: a unit needs its EntityForceData and a Health", gameObject()->Name());
        return;
    }
    // The kind's value goes in first because the factory computes the enemy bonus from the health
    // it finds. Running this again starts from the base value, so the bonus does not pile up.
    health->SetHealth(kind->HealthAmount());
    if (Type == EntityType::Enemy)
        if (ForceFactory* factory = ForceFactory::Instance.Get()) factory->SetEnemyHealthForCurrentLevel(this);
    healthUiOffset = kind->healthUiOffset();
    healthUiScale = kind->healthUiScale();
}

void Force::OnHealthBarLoaded(engine::AssetLoad<TemplateRef>& load) {
    // The unit may have died, or be on its way out, while the bar was loading.
    GameObject* bar = AttachHealthBar(load, healthUiOffset, healthUi);
    if (!bar) return;
    bar->transform().SetLocalScale(Vec3(healthUiScale));
    // A jammer may have been switched on before the bar arrived, so its state is applied now.
    if (JammerActive()) JammingInterference(true);
}

void Force::FixEmissiveShaders() {
    if (!engine::ShaderRegistry::Exists(kEmissive)) {
        Log::Error("Shader 'Mobile/Diffuse_Emissive' not found! Make sure it exists in the project.");
        return;
    }
    // Units start by the hundred in a battle: one scratch list for all of them.
    static std::vector<engine::Renderer*> renderers;
    // Clearing keeps the capacity, so later units reuse the memory. The pointers are meant for
    // this call only; the renderers may be gone by the next one.
    renderers.clear();
    gameObject()->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers)
        for (engine::Material& m : r->materials)
            if (m.shader == kDiffuse) {
                m.shader = kEmissive;
                Log::Info("Shader replaced on {}", r->gameObject()->Name());
            }
}

// Also runs as the listener on the target's death. An idle unit stays without a target, whereas a
// direct call to ChooseTarget skips this test.
void Force::GetTarget() {
    if (CurrentState == ForceState::Idle) return;
    ChooseTarget();
}

void Force::ChooseTarget() {
    EntityManager* registry = GetForceManager();
    Entity* target = nullptr;
    if (registry)
        target = Type == EntityType::Enemy ? registry->MainObjectiveFriend() : registry->GetNearestEnemyForce();
    Target_ = target;
    // Staying with the same target must not add a second listener. With no new target, or one
    // without health, the earlier listener is left as it is.
    if (!target || !target->health || followed_.Get() == target) return;
    // Choose again when this target dies.
    Unfollow();
    target->health->onDie.Add(this, &Force::GetTarget);
    followed_ = target;
}

// Safe to call when nothing is followed or the old target is already destroyed, because the
// reference is tested before the listener is removed.
void Force::Unfollow() {
    Entity* old = followed_.Get();
    if (old && old->health) old->health->onDie.Remove(this, &Force::GetTarget);
    followed_ = nullptr;
}

void Force::Idle() {
    Target_ = nullptr;
    CurrentState = ForceState::Idle;
}

void Force::Damage(float Health, float DamageAmount) {
    (void)Health;
    (void)DamageAmount;
    // A hidden bar appears on the first hit; the two figures are not used here.
    if (healthUi && !healthUi->gameObject()->activeSelf()) healthUi->gameObject()->SetActive(true);
}

// Runs its effects once: a later call finds isDead set, leaves diedInThisCall_ false and returns.
// Subclasses can ask DiedInThisCall after calling this to learn which case it was.
void Force::Die() {
    diedInThisCall_ = false;
    if (!health || health->isDead) {
        Log::Info("entity is already dead!");
        return;
    }
    diedInThisCall_ = true;
    if (healthUi) healthUi->gameObject()->SetActive(false);
    if (DestoyObjectOnDie) Destroy(gameObject());
    // Set before onIdle is raised, so its handlers already see a dead unit.
    health->isDead = true;
    if (DestoyObjectOnDie) engine::Tweens::Kill(this);
    onIdle.Raise();
    // Idle has cleared the target already; the listener on its death goes all the same.
    Unfollow();

    if (!UseDieObject) return;
    AudioManager::PlaySFX(DieSounds, DieSoundVolume, 1.f, 1.f, false);

    // A false answer drops the wreck and the "impact_2" effect along with the explosion, but the
    // death sound has been played by then.
    if (!UseVfxOnExplosion()) return;
    const Vec3 position = transform().Position();
    if (UseCustomVFX) {
        if (VFX_Explosion) engine::Instantiate(VFX_Explosion, position, math::Identity());
    } else {
        // An exhausted pool drops the effect.
        (void)ObjectPoolingManager::Take("LandExplosion1", position, math::Identity());
    }
    if (DestroydVehicle) engine::Instantiate(DestroydVehicle, position, transform().Rotation());
    ObjectPoolingManager::Show("impact_2", position + Vec3(0.f, 0.1f, 0.f), true);
}

void Force::AddToAllEnemiesInLevel() {
    if (ForceFactory* factory = ForceFactory::Instance.Get()) factory->AddEnemylInLevel(this);
}

bool Force::LevelHasDynamicFriends() {
    const ForceFactory* factory = ForceFactory::Instance.Get();
    return factory && factory->LevelHasDynamicFriends();
}

engine::AudioSource* Force::OwnAudioSource() const {
    return GetComponent<engine::AudioSource>();
}

void Force::Reflect(Fields& f) {
    Entity::Reflect(f);
    f("UseDieObject", UseDieObject);
    f("DestoyObjectOnDie", DestoyObjectOnDie);
    f("CurrentState", CurrentState);
    f("UseCustomVFX", UseCustomVFX);
    f("VFX_Explosion", VFX_Explosion);
    f("DestroydVehicle", DestroydVehicle);
    f("DieSounds", DieSounds);
    f("DieSoundVolume", DieSoundVolume);
    f("hasHealthBar", hasHealthBar);
}

}  // namespace game
