#include "profile/Player.h"

namespace game {
namespace {

std::unique_ptr<Player>& Storage() {
    static std::unique_ptr<Player> current;
    return current;
}
int saveCount = 0;

}  // namespace

Player& Player::SetCurrent(std::unique_ptr<Player> profile) {
    Storage() = std::move(profile);
    CurrentPlayer = Storage().get();
    return *CurrentPlayer;
}

Player& Player::CreateNew() { return SetCurrent(std::make_unique<Player>()); }

void Player::SavePlayer() {
    if (!CurrentPlayer) {
        Log::Error("SavePlayer: there is no current profile");
        return;
    }
    ++saveCount;
    Log::Debug("Player saved (kept in memory)");
}

int Player::SaveCount() { return saveCount; }

void Player::Reflect(Fields& f) {
    f("Id", Id);
    f("Email", Email);
    f("CurrentLevel", CurrentLevel);
    f("Gold", Gold);
    f("Cash", Cash);
    f("ConsecutiveLoginDays", ConsecutiveLoginDays);
    f("LoginDaysCount", LoginDaysCount);
    f("LastLevelFailsCount", LastLevelFailsCount);
    f("isFirstPurchase", isFirstPurchase);
    f("PurchaseSum", PurchaseSum);
    f("CurrentOffer", CurrentOffer);
    f("CurrentOfferEndDate", CurrentOfferEndDate);
    f("SaveData", SaveData);
    f("ServerToken", ServerToken);
    f("levelMultipliers", levelMultipliers);
    f("gunData", gunData);
    f("hydraData", hydraData);
    f("hellFireData", hellFireData);
    f("droneData", droneData);
    f("superWeaponData", superWeaponData);
    f("reinforcementData", reinforcementData);
    f("UnlockedCards", UnlockedCards);
    f("Levels", Levels);
    f("VIPStartingTime", VIPStartingTime);
    f("PurchasedVIPOnce", PurchasedVIPOnce);
    f("isFirstLaunch", isFirstLaunch);
    f("Energy", Energy);
    f("EnergyTimer", EnergyTimer);
    f("LastExitTime", LastExitTime);
    f("LastEnergyTick", LastEnergyTick);
    // RestoreDuration and MaxEnergy are constants of the build, never stored.
    f("SeenOnboardingSteps", SeenOnboardingSteps);
    f("PurchasedOffers", PurchasedOffers);
    f("LastRewardClaimDate", LastRewardClaimDate);
    f("LastRewardDayIndex", LastRewardDayIndex);
    f("LastRewardShowDate", LastRewardShowDate);
    f("AllDailyMissions", AllDailyMissions);
    f("hasClaimedFinalDailyMissionPrize", hasClaimedFinalDailyMissionPrize);
    f("isTrainingMissionDone", isTrainingMissionDone);
    f("hasGivenRate", hasGivenRate);
}

}  // namespace game
