#pragma once
// The home page's weapons: one widget per weapon with its level, damage, ammunition and prices;
// the unlock and upgrade buttons spend cash through the equipment rules.

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct WeaponData;

class WeaponSlot : public Component {
public:
    EquipmentType equipmentType = EquipmentType::Gun;
    Ref<engine::Text> levelText, damageText, ammoText, upgradeCostText, purchaseCostText;
    Ref<engine::Text> DamageUpgradePerLevelText, AmmoUpgradePerLevelText;
    Ref<GameObject> lockedMode, unlockedMode;
    Ref<engine::Button> UpgradeButton, UnlockButton;

    Event<EquipmentType> onUpgrade;
    Event<EquipmentType> onUnlockSlot;
    Event<EquipmentType> onCardSlotOpened;  // once per card slot an upgrade opened

    // The profile's record of this widget's weapon (null without a profile).
    WeaponData* weaponData() const;
    void SwitchFace();
    void UpdateUI();
    // After the price was paid: one level up, the slot-opened messages, the event.
    void Upgrade(const std::vector<int>& openedSlots);
    // After the price was paid: the weapon is owned.
    void Equip();

    void Awake() override;
    std::string_view ClassName() const override { return "WeaponSlot"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

class WeaponPage : public Component {
public:
    static inline Ref<WeaponPage> Instance;

    std::vector<Ref<WeaponSlot>> weaponSlots;
    AudioClipRef NewWeaponUnlocked, WeaponUpgrade1, WeaponUpgrade2;
    // The daily missions' button and badge are the daily-mission view's; these two are the page's.
    Ref<engine::Button> RateUsButton, SupportButton;
    std::string supportChatUrl;  // the support chat, opened in the browser

    void ShowRateUs();
    void ContactSupport();

    void OnUpgradeButtonClick(WeaponSlot& slot);
    void OnEquipButtonClick(WeaponSlot& slot);
    void RefreshFaces();
    // The guides the home page asks for (a group already running or seen is not started again).
    void StartGuides();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "WeaponPage"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

}  // namespace game
