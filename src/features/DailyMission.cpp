/*
 * Keeps the player's daily missions: builds the profile's list from the training or regular
 * definitions, advances progress as game events arrive, and records claims. Battle and menu
 * listeners report to Count, which matches an event against the missions on show and adds a step
 * through ChangeMissionPercentage. A mission that reaches 100 is announced, then claimed by the
 * player; once all are claimed the final prize opens. The missions on show are pointers into the
 * profile's list and the repository's definitions, so they must be collected again when either
 * vector changes. RefreshData does that and decides when a new list starts.
 */
#include "features/DailyMission.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "core/BattleEvents.h"
#include "core/EntityManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "features/DailyReward.h"
#include "profile/Player.h"
#include "services/PersianText.h"
#include "weapons/EquipmentManager.h"

namespace game {
using engine::Count;
using engine::WallClock;
using engine::Within;

namespace {

// The weapons' Persian display names, as the rest of the game's text about them.
std::string EquipmentName(EquipmentType t) {
    return PersianTranslatorHelper::GetWeaponDisplayName(t);
}

std::string WeaponName(WeaponType t) {
    return PersianTranslatorHelper::GetWeaponDisplayName(t);
}

// Replaces the first occurrence only; a text without the key comes back unchanged.
std::string Fill(std::string text, std::string_view key, std::string_view value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

const DailyMissionDataRepository* Repository() {
    return engine::AssetDatabase::Get<DailyMissionDataRepository>(DailyMissionDataRepository::kAddress);
}

}  // namespace

// The number of steps that makes 100 percent. Types without a count of their own finish on a
// single step.
int DailyMission::MaxValue() const {
    switch (Type) {
        case DailyMissionType::UpgradeWeaponCount:
            return UpgradeWeaponCount_Number;
        case DailyMissionType::UseWeaponCount:
            return UseWeaponCount_Number;
        case DailyMissionType::KillHostilesCount:
            return KillHostilesCount_KilledCount;
        case DailyMissionType::PlayMissionCount:
            return PlayMissionCount_Count;
        default:
            return 1;
    }
}

void DailyMission::Reflect(Fields& f) {
    f("Order", Order, Within(0, 1000));
    f("Type", Type);
    f("UnlockWeapon_WeaponType", UnlockWeapon_WeaponType);
    f("UpgradeWeaponCount_WeaponType", UpgradeWeaponCount_WeaponType);
    // Counts are positive: a count of 0 would divide the progress by zero.
    f("UpgradeWeaponCount_Number", UpgradeWeaponCount_Number, Within(1, 100'000));
    f("UnlockWeaponBuffSlot_EquipmentType", UnlockWeaponBuffSlot_EquipmentType);
    f("UseWeaponCount_WeaponType", UseWeaponCount_WeaponType);
    f("UseWeaponCount_Number", UseWeaponCount_Number, Within(1, 100'000));
    f("KillHostilesCount_KilledCount", KillHostilesCount_KilledCount, Within(1, 100'000));
    f("PlayMissionCount_Count", PlayMissionCount_Count, Within(1, 100'000));
    f("CompleteMissionNumberX_LevelNumber", CompleteMissionNumberX_LevelNumber, Within(1, 1000));
}

void DailyMissionDataRepository::Reflect(Fields& f) {
    f("TrainingMission", TrainingMission, Count(1, 50));
    f("RegularMissions", RegularMissions, Count(1, 50));
    f("FinalPrizeDrop", FinalPrizeDrop);
    // Order joins a profile record to its definition, so it must be unique within a list. The two
    // lists are checked separately and may reuse each other's orders.
    if (!f.Reading()) return;
    for (const auto* list : {&TrainingMission, &RegularMissions})
        for (size_t i = 0; i < list->size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if ((*list)[i].Order == (*list)[j].Order)
                    f.Fail("two missions of one list share the order " + std::to_string((*list)[i].Order));
}

std::string CalculateName(const DailyMission& m) {
    switch (m.Type) {
        case DailyMissionType::UnlockWeapon:
            return "بازکردن سلاح " + std::string(EquipmentName(m.UnlockWeapon_WeaponType));
        case DailyMissionType::UpgradeWeaponCount:
            return Fill(Fill("{0} را {1} بار ارتقا بده", "{0}", EquipmentName(m.UpgradeWeaponCount_WeaponType)), "{1}",
                        std::to_string(m.UpgradeWeaponCount_Number));
        case DailyMissionType::UnlockWeaponBuffSlot:
            return "بازکردن یک جایگاه ارتقاء برای سلاح " +
                   std::string(EquipmentName(m.UnlockWeaponBuffSlot_EquipmentType));
        case DailyMissionType::EquipBufforSupportCard:
            return "قرار دادن یک کارت ارتقاء یا پشتیبان در جایگاه";
        case DailyMissionType::UseWeaponCount:
            return Fill(Fill("استفاده از سلاح {0} به تعداد {1}", "{0}", WeaponName(m.UseWeaponCount_WeaponType)), "{1}",
                        std::to_string(m.UseWeaponCount_Number));
        case DailyMissionType::KillHostilesCount:
            return Fill("{0} دشمن را نابود کن", "{0}", std::to_string(m.KillHostilesCount_KilledCount));
        case DailyMissionType::PlayMissionCount:
            return Fill("{0} بار ماموریت انجام بده", "{0}", std::to_string(m.PlayMissionCount_Count));
        case DailyMissionType::CompleteMissionNumberX:
            return Fill("تمام کردن ماموریت شماره  {0} ", "{0}", std::to_string(m.CompleteMissionNumberX_LevelNumber));
        case DailyMissionType::Collect_a_DailyReward:
            return "یک جایزه روزانه دریافت کن";
    }
    // The switch has no default, so a type value without a case ends up here.
    return "ماموریت ناشناخته";
}

// Built on first use, so the constructor has subscribed the pop-up queue before a caller can
// report progress.
DailyMissionLogic& DailyMissionLogic::Instance() {
    static DailyMissionLogic instance;
    return instance;
}

DailyMissionLogic::DailyMissionLogic() {
    // The pop-up queue: "{all}/{claimed + 1}" for every completion.
    onMissionComplete.Add([this](int) {
        const Player* p = Player::CurrentPlayer;
        if (!p) return;
        int claimed = 0;
        // Each flag adds 0 or 1. With 8 missions, 2 of them claimed, the queued text is 8/3.
        for (const DailyMissionData& d : p->AllDailyMissions) claimed += d.hasRewarded;
        PopupQueue.push_back(std::to_string(p->AllDailyMissions.size()) + "/" + std::to_string(claimed + 1));
    });
}

// A missing profile counts as training.
bool DailyMissionLogic::Training() const {
    const Player* p = Player::CurrentPlayer;
    return !p || !p->isTrainingMissionDone;
}

// The list belongs to the repository; null when there is none. Changing isTrainingMissionDone
// changes which list this returns, so the profile's records must be rebuilt with it.
const std::vector<DailyMission>* DailyMissionLogic::CurrentList() const {
    const DailyMissionDataRepository* repo = Repository();
    if (!repo) return nullptr;
    return Training() ? &repo->TrainingMission : &repo->RegularMissions;
}

// Needs a current player, which RefreshData checks before calling. Clearing the records leaves the
// entries on show pointing at old ones until they are collected again.
void DailyMissionLogic::NewList() {
    Player* p = Player::CurrentPlayer;
    p->hasClaimedFinalDailyMissionPrize = false;
    p->AllDailyMissions.clear();
    if (const auto* list = CurrentList())
        for (const DailyMission& m : *list) p->AllDailyMissions.push_back(DailyMissionData{m.Order, 0.f, false});
}

void DailyMissionLogic::RefreshData() {
    Player* p = Player::CurrentPlayer;
    if (!p) return;
    // A new profile trains. Only while it has no list yet: a training list claimed during the
    // first run must not be read again as training once the regular records are in place.
    if (p->AllDailyMissions.empty()) {
        // Set before NewList, which picks its definitions by this flag.
        p->isTrainingMissionDone = !p->isFirstLaunch;
        NewList();
    } else {
        bool reset = false;
        if (p->isTrainingMissionDone) {
            // Calendar days are compared, not elapsed hours: from 23:50 to 00:10 the list is
            // renewed after twenty minutes, while from 00:10 to 23:50 of the same day it stays.
            reset = WallClock::Today() > WallClock::DateOf(p->LastExitTime);
        } else if (CalculateFinalPrizeProgress() == 100 && p->hasClaimedFinalDailyMissionPrize) {
            // Training does not end by date but when each of its missions and the final prize are
            // claimed. The flag changes before NewList so that the regular definitions are loaded.
            reset = true;
            p->isTrainingMissionDone = true;
        }
        if (reset) {
            Log::Info("REset Missionjs");
            NewList();
        }
    }
    // Stored only after the comparison above, which needs the previous time; set earlier, it would
    // hide the change of day.
    p->LastExitTime = WallClock::Now();
    Player::SavePlayer();
    // Comes last, because NewList may have replaced the records that the old entries point to.
    CurrentActiveDailyMissions = GetCurrentDailyMissions();
}

// Picks at most three missions: unclaimed ones from the lowest Order up, then claimed ones from
// the highest Order down to fill the gaps. With orders 1 to 5 and 1 to 3 claimed, the result is 4,
// 5, 3.
std::vector<DailyMissionDTO> DailyMissionLogic::GetCurrentDailyMissions() {
    std::vector<DailyMissionDTO> out;
    Player* p = Player::CurrentPlayer;
    const auto* list = CurrentList();
    // Remembers whose list was used, its size and its address, even when nothing is returned, so
    // that Count can tell whether the pointers still fit the profile.
    shownFor_ = p;
    shownCount_ = p ? p->AllDailyMissions.size() : 0;
    shownData_ = p ? p->AllDailyMissions.data() : nullptr;
    if (!p || !list) return out;
    std::vector<DailyMissionData*> open, claimed;
    for (DailyMissionData& d : p->AllDailyMissions) (d.hasRewarded ? claimed : open).push_back(&d);
    std::stable_sort(open.begin(), open.end(), [](auto* a, auto* b) { return a->Order < b->Order; });
    std::stable_sort(claimed.begin(), claimed.end(), [](auto* a, auto* b) { return a->Order > b->Order; });
    std::vector<DailyMissionData*> shown(open.begin(), open.begin() + std::min<size_t>(open.size(), 3));
    for (size_t i = 0; shown.size() < 3 && i < claimed.size(); ++i) shown.push_back(claimed[i]);
    for (DailyMissionData* d : shown) {
        auto def = std::find_if(list->begin(), list->end(), [&](const DailyMission& m) { return m.Order == d->Order; });
        // Such a record is left out without a substitute, so fewer than three may come back.
        if (def == list->end()) {
            Log::Warning("Daily mission {} has no definition", d->Order);
            continue;
        }
        out.push_back({d, &*def});
    }
    return out;
}

// Searches the missions last collected for show. The entries are copies, but their pointers still
// lead to the profile's records.
std::vector<DailyMissionDTO> DailyMissionLogic::hasThisMissionType(DailyMissionType type) {
    std::vector<DailyMissionDTO> out;
    for (const DailyMissionDTO& m : CurrentActiveDailyMissions)
        if (m.dailyMission->Type == type && m.dailyMissionData->Progress < 100.f) out.push_back(m);
    return out;
}

void DailyMissionLogic::ChangeMissionPercentage(DailyMissionData& data, const DailyMission& mission, int value) {
    // For a mission of 4 kills each kill adds 25, so the fourth takes 75 to 100.
    const float step = float(value) * 100.f / float(mission.MaxValue());
    const float next = data.Progress + step;
    bool completed = false;
    if (next < 0.f) {
        data.Progress = 0.f;
    } else if (next >= 100.f) {
        // Progress stops at 100 even when a step overshoots. A further step would announce the
        // completion again, which is why Count passes over finished missions.
        data.Progress = 100.f;
        completed = true;
    } else {
        data.Progress = next;
    }
    // The new progress is stored first, because the number handed to listeners is counted from the
    // records.
    if (completed) onMissionComplete.Raise(CalculateUnclamedMissionsCount());
    Player::SavePlayer();
}

// Gives one step to each matching mission on show; a mission outside that selection gains nothing.
// param carries an enum value or level number as an int, and types that have no case in the switch
// ignore it.
void DailyMissionLogic::Count(DailyMissionType type, int param) {
    const Player* p = Player::CurrentPlayer;
    if (!p) return;
    // The records on show point into the profile's list: a replaced profile or list is shown anew.
    if (p != shownFor_ || p->AllDailyMissions.data() != shownData_ || p->AllDailyMissions.size() != shownCount_)
        CurrentActiveDailyMissions = GetCurrentDailyMissions();
    // Weapon fire counts every shot: no lists are made here.
    for (const DailyMissionDTO& m : CurrentActiveDailyMissions) {
        const DailyMission& d = *m.dailyMission;
        if (d.Type != type || m.dailyMissionData->Progress >= 100.f) continue;
        bool match = true;
        switch (type) {
            case DailyMissionType::UnlockWeapon:
                match = int(d.UnlockWeapon_WeaponType) == param;
                break;
            case DailyMissionType::UpgradeWeaponCount:
                match = int(d.UpgradeWeaponCount_WeaponType) == param;
                break;
            case DailyMissionType::UnlockWeaponBuffSlot:
                match = int(d.UnlockWeaponBuffSlot_EquipmentType) == param;
                break;
            case DailyMissionType::UseWeaponCount:
                match = int(d.UseWeaponCount_WeaponType) == param;
                break;
            case DailyMissionType::CompleteMissionNumberX:
                match = d.CompleteMissionNumberX_LevelNumber == param;
                break;
            default:
                break;
        }
        if (!match) continue;
        Log::Debug("Do a Mission {}", CalculateName(d));
        // Completion listeners run inside this loop, so they must not rebuild
        // CurrentActiveDailyMissions.
        ChangeMissionPercentage(*m.dailyMissionData, d, 1);
    }
}

// Claims a finished mission on show. False when the order is not on show, not finished or already
// claimed.
bool DailyMissionLogic::CompleteMission(int order) {
    for (const DailyMissionDTO& m : CurrentActiveDailyMissions) {
        DailyMissionData& d = *m.dailyMissionData;
        if (d.Order != order || !d.isCompeleted() || d.hasRewarded) continue;
        Log::Info("Claim Mission Reward Order {}", order);
        d.hasRewarded = true;
        Player::SavePlayer();
        // This rebuilds the list the loop is walking, so neither m nor d may be used afterwards
        // and the method returns at once.
        RefreshData();
        return true;
    }
    return false;
}

std::optional<std::vector<ChestRewardCard>> DailyMissionLogic::ClaimFinalPrize() {
    Player* p = Player::CurrentPlayer;
    // No value means the claim was refused: missions are still unclaimed or the prize is already
    // taken.
    if (!p || CalculateFinalPrizeProgress() != 100 || p->hasClaimedFinalDailyMissionPrize) return std::nullopt;
    std::optional<std::vector<ChestRewardCard>> opened;
    {
        // The claim and the chest's cards land in one save.
        Player::SaveBatch batch;
        p->hasClaimedFinalDailyMissionPrize = true;
        Player::SavePlayer();
        Log::Info("Claim Final Reward");
        const auto* repo = Repository();
        const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
        if (const SupplyDropData* d = repo && drops ? drops->Find(repo->FinalPrizeDrop) : nullptr)
            opened = SupplyDrop(*d).GetSupplyDrop(0, 0, CardRarity::Common);
    }
    // Runs after the batch has closed. In training it finds the prize claimed, switches to the
    // regular list and clears the claim flag for it.
    RefreshData();
    // An accepted claim always returns a value: without a chest to open it is an empty vector,
    // which callers can tell from a refusal.
    return opened ? opened : std::optional<std::vector<ChestRewardCard>>(std::vector<ChestRewardCard>{});
}

int DailyMissionLogic::CalculateFinalPrizeProgress() const {
    const Player* p = Player::CurrentPlayer;
    if (!p || p->AllDailyMissions.empty()) return 0;
    int claimed = 0;
    for (const DailyMissionData& d : p->AllDailyMissions) claimed += d.hasRewarded;
    // Cut to a whole percent: 2 of 3 claimed gives 66. A fully claimed list gives exactly 100, the
    // value the claim and reset tests compare with.
    return int(float(claimed) / float(p->AllDailyMissions.size()) * 100.f);
}

// Looks at the whole profile list, not just the missions on show.
int DailyMissionLogic::CalculateUnclamedMissionsCount() const {
    const Player* p = Player::CurrentPlayer;
    int n = 0;
    if (p)
        for (const DailyMissionData& d : p->AllDailyMissions) n += d.isCompeleted() && !d.hasRewarded;
    return n;
}

std::string DailyMissionLogic::CalculateRemaingTime() const {
    // Time left until the day changes, when a regular list becomes due for renewal. At 21:30 that
    // is 150 minutes, shown as 2 hours and 30 minutes; leftover seconds are dropped.
    const engine::Ticks left = WallClock::Today() + WallClock::TicksPerDay - WallClock::Now();
    const int64_t minutes = left / (60 * WallClock::TicksPerSecond);
    return Fill(Fill("{0} ساعت و {1} دقیقه", "{0}", std::to_string(minutes / 60)), "{1}", std::to_string(minutes % 60));
}

void DailyMissionRunTimeGame::Start() {
    // Kept for OnEnd, which reports this number with a win.
    if (GameManager::Instance) levelNumber = GameManager::Instance->LevelNumber();
    // Each event source is optional; one that is absent simply reports nothing.
    if (EntityManager::Instance) EntityManager::Instance->onEnemyDie.Add(this, &DailyMissionRunTimeGame::OnEnemyDie);
    if (EquipmentManager::Instance)
        EquipmentManager::Instance->onWeaponFire.Add(this, &DailyMissionRunTimeGame::OnWeaponFire);
    if (BattleFlow::Current) BattleFlow::Current->OnEnd.Add(this, &DailyMissionRunTimeGame::OnEnd);
    subscribed_ = true;
}

void DailyMissionRunTimeGame::OnDestroy() {
    Unsubscribe();
}

void DailyMissionRunTimeGame::Unsubscribe() {
    // Makes a repeated call harmless. The sources are tested again below, since one may be gone
    // before this component.
    if (!subscribed_) return;
    subscribed_ = false;
    if (EntityManager::Instance) EntityManager::Instance->onEnemyDie.Remove(this, &DailyMissionRunTimeGame::OnEnemyDie);
    if (EquipmentManager::Instance)
        EquipmentManager::Instance->onWeaponFire.Remove(this, &DailyMissionRunTimeGame::OnWeaponFire);
    if (BattleFlow::Current) BattleFlow::Current->OnEnd.Remove(this, &DailyMissionRunTimeGame::OnEnd);
}

// The percentage the event carries is not needed: one death is one step.
void DailyMissionRunTimeGame::OnEnemyDie(int32_t) {
    DailyMissionLogic::Instance().Count(DailyMissionType::KillHostilesCount);
}

void DailyMissionRunTimeGame::OnWeaponFire(WeaponType type) {
    DailyMissionLogic::Instance().Count(DailyMissionType::UseWeaponCount, int(type));
}

void DailyMissionRunTimeGame::OnEnd(GameResult result) {
    if (result == GameResult::Win)
        DailyMissionLogic::Instance().Count(DailyMissionType::CompleteMissionNumberX, levelNumber);
}

DailyMissionRunTimeMenu::DailyMissionRunTimeMenu() {
    // The lambda has no owner to remove it by, so the token is kept for the destructor.
    rewardToken_ = DailyReward::Instance().onCollectReward.Add(
        [] { DailyMissionLogic::Instance().Count(DailyMissionType::Collect_a_DailyReward); });
}

DailyMissionRunTimeMenu::~DailyMissionRunTimeMenu() {
    DailyReward::Instance().onCollectReward.Remove(rewardToken_);
}

// The type travels as an int, and Count converts the mission's own type the same way before
// comparing.
void DailyMissionRunTimeMenu::OnWeaponUnlocked(EquipmentType t) {
    DailyMissionLogic::Instance().Count(DailyMissionType::UnlockWeapon, int(t));
}
void DailyMissionRunTimeMenu::OnWeaponUpgraded(EquipmentType t) {
    DailyMissionLogic::Instance().Count(DailyMissionType::UpgradeWeaponCount, int(t));
}
void DailyMissionRunTimeMenu::OnSlotUnlocked(EquipmentType t) {
    DailyMissionLogic::Instance().Count(DailyMissionType::UnlockWeaponBuffSlot, int(t));
}
// No card or slot is passed on, so any placement counts.
void DailyMissionRunTimeMenu::OnCardPlaced() {
    DailyMissionLogic::Instance().Count(DailyMissionType::EquipBufforSupportCard);
}
// Counts the start whatever the outcome; a win is reported separately by OnEnd.
void DailyMissionRunTimeMenu::OnMissionStarted() {
    DailyMissionLogic::Instance().Count(DailyMissionType::PlayMissionCount);
}

}  // namespace game
