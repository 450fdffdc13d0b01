#include "battle/BattleClasses.h"

#include "battle/GameManager.h"
#include "battle/LevelData.h"
#include "battle/LevelDataSingleton.h"
#include "battle/LoaderSceneScript.h"
#include "battle/MessageSystem.h"
#include "battle/Ticker.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GiveUsStar.h"
#include "weapons/DroneGlitch.h"

namespace game {

void RegisterBattleClasses() {
    using engine::ClassRegistry;
    // The UI layer does not depend on the asset layer, so its data components are named here
    // until it gets a registration of its own.
    ClassRegistry::Register<engine::RectTransform>("RectTransform");
    ClassRegistry::Register<engine::Graphic>("Graphic");
    ClassRegistry::Register<engine::Text>("Text");

    ClassRegistry::Register<LevelData>("LevelData");
    ClassRegistry::Register<GameManager>("GameManager");
    ClassRegistry::Register<LevelDataSingleton>("LevelDataSingleton");
    ClassRegistry::Register<LoaderSceneScript>("LoaderSceneScript");
    ClassRegistry::Register<MessageSystem>("MessageSystem");
    ClassRegistry::Register<Ticker>("Ticker");
    ClassRegistry::Register<DroneGlitch>("DroneGlitch");
    ClassRegistry::Register<GiveUsStar>("GiveUsStar");

    ClassRegistry::RegisterMethod<GameManager>("PlayGame", &GameManager::PlayGame);
    ClassRegistry::RegisterMethod<LoaderSceneScript>("LoadLevel", &LoaderSceneScript::LoadLevel);
}

}  // namespace game
