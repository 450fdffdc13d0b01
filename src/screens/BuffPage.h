#pragma once
// A card page: a tab per equipment kind, the kind's card slots in a row, the cards owned for it
// below, and the preview of the card last pressed with its equip or take-back button. The buff
// page holds the weapons, the support page the drone and the two support kinds. Every change
// goes through the equipment rules; the widgets only show the profile. An inventory with more
// cards than widgets scrolls by rows (drag on it, or the mouse wheel over it).

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"

#include "engine/ui/PointerEvents.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
class Image;
class RectTransform;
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
    Ref<engine::Image> Picture;  // the held card's
    Ref<engine::Button> Button;
    AudioClipRef RemoveCard;  // its card went back to the inventory

    CardSlotState state = CardSlotState::Locked;
    std::string cardId;                 // the card held, when holding one
    Event<EquipmentType> onUnlockSlot;  // the slot was opened for cash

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
    Ref<engine::Image> Picture;
    Ref<engine::Button> Button;
    AudioClipRef EquipCard;  // its card went into a slot

    std::string cardId;                    // empty: the widget is unused and hidden
    Event<EquipmentType> onSetCardToSlot;  // its card went into a slot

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
    Ref<engine::Image> Picture;
    Ref<GameObject> SecondRow;
    Ref<engine::Button> ActionButton;

    std::string cardId;
    bool fromInventory = true;
    UnlockedCardSlotUI* from = nullptr;  // the inventory widget it was opened from

    void Show(std::string_view id, bool inventory, const EquipmentRules::CardPreview& values);
    void Hide();

    void Awake() override;
    std::string_view ClassName() const override { return "Preview"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

class BuffPage;

// The inventory's area: a drag on it (or on a card in it) and the mouse wheel over it move the
// cards by whole rows, so every widget always shows one whole card.
class InventoryScroll : public Component, public engine::IPointerHandler {
public:
    float rowHeight = 100.f;  // canvas units of drag per row

    uint32_t HandledPointerEvents() const override {
        return engine::kInitializePotentialDrag | engine::kBeginDrag | engine::kDrag | engine::kEndDrag;
    }
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Update() override;

    std::string_view ClassName() const override { return "InventoryScroll"; }
    void Reflect(Fields& f) override;

private:
    BuffPage* Page() const;
    Vec2 start_{0.f};
    int startRow_ = 0;
    bool dragging_ = false;
};

class BuffPage : public Component {
public:
    static inline Ref<BuffPage> Instance;

    // The kinds of the tabs, tab i showing types[i]; empty: the three weapons.
    std::vector<EquipmentType> types;
    EquipmentType equipmentType = EquipmentType::Gun;
    std::vector<Ref<PlayerCardSlotUI>> cardSlots;
    std::vector<Ref<UnlockedCardSlotUI>> inventory;
    Ref<Preview> preview;
    Ref<engine::Text> EmptyInventoryText;
    std::vector<Ref<engine::Button>> weaponTabs;          // tab i shows types[i]
    int32_t inventoryColumns = 2;                         // cards per inventory row
    Ref<engine::RectTransform> ScrollTrack, ScrollThumb;  // where the shown rows are among all
    Event<EquipmentType> onSlotUnlocked;                  // a card slot was bought

    // Shows another kind's slots and cards, the preview closed, the inventory at its top.
    void ShowWeapon(EquipmentType type);
    const std::vector<EquipmentType>& Kinds() const;

    // The first inventory row on show; moving it clamps to the rows there are.
    int firstRow() const { return firstRow_; }
    int MaxFirstRow() const;
    void ScrollToRow(int row);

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

protected:
    void WireTabs();
    void ShowScrollPosition();

private:
    int firstRow_ = 0;
    int ownedCount_ = 0;  // cards of the kind on show, at the last refresh
};

// The drone's, the reinforcements' and the special weapons' slots and cards (its `types`).
class SupportPage : public BuffPage {
public:
    static inline Ref<SupportPage> Instance;

    void Awake() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "SupportPage"; }
};

}  // namespace game
