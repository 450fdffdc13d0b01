/*
 * Draws each weapon's locked or owned face from the player's profile and turns button clicks into
 * unlocks and upgrades. A slot doesn't spend anything itself: its click goes to the page, which
 * asks EquipmentRules to change the profile and, only on success, plays the sounds and calls back
 * into the slot. The slot then redraws from the profile and raises its events. The order matters,
 * since Equip and Upgrade assume the change has already been made.
 */
#include "screens/WeaponPage.h"

#include <string>

#include "engine/platform/Network.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/Player.h"
#include "screens/EquipmentRules.h"
#include "screens/GiveUsStar.h"
#include "screens/MenuOnboarding.h"
#include "screens/SceneHelpers.h"

namespace game {

namespace {

void SetText(const Ref<engine::Text>& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

// A gain of 5 reads "+ 5"; a gain of 0 leaves the text empty.
std::string Step(int32_t n) {
    return n != 0 ? "+ " + std::to_string(n) : std::string();
}

}  // namespace

// Looked up on each call and not cached, so a slot follows a change of the current player.
WeaponData* WeaponSlot::weaponData() const {
    Player* p = Player::CurrentPlayer;
    return p ? p->GetWeaponData(equipmentType) : nullptr;
}

// The page is looked up at click time, so the slot can wake before the page has set its Instance.
// The flag prevents double handlers, which would charge for two upgrades per click.
void WeaponSlot::Awake() {
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = UpgradeButton.Get())
        b->onClick.Add(
            [this] {
                if (WeaponPage* page = WeaponPage::Instance.Get()) page->OnUpgradeButtonClick(*this);
            },
            this);
    if (engine::Button* b = UnlockButton.Get())
        b->onClick.Add(
            [this] {
                if (WeaponPage* page = WeaponPage::Instance.Get()) page->OnEquipButtonClick(*this);
            },
            this);
}

// The cost is written first because a locked slot returns early and must show it. An owned slot
// goes on to fill in its figures and replaces the cost with "Owned". Level 0 or below counts as
// locked.
void WeaponSlot::SwitchFace() {
    WeaponData* w = weaponData();
    if (!w) return;
    SetText(purchaseCostText, std::to_string(w->GetEquipCost()));
    const bool locked = w->Level <= 0;
    if (GameObject* g = lockedMode.Get()) g->SetActive(locked);
    if (GameObject* g = unlockedMode.Get()) g->SetActive(!locked);
    if (locked) return;
    UpdateUI();
    SetText(purchaseCostText, "Owned");
}

void WeaponSlot::UpdateUI() {
    WeaponData* w = weaponData();
    if (!w) return;
    SetText(levelText, std::to_string(w->Level));
    SetText(damageText, std::to_string(w->GetDamage()));
    SetText(ammoText, std::to_string(w->GetAmmo()));
    SetText(upgradeCostText, std::to_string(w->GetUpgradeCost()));
    SetText(DamageUpgradePerLevelText, Step(w->DamagePerLevel));
    SetText(AmmoUpgradePerLevelText, Step(w->AmmoPerLevel));
}

// Only the number of opened slots is used here, not their values. With two entries the player gets
// two messages, then onUpgrade is raised once and onCardSlotOpened twice. The level itself was
// raised before this call; UpdateUI just reads it back.
void WeaponSlot::Upgrade(const std::vector<int>& openedSlots) {
    UpdateUI();
    for (size_t i = 0; i < openedSlots.size(); ++i)
        SceneHelpers::ShowMessage(EquipmentRules::SlotOpenedMessage(equipmentType), MessageBoxButtons::Ok,
                                  {.HasCloseButton = true, .Title = "توجه!"});
    onUpgrade.Raise(equipmentType);
    for (size_t i = 0; i < openedSlots.size(); ++i) onCardSlotOpened.Raise(equipmentType);
}

// The face is switched before the event, so listeners find the slot already redrawn.
void WeaponSlot::Equip() {
    SwitchFace();
    onUnlockSlot.Raise(equipmentType);
}

void WeaponSlot::Reflect(Fields& f) {
    f("equipmentType", equipmentType);
    f("levelText", levelText);
    f("damageText", damageText);
    f("ammoText", ammoText);
    f("upgradeCostText", upgradeCostText);
    f("purchaseCostText", purchaseCostText);
    f("DamageUpgradePerLevelText", DamageUpgradePerLevelText);
    f("AmmoUpgradePerLevelText", AmmoUpgradePerLevelText);
    f("lockedMode", lockedMode);
    f("unlockedMode", unlockedMode);
    f("UpgradeButton", UpgradeButton);
    f("UnlockButton", UnlockButton);
}

// Instance is set ahead of the guard, so a repeated Awake makes this page current again without
// wiring its buttons twice.
void WeaponPage::Awake() {
    Instance = this;
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = RateUsButton.Get()) b->onClick.Add(this, &WeaponPage::ShowRateUs);
    if (engine::Button* b = SupportButton.Get()) b->onClick.Add(this, &WeaponPage::ContactSupport);
}

// Another page may have taken over Instance by now; clearing it then would cut off the live one.
void WeaponPage::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void WeaponPage::Start() {
    RefreshFaces();
    StartGuides();
}

void WeaponPage::ShowRateUs() {
    if (GiveUsStar* rate = GiveUsStar::Instance.Get()) rate->OpenRatingPage();
}

void WeaponPage::ContactSupport() {
    if (!supportChatUrl.empty()) engine::Network::OpenURL(supportChatUrl);
}

// A first launch asks for the level guide alone; later launches ask for the supply drop guide and
// then the weapon guide. Nothing starts without both a player and the guide component.
void WeaponPage::StartGuides() {
    Player* p = Player::CurrentPlayer;
    MenuOnboarding* guide = MenuOnboarding::Instance.Get();
    if (!p || !guide) return;
    if (p->isFirstLaunch) {
        guide->StartGuideGroupByID("start_the_first_level");
    } else {
        guide->StartGuideGroupByID("buy_first_supply_drop");
        guide->StartGuideGroupByID("upgrade_weapon");
    }
}

void WeaponPage::RefreshFaces() {
    for (const Ref<WeaponSlot>& s : weaponSlots)
        if (WeaponSlot* slot = s.Get()) slot->SwitchFace();
}

// Catches profile changes made while the page was hidden.
void WeaponPage::OnEnable() {
    RefreshFaces();
}

// A refused unlock ends here, with no sound and no change to the slot.
void WeaponPage::OnEquipButtonClick(WeaponSlot& slot) {
    Player* p = Player::CurrentPlayer;
    if (!p || !EquipmentRules::UnlockWeapon(*p, slot.equipmentType)) return;
    AudioManager::PlayUiSound(NewWeaponUnlocked, 1.f);
    slot.Equip();
}

void WeaponPage::OnUpgradeButtonClick(WeaponSlot& slot) {
    Player* p = Player::CurrentPlayer;
    // Filled by UpgradeWeapon and handed to the slot, which announces each opened card slot.
    std::vector<int> opened;
    if (!p || !EquipmentRules::UpgradeWeapon(*p, slot.equipmentType, CardSlotLayout::Standard().Of(slot.equipmentType),
                                             &opened))
        return;
    AudioManager::PlayUiSound(WeaponUpgrade1, 1.f);
    AudioManager::PlayUiSound(WeaponUpgrade2, 1.f);
    slot.Upgrade(opened);
}

void WeaponPage::Reflect(Fields& f) {
    f("weaponSlots", weaponSlots);
    f("NewWeaponUnlocked", NewWeaponUnlocked);
    f("WeaponUpgrade1", WeaponUpgrade1);
    f("WeaponUpgrade2", WeaponUpgrade2);
    f("RateUsButton", RateUsButton);
    f("SupportButton", SupportButton);
    f("supportChatUrl", supportChatUrl);
}

}  // namespace game
