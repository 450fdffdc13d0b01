#include "cards/CardsInBattle.h"

#include "cards/BuffBehaviorBase.h"
#include "cards/DataRepository.h"
#include "cards/SupportBehaviorBase.h"
#include "cards/SupportButton.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// The player's own record of the card, else the slot's copy of it.
const CardData* Record(const CardData& card) {
    if (const CardData* own = DataRepository::GetPlayerCardData(card.ID)) return own;
    return &card;
}

}  // namespace

CardsInBattle& CardsInBattle::Instance() {
    static CardsInBattle cards;
    return cards;
}

std::unique_ptr<BattleBuff> CardsInBattle::MakeBuff(const CardData& card, const BuffEquipmentData& equipment) {
    const Buff* buff = DataRepository::GetBuff(card.ID);
    if (!buff) return nullptr;
    std::unique_ptr<BuffBehaviorBase> b = MakeBuffBehavior(buff->BuffBehaviorClassName);
    if (!b) {
        Log::Error("Card {}: no buff behaviour named {}", card.ID, buff->BuffBehaviorClassName);
        return nullptr;
    }
    b->Initialize(Record(card), &equipment);
    return b;
}

BattleCards::SupportCopy CardsInBattle::MakeSupport(const CardData& card, Transform* parent) {
    // A buff's id in a support slot is no support.
    if (DataRepository::GetBuff(card.ID)) return {};
    const Support* support = DataRepository::GetSupport(card.ID);
    if (!support) return {};
    SupportBehaviorBase* s = support->GetBehaviorBase(parent);
    if (!s) {
        Log::Error("Card {}: its behaviour template has no support behaviour", card.ID);
        return {};
    }
    s->Initialize(Record(card));
    return {s, support->EquipmentType};
}

void CardsInBattle::InitializeButton(GameObject& button, const CardData& card, std::function<void()> onUse) {
    auto* b = button.GetComponentInChildren<SupportButton>(true);
    const Support* support = DataRepository::GetSupport(card.ID);
    if (!b || !support) return;
    // The n-th button of its group takes the group's n-th key.
    size_t index = 0;
    if (const Transform* group = button.transform().Parent())
        for (const Transform* sibling : group->Children()) {
            if (sibling == &button.transform()) break;
            if (sibling->gameObject()->GetComponentInChildren<SupportButton>(true)) ++index;
        }
    const bool reinforcement = support->EquipmentType == EquipmentType::Reinforcement;
    const auto& keys = reinforcement ? kReinforcementKeys : kSuperWeaponKeys;
    b->Key = index < std::size(keys) ? keys[index] : "";
    // Laid out once, side by side from the group's left edge: a layout group would redo it every frame.
    if (auto* rt = button.GetComponent<engine::RectTransform>())
        rt->anchoredPosition.x = float(index) * (rt->sizeDelta.x + kButtonGap);
    b->CardID = card.ID;
    b->Initialize(support->Icon, std::move(onUse));
}

}  // namespace game
