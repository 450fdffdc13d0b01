/*
 * Changes the player's weapons, card slots and inventory, working on the records in Player. The
 * operations that cost cash check their conditions first, then charge, then change the record and
 * save, so a refusal leaves the profile as it was. A card moves between UnlockedCards and a slot:
 * EquipCard takes it out of the list and TakeBackCard puts it back. A record's Slots[i] is matched
 * by index with the i-th entry of the slot settings, and the two lists may differ in length.
 * ApplyVipState brings the VIP slots in line with the player's VIP status, using TakeBackCard.
 */
#include "screens/EquipmentRules.h"

#include <algorithm>

#include "cards/DataRepository.h"
#include "cards/ICardBehavior.h"
#include "engine/core/Log.h"

namespace game {

// The table is built on the first call and shared afterwards, so spans taken from it with Of stay
// valid for the rest of the program.
const CardSlotLayout& CardSlotLayout::Standard() {
    static const CardSlotLayout layout = [] {
        CardSlotLayout l;
        // The values are isVIP, UnlockCost and EquipmentLevelLimit: the second weapon slot costs
        // 400 and needs weapon level 5. Holder slots carry no level limit, because their order is
        // kept by isPurchasable instead.
        const std::vector<CardSlotSettings> weapon{
            {false, 100, 1}, {false, 400, 5}, {false, 1200, 10}, {false, 3000, 20}};
        const std::vector<CardSlotSettings> holder{
            {false, 150, 0}, {false, 500, 0}, {false, 1500, 0}, {false, 4000, 0}, {true, 0, 0}};
        for (EquipmentType t : {EquipmentType::Gun, EquipmentType::Hydra, EquipmentType::Hellfire})
            l.kinds[size_t(t)] = weapon;
        for (EquipmentType t : {EquipmentType::Drone, EquipmentType::Reinforcement, EquipmentType::SuperWeapon})
            l.kinds[size_t(t)] = holder;
        return l;
    }();
    return layout;
}

namespace EquipmentRules {

namespace {

// The name in the slot-opened message, which differs from the lock text for two weapons.
std::string_view OpenedName(EquipmentType type) {
    switch (type) {
        case EquipmentType::Hydra:
            return "پهپاد انتحاری";
        case EquipmentType::Hellfire:
            return "موشک خیبرشکن";
        default:
            return LockName(type);
    }
}

// A slot without a settings entry counts as an ordinary one.
bool IsVipSlot(std::span<const CardSlotSettings> slots, size_t i) {
    return i < slots.size() && slots[i].isVIP;
}

}  // namespace

std::string_view LockName(EquipmentType type) {
    switch (type) {
        case EquipmentType::Gun:
            return "تکاوران";
        case EquipmentType::Hydra:
            return "پهپاد";
        case EquipmentType::Hellfire:
            return "خیبرشکن";
        case EquipmentType::Drone:
            return "جوخه";
        case EquipmentType::Reinforcement:
            return "پشتیبانی";
        case EquipmentType::SuperWeapon:
            return "سلاح ویژه";
    }
    return "";
}

std::string SlotOpenedMessage(EquipmentType type) {
    return "یک جایگاه برای " + std::string(OpenedName(type)) + " باز شد";
}

std::string LockText(const Player& player, EquipmentType type, const CardSlotSettings& settings) {
    // The cast only gives access to the non-const getter; the record is read, not changed. Without
    // a weapon record, or with the level reached, the plain lock text is returned.
    const WeaponData* w = const_cast<Player&>(player).GetWeaponData(type);
    if (w && w->Level < settings.EquipmentLevelLimit)
        return "برای باز کردن این جایگاه باید " + std::string(LockName(type)) + " را به سطح " +
               std::to_string(settings.EquipmentLevelLimit) + " برسانید";
    return "قفل";
}

bool UnlockWeapon(Player& player, EquipmentType weapon) {
    WeaponData* w = player.GetWeaponData(weapon);
    // Level 0 stands for a locked weapon, so anything above it is already owned.
    if (!w || w->Level > 0) return false;
    // A cost is passed as a negative change. The level is raised only after the payment succeeds.
    if (!player.TryChangeCashValue(-w->GetEquipCost(), ResourceType::weapon_unlock)) return false;
    w->Level = 1;
    Player::SavePlayer();
    return true;
}

bool UpgradeWeapon(Player& player, EquipmentType weapon, std::span<const CardSlotSettings> slots,
                   std::vector<int>* opened) {
    WeaponData* w = player.GetWeaponData(weapon);
    // A locked weapon is unlocked, not upgraded: its formulas would price level 0.
    if (!w || w->Level <= 0) return false;
    if (!player.TryChangeCashValue(-w->GetUpgradeCost(), ResourceType::weapon_upgrade)) return false;
    w->Level += 1;
    if (opened) {
        opened->clear();
        // The comparison is for equality so that a slot is reported once, at the level that
        // reaches it. With the standard weapon slots, going from 4 to 5 reports position 1, and
        // going on to 6 reports nothing.
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].EquipmentLevelLimit == w->Level) opened->push_back(int(i));
    }
    Player::SavePlayer();
    return true;
}

bool CanUnlockSlot(Player& player, EquipmentType type, int id, std::span<const CardSlotSettings> slots) {
    EquipmentData* e = player.GetEquipmentsData(type);
    // The id must fit both the record and the settings, since both are indexed with it below.
    if (!e || id < 0 || size_t(id) >= e->Slots.size() || size_t(id) >= slots.size()) return false;
    const Slot& s = e->Slots[size_t(id)];
    if (!s.isLocked || slots[size_t(id)].isVIP) return false;
    // isUpgradable is what marks a record as a WeaponData here; the cast depends on it.
    if (e->isUpgradable) return static_cast<WeaponData*>(e)->Level >= slots[size_t(id)].EquipmentLevelLimit;
    return s.isPurchasable;
}

bool UnlockTheSlot(Player& player, EquipmentType type, int id, std::span<const CardSlotSettings> slots) {
    if (!CanUnlockSlot(player, type, id, slots)) return false;
    if (!player.TryChangeCashValue(-slots[size_t(id)].UnlockCost, ResourceType::unlock_slot)) return false;
    EquipmentData* e = player.GetEquipmentsData(type);
    Slot& s = e->Slots[size_t(id)];
    s.hasSelectedBuff = false;
    s.isLocked = false;
    s.isEmpty = true;
    if (!e->isUpgradable) {
        const size_t n = std::min(e->Slots.size(), slots.size());
        // Makes the slot after an open one purchasable. With the standard holder slots, opening
        // slot 0 offers slot 1, while opening slot 3 offers nothing because slot 4 is VIP. Writing
        // i + 1 < n also keeps an empty list from wrapping around.
        for (size_t i = 0; i + 1 < n; ++i)
            if (!e->Slots[i].isLocked && !e->Slots[i + 1].isPurchasable && !slots[i + 1].isVIP)
                e->Slots[i + 1].isPurchasable = true;
    }
    Player::SavePlayer();
    return true;
}

void PrioritizeUnlockingSlots(Player& player, EquipmentType type, std::span<const CardSlotSettings> slots) {
    EquipmentData* e = player.GetEquipmentsData(type);
    if (!e || e->isUpgradable) return;
    const size_t n = std::min(e->Slots.size(), slots.size());
    bool any = false;
    // UnlockTheSlot leaves isPurchasable set on a slot it opens, so that slot counts here too and
    // a purchase order already under way is not started over.
    for (size_t i = 0; i < n; ++i) any = any || (!slots[i].isVIP && e->Slots[i].isPurchasable);
    if (!any) {
        bool first = true;
        for (size_t i = 0; i < n; ++i) {
            if (slots[i].isVIP) continue;
            e->Slots[i].isPurchasable = first;
            first = false;
        }
    }
    Player::SavePlayer();
}

// The pointers lead into player.UnlockedCards, so the list has to be fetched again after a card is
// equipped or taken back. Cards unknown to the catalogue are left out.
std::vector<const CardData*> Inventory(Player& player, EquipmentType type) {
    std::vector<const CardData*> out;
    for (const CardData& c : player.UnlockedCards) {
        const Card* card = DataRepository::GetCard(c.ID);
        if (card && card->EquipmentType == type) out.push_back(&c);
    }
    return out;
}

bool MakePreview(Player& player, std::string_view cardId, bool fromInventory, CardPreview& out) {
    const Card* card = DataRepository::GetCard(cardId);
    const CardData* record = DataRepository::GetPlayerCardData(cardId, &player);
    // out is still untouched at this point, so a failed call keeps the caller's earlier preview.
    if (!card || !record) return false;
    out = CardPreview{};
    out.name = card->CardName;
    out.level = record->Level;
    out.rarity = std::string(RarityName(card->CardRarity));
    out.topic1 = card->CardInfoTopic1;
    out.hasSecond = card->Has2ndInfo;
    out.description = card->CardPreviewDescription;
    if (ICardBehavior* b = card->GetBehavior()) {
        // The behaviour may return fewer values than the card has topics; a missing one leaves its
        // text empty.
        const std::vector<std::string> values = b->GetValue();
        if (!values.empty()) out.value1 = values[0];
        if (out.hasSecond && values.size() > 1) out.value2 = values[1];
    }
    if (out.hasSecond) out.topic2 = card->CardInfoTopic2;
    out.buttonLabel = fromInventory ? "مجهز کردن" : "حذف کردن";
    return true;
}

EquipResult EquipCard(Player& player, std::string_view cardId, const CardSlotLayout& layout) {
    const Card* card = DataRepository::GetCard(cardId);
    auto held = std::find_if(player.UnlockedCards.begin(), player.UnlockedCards.end(),
                             [&](const CardData& c) { return c.ID == cardId; });
    if (!card || held == player.UnlockedCards.end()) {
        Log::Warning("Unlocked slot or its Buff is null.");
        return EquipResult::NoCard;
    }
    const EquipmentType t = card->EquipmentType;
    EquipmentData* e = player.GetEquipmentsData(t);
    const std::span<const CardSlotSettings> slots = layout.Of(t);
    const bool vip = player.HasVIP();
    Slot* target = nullptr;
    // Stops at the first match. isLocked is not consulted: isEmpty is the mark of a usable slot,
    // set by UnlockTheSlot on opening and by ApplyVipState for VIP slots.
    for (size_t i = 0; e && i < e->Slots.size() && !target; ++i) {
        Slot& s = e->Slots[i];
        if (!s.SelectedCard() && s.isEmpty && (vip || !IsVipSlot(slots, i))) target = &s;
    }
    if (!target) {
        if (Player::presenter) Player::presenter->ShowFloatingMessage("جایگاه خالی وجود ندارد!");
        return EquipResult::NoEmptySlot;
    }
    const CardData moved = *held;
    // A VIP slot can still be locked here, because ApplyVipState sets just isEmpty when it makes
    // one usable.
    target->isLocked = false;
    target->isEmpty = false;
    target->hasSelectedBuff = true;
    target->SetSelectedCard(&moved);
    player.RemoveCardFromUnlockedCards(*held);
    Log::Info("Assigned {} to {}", card->CardName, LockName(t));
    Player::SavePlayer();
    return EquipResult::Equipped;
}

bool TakeBackCard(Player& player, EquipmentType type, std::string_view cardId, const CardSlotLayout& layout) {
    // Checked before the slot is touched, so that one card cannot end up in the inventory twice.
    for (const CardData& c : player.UnlockedCards)
        if (c.ID == cardId) {
            Log::Info("Duplicate Data Error!");
            return false;
        }
    EquipmentData* e = player.GetEquipmentsData(type);
    if (!e) return false;
    const std::span<const CardSlotSettings> slots = layout.Of(type);
    for (size_t i = 0; i < e->Slots.size(); ++i) {
        Slot& s = e->Slots[i];
        if (s.SelectedCardId != cardId) continue;
        // The level is read from the slot before the next line clears its card.
        player.UnlockedCards.push_back(CardData{std::string(cardId), s.SelectedCardData.Level});
        s.SetSelectedCard(nullptr);
        // A VIP slot emptied after VIP has ended is not marked empty; ApplyVipState marks it once
        // VIP is back.
        s.isEmpty = player.HasVIP() || !IsVipSlot(slots, i);
        s.hasSelectedBuff = false;
        s.isLocked = false;
        Player::SavePlayer();
        return true;
    }
    return false;
}

int ApplyVipState(Player& player, EquipmentType type, const CardSlotLayout& layout) {
    EquipmentData* e = player.GetEquipmentsData(type);
    if (!e) return 0;
    const std::span<const CardSlotSettings> slots = layout.Of(type);
    const bool vip = player.HasVIP();
    int moved = 0;
    for (size_t i = 0; i < e->Slots.size(); ++i) {
        if (!IsVipSlot(slots, i)) continue;
        Slot& s = e->Slots[i];
        if (s.SelectedCard() && !vip) {
            // The id is copied because TakeBackCard clears the very slot it comes from. A refused
            // take-back is not counted and leaves the card in its slot.
            if (TakeBackCard(player, type, std::string(s.SelectedCardId), layout)) ++moved;
        } else if (!s.SelectedCard() && vip && !s.isEmpty) {
            s.isEmpty = true;
            Player::SavePlayer();
        }
    }
    return moved;
}

}  // namespace EquipmentRules

}  // namespace game
