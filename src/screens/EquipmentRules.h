#pragma once
// The equipment pages' rules on the profile, apart from their widgets: unlocking and upgrading a
// weapon, opening card slots, equipping a card and taking it back. The widgets (and the campaign
// pilot) call these; each changes the profile only through its operations and saves it, and a
// refusal changes nothing.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/Player.h"

namespace game {

// What the page places for one card slot (widget i stands for the record's Slots[i]).
struct CardSlotSettings {
    bool isVIP = false;               // usable only while VIP is active
    int32_t UnlockCost = 0;           // cash to open it
    int32_t EquipmentLevelLimit = 0;  // weapons: the weapon level at which it can be opened
};

// The slot settings of all six kinds, indexed by EquipmentType.
struct CardSlotLayout {
    std::array<std::vector<CardSlotSettings>, 6> kinds;
    std::span<const CardSlotSettings> Of(EquipmentType type) const { return kinds[size_t(type)]; }
    // The main menu's slots as they ship: the weapons open slots at levels 1, 5, 10 and 20; the
    // drone and the supports open theirs one after another, the last one only with VIP.
    static const CardSlotLayout& Standard();
};

namespace EquipmentRules {

// Lock-text and message names of a kind.
std::string_view LockName(EquipmentType type);
// "یک جایگاه برای … باز شد" for a weapon.
std::string SlotOpenedMessage(EquipmentType type);
// The lock text of a weapon slot still out of reach, else "قفل".
std::string LockText(const Player& player, EquipmentType type, const CardSlotSettings& settings);

// Unlocking a weapon for its unlock cost (weapon_unlock). Refused when owned or cash is short.
bool UnlockWeapon(Player& player, EquipmentType weapon);
// One level up for the upgrade cost (weapon_upgrade). `opened` receives the positions of the
// slots whose level limit the new level reaches exactly (one message each).
bool UpgradeWeapon(Player& player, EquipmentType weapon, std::span<const CardSlotSettings> slots,
                   std::vector<int>* opened = nullptr);

// Whether slot `id` of `type` can be opened now: locked, and for a weapon within its level
// limit, for a holder purchasable; a VIP slot is never bought.
bool CanUnlockSlot(Player& player, EquipmentType type, int id, std::span<const CardSlotSettings> slots);
// Opens slot `id` for its cost (unlock_slot); a holder's next slot becomes purchasable.
bool UnlockTheSlot(Player& player, EquipmentType type, int id, std::span<const CardSlotSettings> slots);
// A holder's purchase order: with no purchasable slot the first non-VIP locked one becomes so.
void PrioritizeUnlockingSlots(Player& player, EquipmentType type, std::span<const CardSlotSettings> slots);

// The inventory of one kind, in the card list's order.
std::vector<const CardData*> Inventory(Player& player, EquipmentType type);

// What the card preview shows of a card the player owns: its level from the player's record,
// its rarity text, the topics with the display values (entry 0 with topic 1, entry 1 with
// topic 2 when the card has a second one), and the action button's label.
struct CardPreview {
    std::string name;
    int32_t level = 0;
    std::string rarity;
    std::string topic1, value1;
    bool hasSecond = false;
    std::string topic2, value2;
    std::string description;
    std::string buttonLabel;  // "مجهز کردن" from the inventory, "حذف کردن" from a slot
};
// False when the catalogue has no such card or the player owns none.
bool MakePreview(Player& player, std::string_view cardId, bool fromInventory, CardPreview& out);

enum class EquipResult { Equipped, NoCard, NoEmptySlot };
// The card goes from the inventory into the first empty slot of its kind (a VIP slot only while
// VIP lasts).
EquipResult EquipCard(Player& player, std::string_view cardId, const CardSlotLayout& layout);
// The card in a slot of `type` goes back to the end of the inventory. Refused when the
// inventory already holds it or no slot does.
bool TakeBackCard(Player& player, EquipmentType type, std::string_view cardId, const CardSlotLayout& layout);
// What the slot row's fill does to the profile: without VIP every card in a VIP slot goes back
// to the inventory; with VIP an empty VIP slot is usable. Returns the cards moved.
int ApplyVipState(Player& player, EquipmentType type, const CardSlotLayout& layout);

}  // namespace EquipmentRules

}  // namespace game
