#pragma once
// How the equipment manager reaches the card subsystem. The card subsystem derives its buff and
// support behaviours from BattleBuff and BattleSupport and provides a BattleCards at start-up;
// until one is provided every slot's card counts as missing from the catalogue, so nothing loads.

#include <functional>
#include <memory>

#include "Common.h"
#include "core/DamageInfo.h"
#include "profile/CardData.h"
#include "weapons/BuffEquipmentData.h"
#include "weapons/IFirable.h"

namespace game {

// A buff card's behaviour as a battle drives it.
class BattleBuff {
public:
    virtual ~BattleBuff() = default;

    Event<> onValidate;                  // once, when the battle loads the card
    Event<> onFire;                      // every shot of the weapon carrying the card
    Event<const DamageInfo&> onFireHit;  // every impact of that weapon

protected:
    BattleBuff() = default;
};

// A support card's behaviour copy in the battle scene; IsEmpty tells when it is used up.
class BattleSupport : public Component, public IFirable {
public:
    Event<> onUse;  // the support's button was pressed
};

class BattleCards {
public:
    struct SupportCopy {
        BattleSupport* behavior = nullptr;  // none: the card's definition is missing
        EquipmentType equipmentType = EquipmentType::SuperWeapon;
    };

    virtual ~BattleCards() = default;

    // The behaviour of the buff card in a slot, bound to this battle's equipment; null when the
    // card's definition is missing.
    virtual std::unique_ptr<BattleBuff> MakeBuff(const CardData& card, const BuffEquipmentData& equipment) = 0;
    // A copy of the support card's behaviour template under `parent`, initialised with the
    // player's own record of that card.
    virtual SupportCopy MakeSupport(const CardData& card, Transform* parent) = 0;
    // Sets up a copy of the support-button template: the card's icon, and `onUse` for a press.
    virtual void InitializeButton(GameObject& button, const CardData& card, std::function<void()> onUse) = 0;

    static BattleCards* Current();
    static void Provide(BattleCards* cards);
};

}  // namespace game
