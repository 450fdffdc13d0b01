/*
 * Brings the game up in a fixed order: class names, engine state, tweens, content, analytics and
 * last the player's profile. Boot is the entry point and calls RegisterGameClasses itself, while
 * AddGameContentRules is left to the caller. A failed content load does not cut the sequence
 * short; it shows in the return value and the error text at the end.
 */
#include "Boot.h"

#include "battle/BattleClasses.h"
#include "battle/GoalContentRules.h"
#include "battle/PoolContentRules.h"
#include "bot/BotClasses.h"
#include "cards/CardsClasses.h"
#include "core/CoreClasses.h"
#include "core/DamageContentRules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderClasses.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiClasses.h"
#include "features/FeaturesClasses.h"
#include "features/Store.h"
#include "forces/AircraftClasses.h"
#include "forces/BehaviourClasses.h"
#include "forces/BehaviourContentRules.h"
#include "forces/ForcesClasses.h"
#include "forces/ForcesContentRules.h"
#include "forces/HazardsClasses.h"
#include "forces/SpecialsClasses.h"
#include "profile/ArrivalLoadouts.h"
#include "profile/Player.h"
#include "profile/PlayerInitializer.h"
#include "profile/ProfileClasses.h"
#include "screens/HudClasses.h"
#include "screens/MenuClasses.h"
#include "services/MyAnalytics.h"
#include "services/ServicesClasses.h"
#include "weapons/GunsClasses.h"
#include "weapons/WeaponsClasses.h"

namespace game {
namespace {

// Engine components content files name directly.
void RegisterEngineClasses() {
    using engine::ClassRegistry;
    // The string is the name content files use, so changing one means changing the content as
    // well.
    ClassRegistry::Register<engine::Collider>("Collider");
    ClassRegistry::Register<engine::BoxCollider>("BoxCollider");
    ClassRegistry::Register<engine::SphereCollider>("SphereCollider");
    ClassRegistry::Register<engine::CapsuleCollider>("CapsuleCollider");
    ClassRegistry::Register<engine::TerrainCollider>("TerrainCollider");
    ClassRegistry::Register<engine::MeshCollider>("MeshCollider");
    ClassRegistry::Register<engine::Rigidbody>("Rigidbody");
    ClassRegistry::Register<engine::AudioSource>("AudioSource");
    ClassRegistry::Register<engine::AudioListener>("AudioListener");
}

}  // namespace

void RegisterGameClasses() {
    // Registration runs once per process, however often Boot is called. The flag is a plain bool
    // set before the work starts, so calls must not overlap on different threads.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineClasses();
    engine::RegisterRenderClasses();
    engine::RegisterUiClasses();
    RegisterProfileClasses();
    RegisterCoreClasses();
    RegisterProfileClasses();
    RegisterBattleClasses();
    RegisterForcesClasses();
    RegisterBehaviourClasses();
    RegisterServicesClasses();
    RegisterWeaponsClasses();
    RegisterGunsClasses();
    RegisterBotClasses();
    RegisterHudClasses();
    RegisterMenuClasses();
    RegisterHazardsClasses();
    RegisterAircraftClasses();
    RegisterSpecialsClasses();
    RegisterCardsClasses();
    RegisterFeaturesClasses();
}

// Unlike RegisterGameClasses this keeps no flag: a second call runs each of these functions again.
void AddGameContentRules() {
    AddForcesContentRules();
    AddBehaviourContentRules();
    AddGoalContentRules();
    AddDamageContentRules();
    AddPoolContentRules();
    AddCardContentRules();
    AddFeaturesContentRules();
}

bool Boot(const std::string& dataDir, unsigned long long seed, std::string& error) {
    // Comes before the load below, since content refers to classes by their registered names.
    RegisterGameClasses();
    // The seed is handed over on each Boot, while the class registrations survive from the first
    // one.
    engine::Engine::Reset(seed);
    engine::Tweens::Install();
    // The result is kept and not acted on yet, so the scene source, analytics and the profile are
    // set up even when the content has problems.
    const bool ok = engine::AssetDatabase::Load(dataDir);
    engine::AssetDatabase::InstallSceneSource();
    // Before the first scene the profile exists: read from the save folder the app has set (with
    // none, a new profile kept in memory).
    // Analytics listens before the profile loads: the launch itself is reported.
    MyAnalytics::Install(dataDir + "/config/analytics.conf");
    AdManager::Instance();  // made with its settings; it sets the network up at each launch too
    // A profile that already exists is kept, so a second Boot in the same process does not load it
    // again.
    if (!Player::CurrentPlayer) PlayerInitializer::OnRuntimeMethodLoad();
    MyAnalytics::SetUserId(engine::Device::UniqueIdentifier());
    if (!ok) {
        // One problem per line. On success the caller's string is left as it was, so the return
        // value is what tells whether Boot worked.
        error.clear();
        for (const auto& p : engine::AssetDatabase::Problems()) error += p.ToString() + "\n";
    }
    return ok;
}

}  // namespace game
