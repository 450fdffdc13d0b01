/*
 * Binds the names used in content to the battle, screen and drone glitch classes listed here, and
 * two method names to member functions. It has no guard of its own against a second call;
 * RegisterGameClasses provides that.
 */
#include "battle/BattleClasses.h"

#include "battle/GameManager.h"
#include "battle/LevelData.h"
#include "battle/LevelDataSingleton.h"
#include "battle/LoaderSceneScript.h"
#include "battle/MessageSystem.h"
#include "battle/RunTimeGoalManager.h"
#include "battle/Ticker.h"
#include "engine/assets/ClassRegistry.h"
#include "screens/GiveUsStar.h"
#include "screens/PopUpManager.h"
#include "weapons/DroneGlitch.h"

namespace game {

void RegisterBattleClasses() {
    using engine::ClassRegistry;
    ClassRegistry::Register<LevelData>("LevelData");
    ClassRegistry::Register<GameManager>("GameManager");
    ClassRegistry::Register<LevelDataSingleton>("LevelDataSingleton");
    ClassRegistry::Register<LoaderSceneScript>("LoaderSceneScript");
    ClassRegistry::Register<MessageSystem>("MessageSystem");
    ClassRegistry::Register<Ticker>("Ticker");
    ClassRegistry::Register<RunTimeGoalManager>("RunTimeGoalManager");
    ClassRegistry::Register<DroneGlitch>("DroneGlitch");
    ClassRegistry::Register<GiveUsStar>("GiveUsStar");
    ClassRegistry::Register<PopUpManager>("PopUpManager");

    // Method names are bound per class, so a scene event can call PlayGame or LoadLevel by name. A
    // further method needs its own entry here before content can name it.
    ClassRegistry::RegisterMethod<GameManager>("PlayGame", &GameManager::PlayGame);
    ClassRegistry::RegisterMethod<LoaderSceneScript>("LoadLevel", &LoaderSceneScript::LoadLevel);
}

}  // namespace game
