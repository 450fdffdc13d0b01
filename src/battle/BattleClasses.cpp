/*
 * Ties the battle components, and two methods on them, to the names content files use for them.
 * Each name is a plain string the compiler cannot check against the class, so renaming a class or
 * method here leaves existing content asking for the old name.
 */
#include "battle/BattleClasses.h"

#include "battle/GameManager.h"
#include "battle/LevelDataSingleton.h"
#include "battle/LoaderSceneScript.h"
#include "battle/MessageSystem.h"
#include "battle/RunTimeGoalManager.h"
#include "engine/assets/ClassRegistry.h"

namespace game {

void RegisterBattleClasses() {
    using engine::ClassRegistry;
    ClassRegistry::Register<GameManager>("GameManager");
    ClassRegistry::Register<LevelDataSingleton>("LevelDataSingleton");
    ClassRegistry::Register<LoaderSceneScript>("LoaderSceneScript");
    ClassRegistry::Register<MessageSystem>("MessageSystem");
    ClassRegistry::Register<RunTimeGoalManager>("RunTimeGoalManager");

    // PlayGame takes no argument, while LoadLevel below takes the level number as an int.
    ClassRegistry::RegisterMethod<GameManager>("PlayGame", &GameManager::PlayGame);
    ClassRegistry::RegisterMethod<LoaderSceneScript>("LoadLevel", &LoaderSceneScript::LoadLevel);
}

}  // namespace game
