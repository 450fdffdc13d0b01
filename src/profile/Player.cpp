/*
 * Owns the one live profile and carries out the changes to it: currencies, energy, VIP time,
 * cards, offers and launch work. A typical change edits the fields, tells the header if one is
 * installed, raises a resource report and ends in SavePlayer. SavePlayer is static and writes
 * CurrentPlayer, so a change to a Player that is not current is not stored by it. Inside a
 * SaveBatch the write waits for the outermost batch to end. InitPlayer, or another call that sets
 * a profile, has to come before any save.
 */
#include "profile/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Math.h"
#include "engine/platform/SaveFile.h"
#include "profile/Consts.h"
#include "profile/PlayerHelpers.h"
#include "profile/PlayerStore.h"

namespace game {
namespace {

// The owner of the live profile; CurrentPlayer is only a raw view of it, and SetCurrent and
// ClearCurrent change the two together.
std::unique_ptr<Player>& Storage() {
    static std::unique_ptr<Player> current;
    return current;
}
// Counts writes handed to the save layer. A call held back by a batch, or made with no profile,
// does not add to it.
int saveCount = 0;

}  // namespace

// Destroys the previous profile, so references and pointers into it end here. `profile` must not
// be null, since the result is dereferenced.
Player& Player::SetCurrent(std::unique_ptr<Player> profile) {
    Storage() = std::move(profile);
    CurrentPlayer = Storage().get();
    return *CurrentPlayer;
}

Player& Player::CreateNew() {
    return SetCurrent(std::make_unique<Player>());
}

void Player::ClearCurrent() {
    Storage().reset();
    CurrentPlayer = nullptr;
}

void Player::InitPlayer() {
    StoredProfile stored = LoadStoredProfile();
    if (stored.state == StoredProfile::State::Loaded) {
        SetCurrent(std::move(stored.player));
    } else {
        if (stored.state == StoredProfile::State::Unreadable)
            Log::Error("The stored profile cannot be read ({}); a new profile starts, the old file is kept",
                       stored.reason);
        CreateNew();
        // Runs before OnLaunchTasks, so onFirstLaunch is raised ahead of onLaunch.
        CurrentPlayer->FirstLaunchTasks();
    }
    CurrentPlayer->OnLaunchTasks();
}

namespace {
// Number of SaveBatch objects alive. Batches may nest, and only the step back to 0 can write.
int batchDepth = 0;
bool batchedSaveDue = false;
}  // namespace

Player::SaveBatch::SaveBatch() {
    ++batchDepth;
}

Player::SaveBatch::~SaveBatch() {
    // Three saves inside two nested batches end as one write; a batch in which no save was asked
    // for writes nothing.
    if (--batchDepth > 0 || !batchedSaveDue) return;
    batchedSaveDue = false;
    SavePlayer();
}

void Player::SavePlayer() {
    // Tested before the profile itself, so a missing profile is reported when the batch ends, not
    // at the call.
    if (batchDepth > 0) {
        batchedSaveDue = true;
        return;
    }
    if (!CurrentPlayer) {
        Log::Error("SavePlayer: there is no current profile");
        return;
    }
    ++saveCount;
    Log::Debug("Player saved");
    // Over the stored form: a save in battle (one per kill) then costs little.
    engine::SaveFiles::SaveWith(Consts::PlayerKey, Consts::SaveKey, ProfileSaveSettings(),
                                [](engine::SaveDocument& stored) { WriteProfileJson(*CurrentPlayer, stored); });
}

int Player::SaveCount() {
    return saveCount;
}

void Player::FirstLaunchTasks() {
    Log::Info("First launch: a new profile");
    onFirstLaunch.Raise();
}

// The held reward is paid before onLaunch is raised, so subscribers see the balance that includes
// it.
void Player::OnLaunchTasks() {
    InitEnergySystem();
    PayUnpaidReward();
    onLaunch.Raise();
    // Profiles from before per-level records show every earlier level complete and the newest open.
    if (int(Levels.size()) < CurrentLevel) {
        while (int(Levels.size()) < CurrentLevel) Levels.emplace_back();
        // With CurrentLevel 5 and two records, three are added, all five are set to 100 and the
        // fifth goes back to 0. A new profile also passes here: it has no records and gets one at
        // 0.
        for (Level& l : Levels) l.CompletionPercentage = 100;
        Levels.back().CompletionPercentage = 0;
        SavePlayer();
    }
    PlayerHelpers::UpdateConsecutiveOpenGameDays();
}

// Saves even when the timer needed no correction, which also hands a newly created profile to the
// save layer.
void Player::InitEnergySystem() {
    if (EnergyTimer < 0) EnergyTimer = 0;
    SavePlayer();
}

void Player::OnExit() {
    LastExitTime = engine::WallClock::Now();
    SavePlayer();
    // The game is about to end, so the save just made must reach the disk now.
    engine::SaveFiles::Flush();
}

// The index order is gun, hydra, hellfire. The pointer leads into this profile and is null for any
// other index.
WeaponData* Player::GetWeaponByIndex(int index) {
    switch (index) {
        case 0:
            return &gunData;
        case 1:
            return &hydraData;
        case 2:
            return &hellFireData;
        default:
            return nullptr;
    }
}

WeaponData* Player::GetWeaponData(EquipmentType type) {
    switch (type) {
        case EquipmentType::Gun:
            return &gunData;
        case EquipmentType::Hydra:
            return &hydraData;
        case EquipmentType::Hellfire:
            return &hellFireData;
        default:
            return nullptr;
    }
}

// Weapon types fall through to GetWeaponData, so a type known to neither switch gives null.
EquipmentData* Player::GetEquipmentsData(EquipmentType type) {
    switch (type) {
        case EquipmentType::Drone:
            return &droneData;
        case EquipmentType::Reinforcement:
            return &reinforcementData;
        case EquipmentType::SuperWeapon:
            return &superWeaponData;
        default:
            return GetWeaponData(type);
    }
}

namespace {

constexpr int kCollectIcons = 15;
constexpr float kSpendAnimSeconds = 1.f;
constexpr float kEarnAnimSeconds = 3.f;
constexpr float kVipRewardBonus = 0.2f;
// Multiplies the elapsed seconds, so a 900 second wait takes 750 real seconds with VIP.
constexpr float kVipEnergySpeed = 1.2f;
constexpr engine::Ticks kDay = engine::WallClock::TicksPerDay;

void Report(bool spend, ResourceCurrency currency, int32_t amount, ResourceType reason, std::string itemId) {
    Player::onResource.Raise(ResourceReport{spend, currency, amount, reason, std::move(itemId)});
}

}  // namespace

bool Player::ChangeCurrency(int32_t& balance, int value, ResourceType reason, ResourceCurrency currency,
                            std::string_view notEnough, const char* itemId) {
    // The sum is taken in 64 bits, so a large gain cannot wrap round; the balance stops at the
    // 32-bit maximum below.
    const int64_t next = int64_t(balance) + value;
    // Only a spend can be refused. With a balance of 10, a value of -30 gives -20: the message
    // shows and nothing is changed, reported or saved.
    if (value < 0 && next < 0) {
        if (presenter) presenter->ShowFloatingMessage(notEnough);
        return false;
    }
    const int32_t old = balance;
    balance = int32_t(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
    // Reports carry a positive amount with the direction in the flag; a value of 0 goes the
    // earning way.
    if (value < 0) {
        Report(true, currency, -value, reason, itemId);
    } else {
        Report(false, currency, value, reason, itemId);
        if (presenter) presenter->PlayCollectEffect(currency, kCollectIcons);
    }
    if (presenter) {
        presenter->AnimateBalance(currency, old, balance, value < 0 ? kSpendAnimSeconds : kEarnAnimSeconds);
        presenter->RefreshHeader();
    }
    SavePlayer();
    return true;
}

bool Player::TryChangeGoldValue(int value, ResourceType reason) {
    return ChangeCurrency(Gold, value, reason, ResourceCurrency::gold, "طلای کافی نداری!", "gold");
}

bool Player::TryChangeCashValue(int value, ResourceType reason) {
    return ChangeCurrency(Cash, value, reason, ResourceCurrency::cash, "اسکناس کافی نداری!", "cash");
}

// Asking for VIP can itself end an expired period and save the profile.
int Player::GetRewardAmount(int reward) {
    if (!HasVIP()) return reward;
    const float r = float(reward);
    // With VIP a reward of 100 becomes 120; the sum is rounded to a whole amount.
    return engine::math::RoundToInt(r * kVipRewardBonus + r);
}

void Player::PayTheReward(int reward) {
    TryChangeCashValue(GetRewardAmount(reward), ResourceType::mission_reward);
}

void Player::PayUnpaidReward() {
    if (UnpaidReward <= 0) return;
    // Clearing the reward and raising the balance each belong to the same payment. The batch puts
    // both in one write, so a crash between them can neither lose the reward nor pay it twice.
    SaveBatch batch;
    const int reward = UnpaidReward;
    UnpaidReward = 0;
    PayTheReward(reward);
    SavePlayer();
}

bool Player::TrySpendEnergy(int amount) {
    if (Energy < amount) return false;
    Energy -= amount;
    // A full store had its timer idle: the first point spent starts it.
    if (Energy < MaxEnergy && EnergyTimer <= 0) {
        // A timer already running is left alone, so another spend does not push back the next
        // point.
        EnergyTimer = RestoreDuration;
        // Time that passed while the store was full must not count toward the new wait.
        LastEnergyTick = engine::WallClock::Now();
    }
    if (presenter) presenter->RefreshHeader();
    Report(true, ResourceCurrency::energy, std::abs(amount), ResourceType::mission_enter, "energy");
    SavePlayer();
    return true;
}

void Player::AddEnergy(int amount, bool replace) {
    // The icon count is the room left in the store before the change, whatever `amount` is.
    if (presenter && MaxEnergy > Energy) presenter->PlayCollectEffect(ResourceCurrency::energy, MaxEnergy - Energy);
    const int64_t next = replace ? int64_t(amount) : int64_t(Energy) + amount;
    Energy = int32_t(std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), MaxEnergy));
    // A full store has no next point to wait for.
    if (next >= MaxEnergy) EnergyTimer = 0;
    if (presenter) presenter->RefreshHeader();
    SavePlayer();
}

void Player::UpdateEnergyTimer() {
    if (Energy >= MaxEnergy) {
        EnergyTimer = 0;
        return;
    }
    const engine::Ticks now = engine::WallClock::Now();
    // Without an earlier tick there is nothing to measure from, so this call only sets the
    // starting point.
    if (LastEnergyTick == 0) {
        LastEnergyTick = now;
        SavePlayer();
        return;
    }
    if (now < LastEnergyTick) {
        // The clock was set back (or a run played ahead of it): count on from now rather than
        // freeze the countdown until the clock catches up.
        LastEnergyTick = now;
        SavePlayer();
        return;
    }
    const float m = HasVIP() ? kVipEnergySpeed : 1.f;
    const float seconds = float(engine::WallClock::SecondsBetween(LastEnergyTick, now));
    // Years away still fill the store; the clamp only keeps the sums in range.
    const float scaled = std::min(std::floor(seconds * m), 1e9f);
    const int32_t elapsed = int32_t(scaled);
    // LastEnergyTick stays as it was, so frames shorter than a second add up until a whole one has
    // passed.
    if (elapsed <= 0) return;
    // With 300 seconds left, 600 of 900 have passed; 1400 more make 2000, which gives 2 points
    // with 200 over, so the timer becomes 700.
    const int32_t passed = RestoreDuration - EnergyTimer;
    const int32_t total = passed + elapsed;
    const int32_t gained = total / RestoreDuration;
    if (gained >= 1) {
        // Whether the store is full is decided on the energy before this credit.
        const int32_t before = Energy;
        if (int64_t(before) + gained >= MaxEnergy) {
            Energy = MaxEnergy;
            EnergyTimer = 0;
        } else {
            Energy = before + gained;
            EnergyTimer = RestoreDuration - total % RestoreDuration;
        }
    } else {
        // No point was gained, so `elapsed` is less than the timer and the result stays above 0.
        EnergyTimer -= elapsed;
    }
    LastEnergyTick = now;
    if (presenter) presenter->RefreshHeader();
    SavePlayer();
}

TimeSpan Player::maxVIPTime() const {
    return (PurchasedVIPOnce ? 7 : 10) * kDay;
}

bool Player::HasVIP() {
    if (VIPStartingTime == 0) return false;
    // Expiry is noticed only when someone asks; no timer ends the period.
    if (engine::WallClock::Now() - VIPStartingTime < maxVIPTime()) return true;
    VIPStartingTime = 0;
    // Set when the period ends, not when it starts: maxVIPTime reads this flag, and setting it
    // earlier would cut the first period from 10 days to 7.
    PurchasedVIPOnce = true;
    SavePlayer();
    return false;
}

// Starting again during a running period restarts the count from now and does not add the time
// left.
void Player::SetVIPStartingTime() {
    VIPStartingTime = engine::WallClock::Now();
    SavePlayer();
}

TimeSpan Player::GetRemainingVIPTime() {
    if (!HasVIP()) return 0;
    const TimeSpan remaining = maxVIPTime() - (engine::WallClock::Now() - VIPStartingTime);
    // The clock is read again after HasVIP, so the period can run out between the two reads; the
    // caller then gets 0, not a negative span.
    if (remaining <= 0) {
        VIPStartingTime = 0;
        SavePlayer();
        return 0;
    }
    return remaining;
}

// Looks at the unlocked cards first, then at every slot. A pointer into UnlockedCards does not
// outlast adding or removing a card there.
CardData* Player::GetPlayerCardData(std::string_view id) {
    // An empty id would otherwise match a slot whose SelectedCardId is empty.
    if (id.empty()) return nullptr;
    for (CardData& c : UnlockedCards)
        if (c.ID == id) return &c;
    // The lookup result is used without a null check, so each type listed here must have a case in
    // GetEquipmentsData or GetWeaponData.
    for (EquipmentType t : {EquipmentType::Gun, EquipmentType::Hydra, EquipmentType::Hellfire, EquipmentType::Drone,
                            EquipmentType::Reinforcement, EquipmentType::SuperWeapon})
        for (Slot& s : GetEquipmentsData(t)->Slots)
            if (s.SelectedCardId == id) return &s.SelectedCardData;
    return nullptr;
}

// Appends without looking for the id, so a second call with the same id makes a second entry.
void Player::AddNewCardToUnlockedCards(int amount, std::string_view id) {
    UnlockedCards.push_back(CardData{std::string(id), amount});
    Report(false, ResourceCurrency::card, amount, ResourceType::unlock_card, std::string(id));
    SavePlayer();
}

// `card` must be the profile's own record, as GetPlayerCardData returns it; raising a copy would
// report the change but not store it.
void Player::CardLevelUp(CardData& card, int amount) {
    card.Level += amount;
    Report(false, ResourceCurrency::card, amount, ResourceType::upgrade_card, card.ID);
    SavePlayer();
}

void Player::RemoveCardFromUnlockedCards(const CardData& card) {
    // Identity comes first, so the exact entry goes even when another has the same id and level.
    // The second search serves callers that pass a copy.
    auto it = std::find_if(UnlockedCards.begin(), UnlockedCards.end(), [&](const CardData& c) { return &c == &card; });
    if (it == UnlockedCards.end())
        it = std::find_if(UnlockedCards.begin(), UnlockedCards.end(),
                          [&](const CardData& c) { return c.ID == card.ID && c.Level == card.Level; });
    if (it == UnlockedCards.end()) return;
    // If `card` referred into the vector, it no longer names the same card after this, so it is
    // not read again.
    UnlockedCards.erase(it);
    SavePlayer();
}

bool Player::HasSeenOnboarding(std::string_view id) const {
    return !id.empty() && SeenOnboardingSteps.count(std::string(id)) > 0;
}

void Player::MarkOnboardingSeen(std::string_view id) {
    if (id.empty()) return;
    // `second` is true only for a new entry, so marking a step again costs no save.
    if (SeenOnboardingSteps.insert(std::string(id)).second) SavePlayer();
}

void Player::SetCurrentOffer(std::string_view marketId, double hours) {
    CurrentOffer = std::string(marketId);
    // Fractions of an hour count: 1.5 hours is 5400 seconds from now.
    CurrentOfferEndDate =
        engine::WallClock::Now() + engine::Ticks(hours * 3600.0 * double(engine::WallClock::TicksPerSecond));
    SavePlayer();
}

// An offer stops being active at its end date or as soon as it is bought, whichever comes first;
// CurrentOffer itself is not cleared.
bool Player::HaveActiveOffer() const {
    return !CurrentOffer.empty() && CurrentOfferEndDate > engine::WallClock::Now() && !IsOfferPurchased(CurrentOffer);
}

bool Player::IsOfferPurchased(std::string_view marketId) const {
    return !marketId.empty() && PurchasedOffers.count(std::string(marketId)) > 0;
}

bool Player::IsAnyOfOffersPurchased(std::span<const std::string> marketIds) const {
    return std::any_of(marketIds.begin(), marketIds.end(), [&](const std::string& id) { return IsOfferPurchased(id); });
}

void Player::MarkOfferPurchased(std::string_view marketId) {
    if (marketId.empty()) return;
    if (PurchasedOffers.insert(std::string(marketId)).second) SavePlayer();
}

std::string Player::GetOfferRemaingTime() const {
    // The hours and minutes components of the span (days are not shown: offers last a day at most).
    const int64_t seconds = (CurrentOfferEndDate - engine::WallClock::Now()) / engine::WallClock::TicksPerSecond;
    // 5430 seconds give 1 hour and 30 minutes; the 30 seconds over are dropped.
    const int64_t h = seconds / 3600 % 24;
    const int64_t m = seconds / 60 % 60;
    if (h <= 0) return std::to_string(m) + " دقیقه";
    return std::to_string(h) + " ساعت و " + std::to_string(m) + " دقیقه";
}

// Each field carries its own quoted name, so a member can be renamed in C++ while its string stays
// the same. A new member needs a line here to be stored.
void Player::Reflect(Fields& f) {
    f("Id", Id);
    f("Email", Email);
    f("CurrentLevel", CurrentLevel);
    f("Gold", Gold);
    f("Cash", Cash);
    f("ConsecutiveLoginDays", ConsecutiveLoginDays);
    f("LoginDaysCount", LoginDaysCount);
    f("LastLevelFailsCount", LastLevelFailsCount);
    f("UnpaidReward", UnpaidReward);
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
