/*
 * Draws a card page from the player's profile and turns presses on its widgets into equipment rule
 * calls. A press finds its page through the widget's parents; the page's handler lets the rules
 * change the profile, then Refresh redraws slots, tabs, inventory and scroll bar from it. The
 * widgets keep little more than a card id and a state, so they are stale after a profile change
 * until Refresh runs. Scrolling works on the card count taken by the last Refresh. The preview
 * remembers whether it was opened from a slot or from the inventory, and its button takes back or
 * equips accordingly.
 */
#include "screens/BuffPage.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/core/Screen.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "profile/Player.h"
#include "screens/EquipmentRules.h"
#include "screens/MainMenuManager.h"
#include "screens/PopUpManager.h"
#include "screens/Tab.h"
#include "screens/TabManager.h"
#include "screens/UnitIcons.h"

namespace game {

namespace {

// An unset reference is skipped, so a widget can do without some of its labels.
void SetText(const Ref<engine::Text>& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

// The slot's background tells its state at a glance.
Color StateColor(CardSlotState s) {
    switch (s) {
        case CardSlotState::Locked:
            return {0.16f, 0.18f, 0.21f, 1.f};
        case CardSlotState::Purchasable:
            return {1.f, 0.7f, 0.15f, 1.f};
        case CardSlotState::Empty:
            return {0.25f, 0.32f, 0.4f, 1.f};
        case CardSlotState::Holding:
            return {0.2f, 0.5f, 0.95f, 1.f};
        case CardSlotState::VIP:
            return {0.5f, 0.3f, 0.05f, 1.f};
    }
    // Reached only by a value outside the enum.
    return {1.f, 1.f, 1.f, 1.f};
}

constexpr Color kSelectedTab{0.95f, 0.7f, 0.15f, 1.f};
constexpr Color kTab{0.16f, 0.2f, 0.26f, 1.f};

// The order matters: without its own types, a page's tab i shows entry i.
const std::vector<EquipmentType> kWeapons{EquipmentType::Gun, EquipmentType::Hydra, EquipmentType::Hellfire};

// A widget answers to the page it sits on: the buff page and the support page have their own.
template <class W>
void WireButton(const Ref<engine::Button>& button, W* widget, void (BuffPage::*handler)(W&)) {
    // The page is looked up at each press, not when wiring, so a widget with no page above it
    // ignores the press.
    if (engine::Button* b = button.Get())
        b->onClick.Add(
            [widget, handler] {
                if (BuffPage* page = widget->template GetComponentInParent<BuffPage>()) (page->*handler)(*widget);
            },
            widget);
}

}  // namespace

void PlayerCardSlotUI::Awake() {
    // A second Awake would add a second listener, and one press would then be handled twice.
    if (wired_) return;
    wired_ = true;
    WireButton(Button, this, &BuffPage::OnSlotPressed);
}

void PlayerCardSlotUI::Show(CardSlotState s, std::string label, std::string heldCard) {
    state = s;
    // heldCard is moved from here, so the code below must read cardId. A picture is looked up just
    // for a held card; the other states pass null.
    cardId = std::move(heldCard);
    SetText(StateText, std::move(label));
    if (engine::Image* i = Background.Get()) i->color = StateColor(s);
    ShowCardPicture(Picture.Get(), s == CardSlotState::Holding ? DataRepository::GetCard(cardId) : nullptr);
    // The held card's name under its picture; a lock's text fills the slot.
    if (engine::Text* t = StateText.Get())
        t->alignment =
            s == CardSlotState::Holding && Picture ? engine::TextAnchor::LowerCenter : engine::TextAnchor::MiddleCenter;
}

// state and cardId are left out because Show sets them from the profile.
void PlayerCardSlotUI::Reflect(Fields& f) {
    f("Id", Id);
    f("StateText", StateText);
    f("Background", Background);
    f("Picture", Picture);
    f("Button", Button);
    f("RemoveCard", RemoveCard);
}

void UnlockedCardSlotUI::Awake() {
    if (wired_) return;
    wired_ = true;
    WireButton(Button, this, &BuffPage::OnInventoryPressed);
}

// An empty id marks a widget with no card and deactivates its object, which is how Refresh clears
// the places past the last card. A level of 0 or less leaves the level text blank.
void UnlockedCardSlotUI::Show(std::string_view id, std::string name, int32_t level) {
    cardId = std::string(id);
    SetText(NameText, std::move(name));
    SetText(LevelText, level > 0 ? "سطح " + std::to_string(level) : std::string());
    ShowCardPicture(Picture.Get(), cardId.empty() ? nullptr : DataRepository::GetCard(cardId));
    gameObject()->SetActive(!cardId.empty());
}

void UnlockedCardSlotUI::Reflect(Fields& f) {
    f("NameText", NameText);
    f("LevelText", LevelText);
    f("Picture", Picture);
    f("Button", Button);
    f("EquipCard", EquipCard);
}

void Preview::Awake() {
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = ActionButton.Get())
        b->onClick.Add(
            [this] {
                if (BuffPage* page = GetComponentInParent<BuffPage>()) page->OnPreviewAction();
            },
            this);
}

// Clears `from`, so a preview opened from a slot does not keep the inventory widget of an earlier
// one. The caller that has such a widget must set it after this call.
void Preview::Show(std::string_view id, bool inventory, const EquipmentRules::CardPreview& values) {
    cardId = std::string(id);
    fromInventory = inventory;
    from = nullptr;
    SetText(NameText, values.name);
    SetText(LevelText, "سطح " + std::to_string(values.level));
    SetText(RarityText, values.rarity);
    SetText(Topic1Text, values.topic1);
    SetText(Value1Text, values.value1);
    SetText(Topic2Text, values.topic2);
    SetText(Value2Text, values.value2);
    SetText(DescriptionText, values.description);
    SetText(ButtonText, values.buttonLabel);
    // A card with a single value hides the whole second row, whose texts were still written above.
    if (GameObject* g = SecondRow.Get()) g->SetActive(values.hasSecond);
    ShowCardPicture(Picture.Get(), DataRepository::GetCard(cardId));
    gameObject()->SetActive(true);
}

// The empty cardId makes OnPreviewAction do nothing. fromInventory is kept on purpose:
// OnPreviewAction still reads it after hiding the preview.
void Preview::Hide() {
    cardId.clear();
    from = nullptr;
    gameObject()->SetActive(false);
}

void Preview::Reflect(Fields& f) {
    f("NameText", NameText);
    f("LevelText", LevelText);
    f("RarityText", RarityText);
    f("Topic1Text", Topic1Text);
    f("Value1Text", Value1Text);
    f("Topic2Text", Topic2Text);
    f("Value2Text", Value2Text);
    f("DescriptionText", DescriptionText);
    f("ButtonText", ButtonText);
    f("SecondRow", SecondRow);
    f("ActionButton", ActionButton);
    f("Picture", Picture);
}

BuffPage* InventoryScroll::Page() const {
    return GetComponentInParent<BuffPage>();
}

void InventoryScroll::OnBeginDrag(engine::PointerEventData& e) {
    BuffPage* page = Page();
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!page || !rect) return;
    // Measured from where the press began, so the movement made before the drag was recognised
    // counts too. If the point cannot be converted, dragging_ stays false and OnDrag ignores the
    // gesture.
    dragging_ = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.pressPosition, start_);
    startRow_ = page->firstRow();
}

// The row is worked out from the start of the drag, not from the last event, so rounding errors do
// not add up. With rowHeight 100, a pull of 160 units up gives 1.6, rounded to 2 rows further on;
// 40 units give 0 and the list stays put.
void InventoryScroll::OnDrag(engine::PointerEventData& e) {
    BuffPage* page = Page();
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    Vec2 local;
    // A rowHeight of zero or less would break the division below, so it turns dragging off.
    if (!dragging_ || !page || !rect || rowHeight <= 0.f ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.position, local))
        return;
    // Pushing the cards up brings the later rows into view.
    page->ScrollToRow(startRow_ + int(std::lround((local.y - start_.y) / rowHeight)));
}

void InventoryScroll::OnEndDrag(engine::PointerEventData&) {
    dragging_ = false;
}

// The wheel is polled, not delivered as a pointer event, so the mouse position has to be tested
// against the area here. A turn of 1 from row 3 goes to row 2; a turn under one half rounds to no
// row at all.
void InventoryScroll::Update() {
    const float wheel = engine::Input::GetAxis(engine::SdlInput::kMouseWheel);
    if (wheel == 0.f) return;
    BuffPage* page = Page();
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    const engine::ScreenPointer* mouse = engine::Pointers::Find(engine::Pointers::kMouse);
    if (!page || !rect || !mouse || !engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, mouse->position))
        return;
    // The wheel turned away from the user goes back up the list.
    page->ScrollToRow(page->firstRow() - int(std::lround(wheel)));
}

void InventoryScroll::Reflect(Fields& f) {
    f("rowHeight", rowHeight);
}

void BuffPage::Awake() {
    Instance = this;
    WireTabs();
}

void BuffPage::WireTabs() {
    const std::vector<EquipmentType>& kinds = Kinds();
    // The kind on show must be one of the tabs. A page whose types lack the default Gun starts on
    // its first type instead.
    if (std::find(kinds.begin(), kinds.end(), equipmentType) == kinds.end()) equipmentType = kinds.front();
    // Stops at the shorter list, so tabs without a kind get no listener. The kind is captured by
    // value and does not depend on the list later.
    for (size_t i = 0; i < weaponTabs.size() && i < kinds.size(); ++i)
        if (engine::Button* b = weaponTabs[i].Get()) b->onClick.Add([this, t = kinds[i]] { ShowWeapon(t); }, this);
}

// Never returns an empty list, which WireTabs relies on when it takes the front element.
const std::vector<EquipmentType>& BuffPage::Kinds() const {
    return types.empty() ? kWeapons : types;
}

// The preview has to close because taking a card back acts on equipmentType: one left open across
// tabs would look for its card under the wrong kind. The row is reset before Refresh, which draws
// from it.
void BuffPage::ShowWeapon(EquipmentType type) {
    equipmentType = type;
    firstRow_ = 0;
    if (Preview* p = preview.Get()) p->Hide();
    Refresh();
}

// Both divisions round up, so a part-filled row counts as a row. With 2 columns, 6 widgets show 3
// rows and 9 owned cards need 5, so the last first row is 2. A column count below 1 is treated as
// 1 to avoid dividing by zero.
int BuffPage::MaxFirstRow() const {
    const int cols = std::max(1, int(inventoryColumns));
    const int rowsShown = (int(inventory.size()) + cols - 1) / cols;
    const int rowsOwned = (ownedCount_ + cols - 1) / cols;
    return std::max(0, rowsOwned - rowsShown);
}

void BuffPage::ScrollToRow(int row) {
    const int clamped = std::clamp(row, 0, MaxFirstRow());
    // Drag events often land on the same row; this spares them a full redraw.
    if (clamped == firstRow_) return;
    firstRow_ = clamped;
    Refresh();
}

void BuffPage::OnDestroy() {
    // A page destroyed after another has taken over Instance must not clear the newer reference.
    if (Instance.Get() == this) Instance = nullptr;
}

void SupportPage::Awake() {
    // This is SupportPage's own Instance, which hides the base's. BuffPage::Awake is not called,
    // because it would register this page as the buff page.
    Instance = this;
    WireTabs();
}

void SupportPage::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void BuffPage::OnEnable() {
    Refresh();
}

void BuffPage::Open() {
    // Keeps a card from an earlier visit from showing. Refresh is called explicitly below, so a
    // page that was already active is redrawn too.
    if (Preview* p = preview.Get()) p->Hide();
    gameObject()->SetActive(true);
    Refresh();
}

void BuffPage::Refresh() {
    Player* p = Player::CurrentPlayer;
    if (!p) return;
    const CardSlotLayout& layout = CardSlotLayout::Standard();
    const std::span<const CardSlotSettings> settings = layout.Of(equipmentType);
    // Both rule calls come before the slots are read, so the widgets draw the state they leave
    // behind.
    EquipmentRules::ApplyVipState(*p, equipmentType, layout);
    EquipmentRules::PrioritizeUnlockingSlots(*p, equipmentType, settings);
    EquipmentData* e = p->GetEquipmentsData(equipmentType);
    for (const Ref<PlayerCardSlotUI>& r : cardSlots) {
        PlayerCardSlotUI* w = r.Get();
        if (!w) continue;
        // A negative Id becomes a huge index here, so it fails the range test and the widget is
        // hidden like one past the last slot.
        const size_t i = size_t(w->Id);
        const bool exists = e && i < e->Slots.size();
        w->gameObject()->SetActive(exists);
        if (!exists) continue;
        const Slot& s = e->Slots[i];
        const bool vip = i < settings.size() && settings[i].isVIP;
        // The order of these cases decides what wins: a held card, then VIP, then unlocked, then
        // purchasable, then locked. A VIP slot with a card in it therefore shows the card. A card
        // missing from the repository shows its id as its name.
        if (const CardData* held = s.SelectedCard()) {
            const Card* card = DataRepository::GetCard(held->ID);
            w->Show(CardSlotState::Holding, card ? card->CardName : held->ID, held->ID);
        } else if (vip) {
            // Show paints the VIP colour, so the recolouring for a subscriber has to follow it.
            // The state stays VIP, and OnSlotPressed ignores it while the subscription lasts.
            w->Show(CardSlotState::VIP, p->HasVIP() ? "ویژه" : "ویژه (قفل)", "");
            // Open while VIP lasts: it looks like the other empty slots.
            if (engine::Image* bg = w->Background.Get(); bg && p->HasVIP())
                bg->color = StateColor(CardSlotState::Empty);
        } else if (!s.isLocked) {
            w->Show(CardSlotState::Empty, "خالی", "");
        } else if (EquipmentRules::CanUnlockSlot(*p, equipmentType, w->Id, settings)) {
            // The price in the header's word for cash, so it reads as one.
            w->Show(CardSlotState::Purchasable, std::to_string(settings[i].UnlockCost) + " پول", "");
        } else {
            // Stands in for a slot that has no entry in the layout, so LockText still gets a
            // value.
            const CardSlotSettings none{};
            w->Show(CardSlotState::Locked,
                    EquipmentRules::LockText(*p, equipmentType, i < settings.size() ? settings[i] : none), "");
        }
    }
    const std::vector<EquipmentType>& kinds = Kinds();
    for (size_t i = 0; i < weaponTabs.size(); ++i)
        if (engine::Button* b = weaponTabs[i].Get())
            if (engine::Image* img = b->gameObject()->GetComponent<engine::Image>())
                img->color = i < kinds.size() && kinds[i] == equipmentType ? kSelectedTab : kTab;
    const std::vector<const CardData*> owned = EquipmentRules::Inventory(*p, equipmentType);
    // Must be stored before the clamp, since MaxFirstRow reads it. The clamp pulls the list back
    // when cards have gone: with 2 columns, 6 widgets and row 2 on show, dropping from 9 cards to
    // 7 moves it to row 1. The widgets then show cards 2 to 6, counted from zero, and the sixth is
    // hidden.
    ownedCount_ = int(owned.size());
    firstRow_ = std::clamp(firstRow_, 0, MaxFirstRow());
    const size_t first = size_t(firstRow_) * size_t(std::max(1, int(inventoryColumns)));
    for (size_t i = 0; i < inventory.size(); ++i) {
        UnlockedCardSlotUI* w = inventory[i].Get();
        if (!w) continue;
        if (first + i < owned.size()) {
            const CardData* c = owned[first + i];
            const Card* card = DataRepository::GetCard(c->ID);
            w->Show(c->ID, card ? card->CardName : c->ID, c->Level);
        } else {
            w->Show("", "", 0);
        }
    }
    if (engine::Text* t = EmptyInventoryText.Get()) t->gameObject()->SetActive(owned.empty());
    ShowScrollPosition();
}

// With a track 300 high, 3 rows on show and 5 in all, the thumb is 180 high. At row 1 it sits 60
// below the top, and at row 2, the last, 120 below, so it ends exactly at the track's bottom. When
// all rows fit, the track is hidden.
void BuffPage::ShowScrollPosition() {
    engine::RectTransform* track = ScrollTrack.Get();
    engine::RectTransform* thumb = ScrollThumb.Get();
    if (!track || !thumb) return;
    const int maxRow = MaxFirstRow();
    track->gameObject()->SetActive(maxRow > 0);
    if (maxRow == 0) return;
    // The thumb's share of the track is the share of the rows on show, placed where they are.
    const int cols = std::max(1, int(inventoryColumns));
    const float rowsShown = float((int(inventory.size()) + cols - 1) / cols);
    const float rowsAll = rowsShown + float(maxRow);
    // The track has a fixed size; its rect is not laid out while it is hidden.
    const float h = track->sizeDelta.y;
    // Anchors and pivot go to the top centre, so the offset below counts down from the top edge.
    thumb->anchorMin = thumb->anchorMax = thumb->pivot = Vec2(0.5f, 1.f);
    thumb->sizeDelta = Vec2(track->sizeDelta.x, h * rowsShown / rowsAll);
    thumb->anchoredPosition = Vec2(0.f, -h * float(firstRow_) / rowsAll);
}

bool BuffPage::ShowPreview(std::string_view cardId, bool fromInventory) {
    Player* p = Player::CurrentPlayer;
    Preview* view = preview.Get();
    EquipmentRules::CardPreview values;
    // MakePreview fills values inside this condition. On failure the view is not touched, so a
    // preview already open stays as it was.
    if (!p || !view || !EquipmentRules::MakePreview(*p, cardId, fromInventory, values)) return false;
    view->Show(cardId, fromInventory, values);
    return true;
}

// Empty and locked slots fall through all branches and do nothing.
void BuffPage::OnSlotPressed(PlayerCardSlotUI& slot) {
    Player* p = Player::CurrentPlayer;
    if (!p) return;
    MainMenuManager* menu = MainMenuManager::Instance.Get();
    if (slot.state == CardSlotState::Holding) {
        if (menu) menu->PlayButtonSFX();
        ShowPreview(slot.cardId, false);
    } else if (slot.state == CardSlotState::Purchasable) {
        if (EquipmentRules::UnlockTheSlot(*p, equipmentType, slot.Id, CardSlotLayout::Standard().Of(equipmentType))) {
            if (menu) AudioManager::PlayUiSound(menu->SpendCash, 1.f);
            // The slot's own event is raised before the redraw and the page's after it, so
            // listeners of onSlotUnlocked find the widgets already up to date.
            slot.onUnlockSlot.Raise(equipmentType);
            Refresh();
            onSlotUnlocked.Raise(equipmentType);
        } else if (menu) {
            menu->PlayButtonSFX();  // the cash was short: the toast says so
        }
    } else if (slot.state == CardSlotState::VIP && !p->HasVIP()) {
        // A VIP slot opens with the subscription: the offer, or the store that sells it.
        PopUpManager* host = PopUpManager::Instance.Get();
        // The banner needs both the menu and the pop-up host; if either or the banner itself is
        // missing, the store tab is pressed instead.
        if (menu && host && host->VIPBanner)
            menu->GetGOAndShowPanel(host->VIPBanner.Get());
        else if (TabManager* tabs = TabManager::Instance.Get(); tabs && tabs->StoreTab)
            tabs->StoreTab->Press();
    }
}

void BuffPage::OnInventoryPressed(UnlockedCardSlotUI& item) {
    if (item.cardId.empty()) return;
    if (MainMenuManager* menu = MainMenuManager::Instance.Get()) menu->PlayButtonSFX();
    // Set after ShowPreview, because Preview::Show resets it, and just on success, so a refused
    // card does not change the origin of the preview still open.
    if (ShowPreview(item.cardId, true)) preview->from = &item;
}

void BuffPage::OnPreviewAction() {
    Player* p = Player::CurrentPlayer;
    Preview* view = preview.Get();
    if (!p || !view || view->cardId.empty()) return;
    const std::string id = view->cardId;
    const CardSlotLayout& layout = CardSlotLayout::Standard();
    // The slot widget holding the card, for its sound once the card has left it.
    PlayerCardSlotUI* holder = nullptr;
    for (const Ref<PlayerCardSlotUI>& r : cardSlots)
        if (PlayerCardSlotUI* w = r.Get(); w && w->state == CardSlotState::Holding && w->cardId == id) holder = w;
    // Equipping counts as a move only when the result is Equipped. Taking back searches the kind
    // on show, while equipping is given just the card's id.
    const bool moved = view->fromInventory
                           ? EquipmentRules::EquipCard(*p, id, layout) == EquipmentRules::EquipResult::Equipped
                           : EquipmentRules::TakeBackCard(*p, equipmentType, id, layout);
    // A refused move leaves the preview up, so the floating message explains it over the card.
    if (!moved) return;
    // A preview opened by calling ShowPreview directly has no origin widget, so equipping from it
    // plays no sound and raises no widget event.
    if (view->fromInventory && view->from)
        AudioManager::PlayUiSound(view->from->EquipCard, 1.f);
    else if (!view->fromInventory && holder)
        AudioManager::PlayUiSound(holder->RemoveCard, 1.f);
    // Has to run before Hide, which clears `from`. The event carries the card's own kind, not the
    // page's.
    if (view->fromInventory && view->from)
        if (const Card* card = DataRepository::GetCard(id)) view->from->onSetCardToSlot.Raise(card->EquipmentType);
    view->Hide();
    // Comes before the scroll below, which needs the new card count. With 2 columns and 6 widgets,
    // going from 6 cards to 7 raises the last first row from 0 to 1; with the old count the
    // returned card would stay out of view.
    Refresh();
    if (view->fromInventory) {
        onCardPlaced.Raise();
    } else {
        // A card taken back joins the end of the list: bring it into view.
        ScrollToRow(MaxFirstRow());
    }
}

// The scroll row and card count are left out, since Refresh works them out again from the profile.
void BuffPage::Reflect(Fields& f) {
    f("equipmentType", equipmentType);
    f("cardSlots", cardSlots);
    f("inventory", inventory);
    f("preview", preview);
    f("EmptyInventoryText", EmptyInventoryText);
    f("weaponTabs", weaponTabs);
    f("types", types);
    f("inventoryColumns", inventoryColumns);
    f("ScrollTrack", ScrollTrack);
    f("ScrollThumb", ScrollThumb);
}

}  // namespace game
