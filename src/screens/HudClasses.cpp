/*
 * Gives the class registry the battle HUD's components and their button methods under string
 * names, so that content can refer to them by text. One call to RegisterHudClasses fills the
 * registry: unit icon shapes first, then component types, then the member functions. It has to run
 * before anything looks these names up.
 */
#include "screens/HudClasses.h"

#include "engine/assets/ClassRegistry.h"
#include "screens/BattleKeys.h"
#include "screens/Compos.h"
#include "screens/EntityForceDataButton.h"
#include "screens/GameResaultUi.h"
#include "screens/GameUiManager.h"
#include "screens/GameplayCharacterManager.h"
#include "screens/GiveUsStar.h"
#include "screens/IndicatorManagerAdvanced.h"
#include "screens/IndicatorPool.h"
#include "screens/LevelInitInfo.h"
#include "screens/PopUpManager.h"
#include "screens/ProtectionUiBox.h"
#include "screens/UnitIcons.h"
#include "screens/WorldLabels.h"

namespace game {

void RegisterHudClasses() {
    using engine::ClassRegistry;
    InstallUnitIconShapes();
    // The string is the key and the template argument is the type. Renaming a C++ class leaves its
    // key as it was; changing the key cuts off content that still uses the old one.
    ClassRegistry::Register<GiveUsStar>("GiveUsStar");
    ClassRegistry::Register<PopUpManager>("PopUpManager");
    ClassRegistry::Register<GameUiManager>("GameUiManager");
    ClassRegistry::Register<GameResaultUi>("GameResaultUi");
    ClassRegistry::Register<LevelInitInfo>("LevelInitInfo");
    ClassRegistry::Register<EntityForceDataButton>("EntityForceDataButton");
    ClassRegistry::Register<EntityForceResaultDataButton>("EntityForceResaultDataButton");
    ClassRegistry::Register<IndicatorManagerAdvanced>("IndicatorManagerAdvanced");
    ClassRegistry::Register<IndicatorPool>("IndicatorPool");
    ClassRegistry::Register<ProtectionUiBox>("ProtectionUiBox");
    ClassRegistry::Register<EntityMarkerUi>("EntityMarkerUi");
    ClassRegistry::Register<CharacterIndicatorUI>("CharacterIndicatorUI");
    ClassRegistry::Register<Compos>("Compos");
    ClassRegistry::Register<GameplayCharacterManager>("GameplayCharacterManager");
    ClassRegistry::Register<BattleKeys>("BattleKeys");

    // A method is found by its class and this text. The compiler checks the member pointer but not
    // the string, so a misspelt name shows up only when a button tries to call it. A new button
    // handler needs its own entry here.
    ClassRegistry::RegisterMethod<GameUiManager>("StartLevel", &GameUiManager::StartLevel);
    ClassRegistry::RegisterMethod<GameUiManager>("PauseGame", &GameUiManager::PauseGame);
    ClassRegistry::RegisterMethod<GameUiManager>("ContinueGame", &GameUiManager::ContinueGame);
    ClassRegistry::RegisterMethod<GameUiManager>("GoToMenu", &GameUiManager::GoToMenu);
    ClassRegistry::RegisterMethod<GameUiManager>("AskToLeave", &GameUiManager::AskToLeave);
    ClassRegistry::RegisterMethod<GameUiManager>("CancelLeave", &GameUiManager::CancelLeave);
    ClassRegistry::RegisterMethod<GameResaultUi>("CollectMoney", &GameResaultUi::CollectMoney);
    ClassRegistry::RegisterMethod<LevelInitInfo>("CloseEntityData", &LevelInitInfo::CloseEntityData);
}

}  // namespace game
