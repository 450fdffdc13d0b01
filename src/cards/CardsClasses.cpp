/*
 * Ties the card classes to the names they are created by, then fills the buff behaviour registry
 * and gives the battle its card provider. It has to run before card content is loaded or a battle
 * asks for cards.
 */
#include "cards/CardsClasses.h"

#include "cards/BuffBehaviorBase.h"
#include "cards/Card.h"
#include "cards/CardManager.h"
#include "cards/CardsInBattle.h"
#include "cards/ReinforcementSupportBase.h"
#include "cards/ReinforcementSupports.h"
#include "cards/StrikeSupports.h"
#include "cards/SupportButton.h"
#include "cards/ThunderBolt.h"
#include "engine/assets/ClassRegistry.h"

namespace game {

void RegisterCardsClasses() {
    using engine::ClassRegistry;
    // The string is the lookup key, so it has to match the name used in content to the letter,
    // unusual spellings included.
    ClassRegistry::Register<CardsListSO>("CardsListSO");
    ClassRegistry::Register<CardManager>("CardManager");
    ClassRegistry::Register<SupportBehaviorBase>("SupportBehaviorBase");
    ClassRegistry::Register<SupportButton>("SupportButton");
    ClassRegistry::Register<SupportButtonManager>("SupportButtonManager");
    ClassRegistry::Register<ReinforcementSupportBase>("ReinforcementSupportBase");
    ClassRegistry::Register<S_CruiseMissle>("S_CruiseMissle");
    ClassRegistry::Register<S_HypersonicMissle>("S_HypersonicMissle");
    ClassRegistry::Register<S_Jagm>("S_Jagm");
    ClassRegistry::Register<S_MOAB>("S_MOAB");
    ClassRegistry::Register<S_ThunderBolt>("S_ThunderBolt");
    ClassRegistry::Register<S_SpecialForces>("S_SpecialForces");
    ClassRegistry::Register<S_Mechanic>("S_Mechanic");
    ClassRegistry::Register<SupportMissle>("SupportMissle");
    ClassRegistry::Register<S_CruiseMissle_Missle>("S_CruiseMissle_Missle");
    ClassRegistry::Register<S_HypersonicMissle_Missle>("S_HypersonicMissle_Missle");
    ClassRegistry::Register<S_Jagm_Missle>("S_Jagm_Missle");
    ClassRegistry::Register<S_MOAB_Missle>("S_MOAB_Missle");
    ClassRegistry::Register<S_ThunderBolt_Missle>("S_ThunderBolt_Missle");
    ClassRegistry::Register<S_ThinderBolt_Explosion>("S_ThinderBolt_Explosion");
    // Buff behaviours are made by MakeBuffBehavior from a card's BuffBehaviorClassName, apart from
    // the classes above.
    RegisterBuffBehaviors();
    // Instance() returns a function-local static, so the pointer stays good for the whole run.
    BattleCards::Provide(&CardsInBattle::Instance());
}

}  // namespace game
