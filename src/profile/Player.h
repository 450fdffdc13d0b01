#pragma once
// The player's profile: everything owned and done. Exactly one is live, Player::CurrentPlayer;
// every change is saved at once through SavePlayer().

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common.h"
#include "profile/CardData.h"
#include "profile/DailyMissionData.h"
#include "profile/EquipmentData.h"
#include "profile/Level.h"

namespace game {

// UTC time in 100-nanosecond ticks; 0 (the minimum) means unset.
using Timestamp = int64_t;

class Player {
public:
    // The live profile, or null before start-up made one. Owned by the profile store behind
    // SetCurrent; do not keep it across a SetCurrent.
    static inline Player* CurrentPlayer = nullptr;

    // Makes `profile` the live one (start-up, a restore, test fixtures) and returns it.
    static Player& SetCurrent(std::unique_ptr<Player> profile);
    // A new default profile made current.
    static Player& CreateNew();

    // Writes the current profile. Kept in memory for now (logged at debug level).
    static void SavePlayer();
    // Number of SavePlayer calls since start; lets callers and tests see that a change was saved.
    static int SaveCount();

    int32_t Id = 0;  // back-end id, 0 until the back end gives one
    std::string Email;
    int32_t CurrentLevel = 1;  // newest level the player may play, 1-based
    int32_t Gold = 10;
    int32_t Cash = 300;
    int32_t ConsecutiveLoginDays = 0;
    int32_t LoginDaysCount = 0;
    int32_t LastLevelFailsCount = 0;  // losses on the newest level since it was last won
    bool isFirstPurchase = true;
    float PurchaseSum = 0.f;
    std::string CurrentOffer;
    Timestamp CurrentOfferEndDate = 0;
    std::string SaveData;  // filled only while a back-end request is built; stored empty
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
};

}  // namespace game
