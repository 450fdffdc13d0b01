#pragma once
// Daily missions: a new player first gets the training list; once all of it and its final prize
// are claimed, the regular list, renewed on the first refresh of every new UTC day. Up to three
// are on show; listeners in the main menu and in battle count progress; a completed mission is
// claimed once, and when every one is claimed the final prize (a free chest) is claimed once.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "engine/core/Component.h"
#include "features/SupplyDrop.h"
#include "profile/DailyMissionData.h"

namespace game {
class Player;
}

namespace game {

struct DailyMission {
    int32_t Order = 0;
    DailyMissionType Type = DailyMissionType::KillHostilesCount;
    EquipmentType UnlockWeapon_WeaponType = EquipmentType::Hydra;
    EquipmentType UpgradeWeaponCount_WeaponType = EquipmentType::Gun;
    int32_t UpgradeWeaponCount_Number = 1;
    EquipmentType UnlockWeaponBuffSlot_EquipmentType = EquipmentType::Gun;
    WeaponType UseWeaponCount_WeaponType = WeaponType::Gun;
    int32_t UseWeaponCount_Number = 1;
    int32_t KillHostilesCount_KilledCount = 1;
    int32_t PlayMissionCount_Count = 1;
    int32_t CompleteMissionNumberX_LevelNumber = 1;

    // The number of events that complete it.
    int MaxValue() const;
    void Reflect(Fields& f);
};

// Content (data/features/daily_missions.json).
class DailyMissionDataRepository : public DataAsset {
public:
    static constexpr std::string_view kAddress = "DailyMissions";
    std::vector<DailyMission> TrainingMission;
    std::vector<DailyMission> RegularMissions;
    std::string FinalPrizeDrop = "DailyMissionsFinalPrize";

    std::string_view ClassName() const override { return "DailyMissionDataRepository"; }
    void Reflect(Fields& f) override;
};

struct DailyMissionDTO {
    DailyMissionData* dailyMissionData = nullptr;
    const DailyMission* dailyMission = nullptr;
};

// The mission's title as the panel shows it.
std::string CalculateName(const DailyMission& mission);

class DailyMissionLogic {
public:
    static DailyMissionLogic& Instance();

    // Brings the list up to date: a new list for a new profile, a new UTC day (regular list) or
    // a claimed training list; then the missions on show.
    void RefreshData();
    std::vector<DailyMissionDTO> GetCurrentDailyMissions();
    std::vector<DailyMissionDTO> hasThisMissionType(DailyMissionType type);
    void ChangeMissionPercentage(DailyMissionData& data, const DailyMission& mission, int value);
    // Claims a completed mission once; false for an open, claimed or unknown one.
    bool CompleteMission(int order);
    // The final prize, only at 100 % and once; returns its chest's opening.
    std::optional<std::vector<ChestRewardCard>> ClaimFinalPrize();
    int CalculateFinalPrizeProgress() const;
    int CalculateUnclamedMissionsCount() const;
    std::string CalculateRemaingTime() const;
    bool Training() const;

    // One event of a kind: adds 1 to every matching mission on show below 100 %. `param` is
    // the weapon, equipment, weapon type or level number the kind matches on (ignored by the
    // kinds that match any).
    void Count(DailyMissionType type, int param = 0);

    std::vector<DailyMissionDTO> CurrentActiveDailyMissions;
    // The number of completed, unclaimed missions, raised on every completion.
    Event<int> onMissionComplete;
    std::deque<std::string> PopupQueue;

private:
    DailyMissionLogic();
    const std::vector<DailyMission>* CurrentList() const;
    void NewList();
    const Player* shownFor_ = nullptr;
    size_t shownCount_ = 0;
    const DailyMissionData* shownData_ = nullptr;
};

// The battle's listener (content names it "DailyMissionRunTime_Game"): enemy deaths, weapon
// fire, and a won level.
class DailyMissionRunTimeGame : public Component {
public:
    std::string_view ClassName() const override { return "DailyMissionRunTime_Game"; }
    void Start() override;
    void OnDestroy() override;
    void OnEnemyDie(int32_t objective);
    void OnWeaponFire(WeaponType type);
    void OnEnd(GameResult result);
    int levelNumber = 0;  // taken at start from the battle

private:
    void Unsubscribe();
    bool subscribed_ = false;
};

// The main menu's listener: the pages call these on their events; the daily reward's claim is
// counted through its own event.
class DailyMissionRunTimeMenu {
public:
    DailyMissionRunTimeMenu();
    ~DailyMissionRunTimeMenu();
    DailyMissionRunTimeMenu(const DailyMissionRunTimeMenu&) = delete;
    DailyMissionRunTimeMenu& operator=(const DailyMissionRunTimeMenu&) = delete;
    void OnWeaponUnlocked(EquipmentType type);
    void OnWeaponUpgraded(EquipmentType type);
    void OnSlotUnlocked(EquipmentType type);
    void OnCardPlaced();
    void OnMissionStarted();

private:
    engine::EventToken rewardToken_ = 0;
};

}  // namespace game
