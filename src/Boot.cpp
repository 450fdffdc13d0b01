#include "Boot.h"

#include "battle/BattleClasses.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "forces/ForcesClasses.h"
#include "forces/ForcesContentRules.h"
#include "profile/Player.h"

namespace game {

void RegisterGameClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBattleClasses();
    RegisterForcesClasses();
}

void AddGameContentRules() { AddForcesContentRules(); }

bool Boot(const std::string& dataDir, unsigned long long seed, std::string& error) {
    RegisterGameClasses();
    engine::Engine::Reset(seed);
    engine::Tweens::Install();
    const bool ok = engine::AssetDatabase::Load(dataDir);
    engine::AssetDatabase::InstallSceneSource();
    // Before the first scene the profile exists; until saves are read from disk it starts new.
    if (!Player::CurrentPlayer) Player::CreateNew();
    if (!ok) {
        error.clear();
        for (const auto& p : engine::AssetDatabase::Problems()) error += p.ToString() + "\n";
    }
    return ok;
}

}  // namespace game
