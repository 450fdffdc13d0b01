#pragma once
// The main menu's controller: its music and shared sounds, the rarity colours, the buttons of
// features that are not there yet, VIP activation and the energy refill.

#include <string_view>
#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
}

namespace game {

class MainMenuManager : public Component {
public:
    static inline Ref<MainMenuManager> Instance;

    AudioClipRef MainMenuMusic;
    AudioClipRef SpendCash;
    AudioClipRef SpendGold;
    AudioClipRef CollectCash;
    AudioClipRef CollectGold;
    AudioClipRef CollectEnergy;
    AudioClipRef CollectSFX;
    AudioClipRef ButtonClick;
    AudioClipRef FloatMessage;  // the toast's sound

    Color CommonRarityBGColor{1.f, 1.f, 1.f, 1.f};
    Color RareRarityBGColor{1.f, 1.f, 1.f, 1.f};
    Color EpicRarityBGColor{1.f, 1.f, 1.f, 1.f};
    Color LegendryRarityBGColor{1.f, 1.f, 1.f, 1.f};
    Color MythicRarityBGColor{1.f, 1.f, 1.f, 1.f};
    Color CommonLevelBGColor{1.f, 1.f, 1.f, 1.f};
    Color RareLevelBGColor{1.f, 1.f, 1.f, 1.f};
    Color EpicLevelBGColor{1.f, 1.f, 1.f, 1.f};
    Color LegendryLevelBGColor{1.f, 1.f, 1.f, 1.f};
    Color MythicLevelBGColor{1.f, 1.f, 1.f, 1.f};

    Ref<GameObject> PurchaseEnergyPanelPrefab;  // shown as a copy
    std::vector<Ref<engine::Button>> NonActionButtons;
    Ref<GameObject> buffPage;
    Ref<GameObject> storePage;

    // Starts a subscription (the store's grant does the same); every start shows the banner,
    // the header's countdown and the toasts.
    void EnableVIP();
    void RefillEnergy(int cost);
    void RefillEnergyForGold() { RefillEnergy(kRefillCost); }
    void GetGOAndShowPanel(GameObject* object);
    void PlayButtonSFX();

    static constexpr int kRefillCost = 99;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    std::string_view ClassName() const override { return "MainMenuManager"; }
    void Reflect(Fields& f) override;

private:
    void ShowComingSoon();
    void OnVipStarted(bool refilled);
    engine::EventToken vipToken_ = 0;
    Routine OpenDailyRewardByItself();
    bool wired_ = false;
};

}  // namespace game
