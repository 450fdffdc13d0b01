#pragma once
// A weapon's card page: its card slots in a row, the buff cards it owns for that weapon below,
// and the preview of the card last pressed with its equip or take-back button. Every change goes
// through the equipment rules; the widgets only show the profile.

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct CardSlotSettings;
namespace EquipmentRules {
struct CardPreview;
}

// What a card slot shows.
enum class CardSlotState { Locked, Purchasable, Empty, Holding, VIP };

class PlayerCardSlotUI : public Component {
public:
    int32_t Id = 0;  // position in the weapon's slot list
    Ref<engine::Text> StateText;
    Ref<engine::Image> Background;
    Ref<engine::Button> Button;

    CardSlotState state = CardSlotState::Locked;
    std::string cardId;  // the card held, when holding one

    void Show(CardSlotState s, std::string label, std::string heldCard);

    void Awake() override;
    std::string_view ClassName() const override { return "PlayerCardSlotUI"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

class UnlockedCardSlotUI : public Component {
public:
    Ref<engine::Text> NameText, LevelText;
    Ref<engine::Button> Button;

    std::string cardId;  // empty: the widget is unused and hidden

    void Show(std::string_view id, std::string name, int32_t level);

    void Awake() override;
    std::string_view ClassName() const override { return "UnlockedCardSlotUI"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

class Preview : public Component {
public:
    Ref<engine::Text> NameText, LevelText, RarityText, Topic1Text, Value1Text, Topic2Text, Value2Text;
    Ref<engine::Text> DescriptionText, ButtonText;
    Ref<GameObject> SecondRow;
    Ref<engine::Button> ActionButton;

    std::string cardId;
    bool fromInventory = true;

    void Show(std::string_view id, bool inventory, const EquipmentRules::CardPreview& values);
    void Hide();

    void Awake() override;
    std::string_view ClassName() const override { return "Preview"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

class BuffPage : public Component {
public:
    static inline Ref<BuffPage> Instance;

    EquipmentType equipmentType = EquipmentType::Gun;
    std::vector<Ref<PlayerCardSlotUI>> cardSlots;
    std::vector<Ref<UnlockedCardSlotUI>> inventory;
    Ref<Preview> preview;
    Ref<engine::Text> EmptyInventoryText;
    std::vector<Ref<engine::Button>> weaponTabs;  // by EquipmentType: the gun, the rockets, the missiles

    // Shows another weapon's slots and cards, the preview closed.
    void ShowWeapon(EquipmentType type);

    // Opens the page (from the home page's button) on a fresh view of the profile.
    void Open();
    void Refresh();
    // A card went from the inventory into a slot.
    Event<> onCardPlaced;
    void OnSlotPressed(PlayerCardSlotUI& slot);
    void OnInventoryPressed(UnlockedCardSlotUI& item);
    // The preview's button: equip from the inventory, take back from a slot.
    void OnPreviewAction();
    // Opens the preview of a card the player owns; false when the rules know no such card.
    bool ShowPreview(std::string_view cardId, bool fromInventory);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "BuffPage"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
