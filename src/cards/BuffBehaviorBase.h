#pragma once
// Base of the 38 buff behaviours: bound to the player's record of the card (its level drives
// every number) and, in a battle, to the drone and its three weapons. The battle raises
// onValidate once when it loads the card, onFire on every shot and onFireHit on every impact of
// the weapon carrying it. Behaviours are found by class name through the registry below.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "cards/ICardBehavior.h"
#include "core/DamageInfo.h"
#include "profile/CardData.h"
#include "weapons/BattleCards.h"
#include "weapons/BuffEquipmentData.h"

namespace game {

class Drone;
class Entity;
class Weapon;

class BuffBehaviorBase : public BattleBuff, public ICardBehavior, public IBehaviorBase {
public:
    const CardData* cardData = nullptr;
    // Absent for a behaviour made for display only; then no action changes anything.
    bool hasEquipment = false;
    BuffEquipmentData equipmentData;

    void Initialize(const CardData* _cardData, const BuffEquipmentData* _equipmentData);

    virtual void Validate() {}
    virtual void Fire() {}
    virtual void FireHit(const DamageInfo& resault) { (void)resault; }
    std::vector<std::string> GetValue() override { return {"test 1", "test 2"}; }

    // The card's level; a behaviour without a record computes level-1 numbers.
    int L() const { return cardData ? cardData->Level : 1; }

protected:
    // The targets, null when absent (display copies, a weapon missing from the battle).
    Drone* DroneRef() const;
    Weapon* Gun() const;
    Weapon* Hydra() const;
    Weapon* Hellfire() const;
    // The first friendly entity of the registry, or null.
    static Entity* FriendlyUnit();

    // The counted events of the ratio buffs: the 1st, (R + 1)-th, (2R + 1)-th ... are marked.
    static bool CountEvent(int ratio, int& index);
    // Gun or missile weapon's "+1 round" with its counter refreshed.
    static void RefundRound(Weapon& w);
    // A roll of 0..99.
    static int Roll();
};

// Value texts: fixed prefix or suffix joined to the decimal number, without spaces.
std::string Plus(int v);          // "+5"
std::string PercentFirst(int v);  // "%5"
std::string PercentLast(int v);   // "5%"
std::string MinusPercent(int v);  // "-5%"
std::string OneIn(int v);         // "1 از 5"

// The registry from buff class name to a maker of that class.
void RegisterBuffBehaviors();
std::unique_ptr<BuffBehaviorBase> MakeBuffBehavior(std::string_view className);
bool HasBuffBehavior(std::string_view className);
// Every registered class name, in registration order.
const std::vector<std::string>& BuffBehaviorNames();

}  // namespace game
