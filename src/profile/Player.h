#pragma once
// The player's profile: everything owned and done. Exactly one is live, Player::CurrentPlayer;
// every change goes through the operations below and is saved at once through SavePlayer().
// The profile is stored under "Player" in the profile file (SaveKey) of the save folder; a
// profile that cannot be read is kept aside and never overwritten (see PlayerStore.h).

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "engine/core/WallClock.h"
#include "profile/CardData.h"
#include "profile/DailyMissionData.h"
#include "profile/EquipmentData.h"
#include "profile/Level.h"

namespace game {

// UTC time in 100-nanosecond ticks from 0001-01-01; 0 (the minimum) means unset.
using Timestamp = int64_t;
// A span of time in the same ticks.
using TimeSpan = int64_t;

// One earn or spend, for analytics (raised after the balance changed).
struct ResourceReport {
    bool spend = false;
    ResourceCurrency currency = ResourceCurrency::other;
    int32_t amount = 0;  // never negative
    ResourceType reason = ResourceType::shop;
    std::string itemId;  // "gold", "cash", "energy" or the card's id
};

// What the main menu's header shows of the profile. The header (on the menus' floor) installs
// itself in Player::presenter while it is on screen; without it the balances still change and
// are saved, and nothing is shown.
class IPlayerPresenter {
public:
    virtual ~IPlayerPresenter() = default;
    // A short floating message with its sound ("طلای کافی نداری!").
    virtual void ShowFloatingMessage(std::string_view text) = 0;
    // `icons` copies of the header's icon of `currency` fly from the screen centre to it, with
    // that currency's collect sound.
    virtual void PlayCollectEffect(ResourceCurrency currency, int icons) = 0;
    // The header's number of `currency` counts from `from` to `to` in `seconds`.
    virtual void AnimateBalance(ResourceCurrency currency, int32_t from, int32_t to, float seconds) = 0;
    // The header's numbers and energy text show the profile as it is.
    virtual void RefreshHeader() = 0;
};

class Player {
public:
    // The live profile, or null before start-up made one. Owned by the profile store behind
    // SetCurrent; do not keep it across a SetCurrent.
    static inline Player* CurrentPlayer = nullptr;
    // The header while it is on screen, else null.
    static inline IPlayerPresenter* presenter = nullptr;
    // Every earn and spend, after it happened (analytics subscribes).
    static inline Event<const ResourceReport&> onResource;
    // A launch's tasks have begun, and the first launch of an install (analytics subscribes).
    static inline Event<> onLaunch;
    static inline Event<> onFirstLaunch;

    // Makes `profile` the live one (start-up, a restore, test fixtures) and returns it.
    static Player& SetCurrent(std::unique_ptr<Player> profile);
    // A new default profile made current (not saved; tests and tools).
    static Player& CreateNew();
    // No profile is current any more (the next start-up makes or loads one).
    static void ClearCurrent();

    // Start-up: the stored profile becomes current; with none (or one that cannot be read, which
    // is kept aside) a new one does and FirstLaunchTasks runs; then OnLaunchTasks.
    static void InitPlayer();
    // Writes the current profile under "Player" in the profile file.
    static void SavePlayer();
    // Number of SavePlayer calls since start; lets callers and tests see that a change was saved.
    static int SaveCount();

    // While one is alive SavePlayer only notes that a save is due; the last one to go writes
    // once. Changes that must land together (a paid drop's gold and all of its cards) are made
    // under one, so a crash keeps either all of them or none.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    void FirstLaunchTasks();
    // Energy, the level-record repair, login days.
    void OnLaunchTasks();
    void InitEnergySystem();
    // The game quits while the main menu is open.
    void OnExit();
    // The fourth scene change of a run (no save of its own).
    void setFirstLaunchState() { isFirstLaunch = false; }

    // Equipment lookup (no side effects).
    WeaponData* GetWeaponByIndex(int index);
    WeaponData* GetWeaponData(EquipmentType type);
    EquipmentData* GetEquipmentsData(EquipmentType type);

    // Currencies. A spend (negative value) beyond the balance changes nothing, shows the
    // player's message and returns false.
    bool TryChangeGoldValue(int value, ResourceType reason);
    bool TryChangeCashValue(int value, ResourceType reason);
    // A mission reward after the VIP bonus.
    int GetRewardAmount(int reward);
    // Mission rewards are paid in cash.
    void PayTheReward(int reward);
    // Pays the reward held since the result screen (if any) and clears it, in one save.
    void PayUnpaidReward();

    // Energy.
    bool TrySpendEnergy(int amount);
    void AddEnergy(int amount, bool replace);
    // Every frame while the header is on screen: credits the regenerated points.
    void UpdateEnergyTimer();

    // VIP: a period is 10 days the first time, 7 days once one has run out.
    TimeSpan maxVIPTime() const;
    // May end a period that has run out (and save).
    bool HasVIP();
    void SetVIPStartingTime();
    TimeSpan GetRemainingVIPTime();

    // Cards: in UnlockedCards or in one slot, never both.
    CardData* GetPlayerCardData(std::string_view id);
    void AddNewCardToUnlockedCards(int amount, std::string_view id);
    void CardLevelUp(CardData& card, int amount);
    void RemoveCardFromUnlockedCards(const CardData& card);

    // Tutorial marks.
    bool HasSeenOnboarding(std::string_view id) const;
    void MarkOnboardingSeen(std::string_view id);

    // Offers, by the product's market id (the store owns the products themselves).
    void SetCurrentOffer(std::string_view marketId, double hours);
    bool HaveActiveOffer() const;
    bool IsOfferPurchased(std::string_view marketId) const;
    bool IsAnyOfOffersPurchased(std::span<const std::string> marketIds) const;
    void MarkOfferPurchased(std::string_view marketId);
    // "{h} ساعت و {m} دقیقه", or "{m} دقیقه" in the last hour.
    std::string GetOfferRemaingTime() const;

    int32_t Id = 0;  // back-end id, 0 until the back end gives one
    std::string Email;
    int32_t CurrentLevel = 1;  // newest level the player may play, 1-based
    int32_t Gold = 10;
    int32_t Cash = 300;
    int32_t ConsecutiveLoginDays = 0;
    int32_t LoginDaysCount = 0;
    int32_t LastLevelFailsCount = 0;  // losses on the newest level since it was last won
    // A battle's reward from the moment its result shows until it is collected; a run that ends
    // on the result screen is paid it at the next launch.
    int32_t UnpaidReward = 0;
    bool isFirstPurchase = true;
    float PurchaseSum = 0.f;
    std::string CurrentOffer;
    Timestamp CurrentOfferEndDate = 0;
    std::string SaveData;  // filled only while a back-end request is built; stored empty
    // The install's secret for the back end, issued with the first Id; sent only to it.
    std::string ServerToken;
    std::vector<float> levelMultipliers{0.f,  0.2f, 0.4f, 0.8f, 1.2f, 1.6f, 2.0f, 2.4f,
                                        2.8f, 3.2f, 3.6f, 4.0f, 4.4f, 4.8f, 5.2f, 5.6f};
    GunData gunData;
    HydraData hydraData;
    HellFireData hellFireData;
    DroneData droneData;
    SuperWeaponData superWeaponData;
    ReinforcementData reinforcementData;
    std::vector<CardData> UnlockedCards;  // owned cards in no slot
    std::vector<Level> Levels;            // index i: level i + 1
    Timestamp VIPStartingTime = 0;        // 0: no VIP
    bool PurchasedVIPOnce = false;
    bool isFirstLaunch = true;
    int32_t Energy = 10;
    int32_t EnergyTimer = 0;  // seconds until the next point; 0 when full
    Timestamp LastExitTime = 0;
    Timestamp LastEnergyTick = 0;
    int32_t RestoreDuration = 900;  // not stored
    int32_t MaxEnergy = 10;         // not stored
    std::set<std::string> SeenOnboardingSteps;
    std::set<std::string> PurchasedOffers;
    Timestamp LastRewardClaimDate = 0;
    int32_t LastRewardDayIndex = 0;
    Timestamp LastRewardShowDate = 0;
    std::vector<DailyMissionData> AllDailyMissions;
    bool hasClaimedFinalDailyMissionPrize = false;
    bool isTrainingMissionDone = false;
    bool hasGivenRate = false;

    // The stored fields, in declaration order.
    void Reflect(Fields& f);

private:
    bool ChangeCurrency(int32_t& balance, int value, ResourceType reason, ResourceCurrency currency,
                        std::string_view notEnough, const char* itemId);
};

}  // namespace game
