#pragma once
// The card subsystem as the equipment manager reaches it: buff behaviours for the drone's and
// the weapons' slots, support behaviour copies and their buttons.

#include "weapons/BattleCards.h"

namespace game {

class CardsInBattle final : public BattleCards {
public:
    // Desktop keys of the support buttons, in button order within each group.
    static constexpr const char* kSuperWeaponKeys[] = {"Q", "W", "E", "R", "T"};
    static constexpr const char* kReinforcementKeys[] = {"A", "S", "D", "F", "G"};
    static constexpr float kButtonGap = 16.f;  // between two buttons of a group

    std::unique_ptr<BattleBuff> MakeBuff(const CardData& card, const BuffEquipmentData& equipment) override;
    SupportCopy MakeSupport(const CardData& card, Transform* parent) override;
    void InitializeButton(GameObject& button, const CardData& card, std::function<void()> onUse) override;

    // The one the game provides at start-up.
    static CardsInBattle& Instance();
};

}  // namespace game
