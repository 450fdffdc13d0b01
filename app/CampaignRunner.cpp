#include "CampaignRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "BattleSession.h"
#include "FlowRunner.h"
#include "HeadlessRunner.h"
#include "cards/DataRepository.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "features/DailyMission.h"
#include "features/DailyReward.h"
#include "features/SupplyDrop.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/ChestAnimation.h"
#include "screens/EquipmentRules.h"
#include "screens/MessagePanel.h"
#include "screens/MissionRules.h"
#include "screens/UIGoalManager.h"
#include "screens/WeaponPage.h"

namespace app {
namespace {

using engine::Time;
using game::EquipmentType;
using game::Player;
namespace R = game::EquipmentRules;
namespace M = game::MissionRules;

constexpr float kFrame = 1.f / 60.f;
constexpr int kLastLevel = 10;
constexpr int kMaxBattles = 100;           // a campaign that needs more is stuck
constexpr double kBattleSeconds = 1800.0;  // game time one trip through the front door may take

struct Totals {
    int battles = 0, won = 0, lost = 0, goalsClaimed = 0, finalRewards = 0, energyWaits = 0;
    int dropsOpened = 0, dropsBought = 0, dailyRewards = 0, dailyMissions = 0, days = 0;
    int64_t waitedSeconds = 0;
    int64_t cashEarned = 0;  // battle rewards, for what the player can expect of the next battles
};

constexpr int kBattlesPerDay = 3;     // the player comes back the next morning after this many
constexpr int kMorningHour = 8;       // UTC
constexpr int kBattlesToSaveFor = 4;  // a weapon this many battles' earnings away is saved for
constexpr EquipmentType kWeapons[] = {EquipmentType::Gun, EquipmentType::Hydra, EquipmentType::Hellfire};
constexpr EquipmentType kKinds[] = {EquipmentType::Gun,   EquipmentType::Hydra,         EquipmentType::Hellfire,
                                    EquipmentType::Drone, EquipmentType::Reinforcement, EquipmentType::SuperWeapon};

// The levels a weapon should have reached by the player's newest level: the gun keeps up with
// the levels, a second weapon follows at half the pace.
int FloorLevel(const Player& p, EquipmentType type) {
    const int newest = std::min(p.CurrentLevel, kLastLevel);
    return type == EquipmentType::Gun ? newest + 3 : newest / 2 + 1;
}

game::WeaponSlot* SlotOf(game::WeaponPage& page, EquipmentType type) {
    for (const auto& r : page.weaponSlots)
        if (game::WeaponSlot* s = r.Get(); s && s->equipmentType == type) return s;
    return nullptr;
}

// The home page's unlock and upgrade buttons, as the player presses them (the page counts the
// daily missions); the rules alone when the page is not there.
bool Unlock(Player& p, EquipmentType type) {
    game::WeaponPage* page = game::WeaponPage::Instance.Get();
    if (game::WeaponSlot* slot = page ? SlotOf(*page, type) : nullptr) {
        const int before = p.GetWeaponData(type)->Level;
        page->OnEquipButtonClick(*slot);
        return p.GetWeaponData(type)->Level > before;
    }
    return R::UnlockWeapon(p, type);
}

bool Upgrade(Player& p, EquipmentType type) {
    game::WeaponPage* page = game::WeaponPage::Instance.Get();
    if (game::WeaponSlot* slot = page ? SlotOf(*page, type) : nullptr) {
        const int before = p.GetWeaponData(type)->Level;
        page->OnUpgradeButtonClick(*slot);
        return p.GetWeaponData(type)->Level > before;
    }
    return R::UpgradeWeapon(p, type, game::CardSlotLayout::Standard().Of(type));
}

// The next locked weapon, or null.
game::WeaponData* NextLocked(Player& p) {
    for (EquipmentType t : kWeapons)
        if (game::WeaponData* w = p.GetWeaponData(t); w && w->Level <= 0) return w;
    return nullptr;
}

// Cash kept back for the next weapon when it is within a few battles' earnings, else nothing.
int Reserve(Player& p, const Totals& t) {
    game::WeaponData* next = NextLocked(p);
    if (!next) return 0;
    const int64_t perBattle = t.battles > 0 ? t.cashEarned / t.battles : 0;
    const int cost = next->GetEquipCost();
    return p.Cash + kBattlesToSaveFor * perBattle >= cost ? cost : 0;
}

// Weapons: the next one as soon as it is affordable, then each owned weapon up to its floor.
void KeepWeaponsUp(Player& p) {
    if (game::WeaponData* next = NextLocked(p); next && p.Cash >= next->GetEquipCost()) Unlock(p, next->type);
    for (EquipmentType type : kWeapons) {
        game::WeaponData* w = p.GetWeaponData(type);
        while (w && w->Level > 0 && w->Level < FloorLevel(p, type) && p.Cash >= w->GetUpgradeCost())
            if (!Upgrade(p, type)) break;
    }
}

// With the cash above what is kept for the next weapon: the cheapest upgrades.
void UpgradeWithTheRest(Player& p, const Totals& t) {
    for (;;) {
        game::WeaponData* cheapest = nullptr;
        for (EquipmentType type : kWeapons) {
            game::WeaponData* w = p.GetWeaponData(type);
            if (w && w->Level > 0 && (!cheapest || w->GetUpgradeCost() < cheapest->GetUpgradeCost())) cheapest = w;
        }
        if (!cheapest || p.Cash - cheapest->GetUpgradeCost() < Reserve(p, t)) break;
        if (!Upgrade(p, cheapest->type)) break;
    }
}

// Gold: the best drop it can afford, again and again (the dearer buttons give more and rarer
// cards for the gold). Every card is in the profile when the drop opens.
void OpenSupplyDrops(Player& p, Totals& t) {
    const auto* drops = engine::AssetDatabase::Get<game::SupplyDropsList>(game::SupplyDropsList::kAddress);
    if (!drops) return;
    for (;;) {
        const game::SupplyDropData* best = nullptr;
        bool second = false;
        int price = 0;
        for (const game::SupplyDropData& d : drops->Drops) {
            if (d.Btn1Price > 0 && d.Btn1Price <= p.Gold && d.Btn1Price > price)
                best = &d, second = false, price = d.Btn1Price;
            if (d.Btn2CardCount > 0 && d.Btn2Price > 0 && d.Btn2Price <= p.Gold && d.Btn2Price > price)
                best = &d, second = true, price = d.Btn2Price;
        }
        if (!best) return;
        game::SupplyDrop drop(*best);
        drop.OnShown();
        if (!(second ? drop.BuyWithButton2() : drop.BuyWithButton1())) return;
        ++t.dropsOpened;
        ++t.dropsBought;
    }
}

// The day's reward, the completed daily missions and, with all of them claimed, the final prize.
void ClaimDailies(Totals& t) {
    game::DailyReward& reward = game::DailyReward::Instance();
    std::optional<std::vector<game::ChestRewardCard>> chest;
    if (reward.CanClaim() && reward.ClaimReward(&chest)) {
        ++t.dailyRewards;
        if (chest) ++t.dropsOpened;
    }
    game::DailyMissionLogic& missions = game::DailyMissionLogic::Instance();
    missions.RefreshData();
    for (bool claimed = true; claimed;) {
        claimed = false;
        for (const game::DailyMissionDTO& m : missions.GetCurrentDailyMissions())
            if (m.dailyMissionData->isCompeleted() && !m.dailyMissionData->hasRewarded &&
                missions.CompleteMission(m.dailyMissionData->Order)) {
                ++t.dailyMissions;
                claimed = true;
                break;  // the list on show has changed
            }
    }
    if (missions.CalculateFinalPrizeProgress() == 100 && missions.ClaimFinalPrize()) ++t.dropsOpened;
    missions.RefreshData();  // a claimed training list makes way for the regular one
}

// Cards: slots for the cards it owns (with the cash above what is kept for the next weapon),
// then the cards into them. The weapons' cards go through their card page, the others through
// the same rules.
void EquipCards(Player& p, const Totals& t) {
    const game::CardSlotLayout& layout = game::CardSlotLayout::Standard();
    game::BuffPage* page = game::BuffPage::Instance.Get();
    if (!page)
        for (game::BuffPage* b : engine::FindObjectsOfType<game::BuffPage>(true)) page = b;
    if (page) page->Open();
    for (EquipmentType type : kKinds) {
        const auto slots = layout.Of(type);
        const bool onPage = page && type <= EquipmentType::Hellfire;
        if (onPage) page->ShowWeapon(type);
        R::PrioritizeUnlockingSlots(p, type, slots);
        R::ApplyVipState(p, type, layout);
        size_t waiting = R::Inventory(p, type).size();
        for (int id = 0; waiting > 0 && id < int(slots.size()); ++id) {
            // A slot is worth it while it costs no more than two of the gun's next upgrades.
            const int cost = slots[size_t(id)].UnlockCost;
            if (!R::CanUnlockSlot(p, type, id, slots) || cost > 2 * p.gunData.GetUpgradeCost() ||
                p.Cash - cost < Reserve(p, t))
                continue;
            bool opened = false;
            if (onPage) {
                for (const auto& r : page->cardSlots)
                    if (game::PlayerCardSlotUI* w = r.Get();
                        w && w->Id == id && w->state == game::CardSlotState::Purchasable) {
                        const int cash = p.Cash;
                        page->OnSlotPressed(*w);
                        opened = p.Cash < cash;
                    }
            } else {
                opened = R::UnlockTheSlot(p, type, id, slots);
            }
            if (opened) --waiting;
        }
        for (const game::CardData* c : R::Inventory(p, type)) {
            const std::string id = c->ID;
            if (onPage) {
                const size_t before = R::Inventory(p, type).size();
                if (!page->ShowPreview(id, true)) break;
                page->OnPreviewAction();
                if (R::Inventory(p, type).size() == before) break;
            } else if (R::EquipCard(p, id, layout) != R::EquipResult::Equipped) {
                break;
            }
        }
    }
    if (page) page->gameObject()->SetActive(false);
}

// What the player's presses left on screen is closed again: the chests' reveals are stepped to
// their summaries and collected (their cards were credited when they opened), the slot-opened
// messages closed.
void CloseMessages() {
    for (int i = 0; i < 1000; ++i) {
        game::ChestAnimation* chest = game::ChestAnimation::Instance.Get();
        if (!chest || chest->stage() == game::ChestAnimation::Stage::Idle) break;
        if (chest->stage() == game::ChestAnimation::Stage::Summary)
            chest->CollectButtonEvent();
        else
            chest->CardSummeryEvent();
    }
    for (game::MessagePanel* box : engine::FindObjectsOfType<game::MessagePanel>())
        if (box->gameObject()->activeInHierarchy()) box->Close();
}

// The goals it completed, and the free supply drop of a level whose ten goals are all claimed
// (the one the mission page's final reward opens).
void ClaimGoals(Player& p, Totals& t) {
    const auto* drops = engine::AssetDatabase::Get<game::SupplyDropsList>(game::SupplyDropsList::kAddress);
    const game::UIGoalManager* page = game::UIGoalManager::Instance.Get();
    const game::SupplyDropData* finalDrop =
        drops ? drops->Find(page ? page->FinalRewardDrop : game::UIGoalManager::kFinalRewardDrop) : nullptr;
    for (int level = 1; level <= int(p.Levels.size()); ++level) {
        for (int order = 1; order <= game::Level::GoalCount; ++order)
            if (M::ClaimGoal(p, level, order)) ++t.goalsClaimed;
        if (finalDrop && M::ClaimFinalReward(p, level, *finalDrop)) {
            ++t.dropsOpened;
            ++t.finalRewards;
        }
    }
}

// What a careful player does in the menu between battles.
void SpendAsACarefulPlayer(Player& p, Totals& t) {
    ClaimGoals(p, t);
    ClaimDailies(t);
    KeepWeaponsUp(p);
    OpenSupplyDrops(p, t);
    EquipCards(p, t);
    UpgradeWithTheRest(p, t);
    // What the presses completed is claimed the same visit.
    ClaimDailies(t);
    CloseMessages();
}

// After every few battles the player comes back the next morning (UTC), on the profile's clock.
void NextMorningEveryFewBattles(Player& p, Totals& t) {
    if (t.battles == 0 || t.battles % kBattlesPerDay != 0 || t.battles / kBattlesPerDay <= t.days) return;
    t.days = t.battles / kBattlesPerDay;
    using engine::WallClock;
    const engine::Ticks morning =
        WallClock::Today() + WallClock::TicksPerDay + kMorningHour * 3600 * WallClock::TicksPerSecond;
    const int64_t seconds = (morning - WallClock::Now()) / WallClock::TicksPerSecond;
    WallClock::SetOffsetSeconds(WallClock::OffsetSeconds() + seconds);
    p.UpdateEnergyTimer();
}

// Without energy the player comes back when one point has been regained.
void WaitForEnergy(Player& p, Totals& t) {
    if (p.Energy >= M::kEnergyPerMission) return;
    const int64_t wait = p.EnergyTimer > 0 ? p.EnergyTimer : p.RestoreDuration;
    engine::WallClock::SetOffsetSeconds(engine::WallClock::OffsetSeconds() + wait);
    p.UpdateEnergyTimer();
    ++t.energyWaits;
    t.waitedSeconds += wait;
}

std::string WeaponLevels(Player& p) {
    return fmt::format("[{},{},{}]", p.gunData.Level, p.hydraData.Level, p.hellFireData.Level);
}

int OwnedCards(Player& p) {
    int n = int(p.UnlockedCards.size());
    for (EquipmentType type : {EquipmentType::Gun, EquipmentType::Hydra, EquipmentType::Hellfire, EquipmentType::Drone,
                               EquipmentType::Reinforcement, EquipmentType::SuperWeapon})
        for (const game::Slot& s : p.GetEquipmentsData(type)->Slots) n += s.SelectedCard() ? 1 : 0;
    return n;
}

}  // namespace

// The campaign's simulated days run ahead of the real clock: a run on the same saves goes on
// from the moment the last one stopped, never back to before the profile's last claims.
constexpr std::string_view kClockKey = "CampaignClock";

void ResumeCampaignClock() {
    using engine::WallClock;
    int64_t stopped = 0;
    const std::string stored = engine::Preferences::GetString(kClockKey);
    if (std::from_chars(stored.data(), stored.data() + stored.size(), stopped).ec != std::errc{}) return;
    const int64_t now = (WallClock::Now() - WallClock::UnixEpoch) / WallClock::TicksPerSecond;
    if (stopped > now) WallClock::SetOffsetSeconds(WallClock::OffsetSeconds() + (stopped - now));
}

void SaveCampaignClock() {
    using engine::WallClock;
    engine::Preferences::SetString(
        kClockKey, std::to_string((WallClock::Now() - WallClock::UnixEpoch) / WallClock::TicksPerSecond));
    engine::Preferences::Save();
}

int RunHeadlessCampaign(const Options& o, const std::string& dataDir) {
    if (!PrepareContent(o, dataDir)) return 1;
    ResumeCampaignClock();
    Totals t;
    const auto wallStart = std::chrono::steady_clock::now();
    bool stuck = false;
    int lastCash = -1;  // after the last visit's spending: what the battle since paid is the difference
    for (;;) {
        // Each trip starts at the front door: the loading page reads the saved profile.
        FlowDriver flow;
        flow.Begin(o, true);
        const double until = Time::time + kBattleSeconds;
        bool between = false;
        while (flow.stage() != FlowDriver::Stage::Done && Time::time < until) {
            engine::Engine::Step(kFrame);
            Player* p = Player::CurrentPlayer;
            // In the menu, before the mission is pressed: done with the campaign, or spend and
            // make sure there is energy for the next mission.
            if (!between && p && flow.stage() == FlowDriver::Stage::Menu && flow.menuFrames >= 1) {
                between = true;
                if (lastCash >= 0) t.cashEarned += std::max(0, p->Cash - lastCash);
                SpendAsACarefulPlayer(*p, t);
                lastCash = p->Cash;
                if (p->CurrentLevel > kLastLevel || t.battles >= kMaxBattles) break;
                WaitForEnergy(*p, t);
            }
            if (!flow.AfterFrame()) {
                stuck = true;
                break;
            }
            // Once per battle, when its result is on screen.
            if (between && flow.BattleDecided() && flow.stage() == FlowDriver::Stage::Result) {
                ++t.battles;
                (flow.Result() == game::GameResult::Win ? t.won : t.lost) += 1;
                if (p) NextMorningEveryFewBattles(*p, t);
                PrintBattleReport(
                    flow.BattleLevel(), flow.Result(),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
                between = false;
            }
        }
        Player* p = Player::CurrentPlayer;
        if (stuck || !p || p->CurrentLevel > kLastLevel || t.battles >= kMaxBattles) break;
        if (flow.stage() != FlowDriver::Stage::Done) {
            std::fprintf(stderr, "overhawk: the campaign stopped before it was back in the main menu\n");
            stuck = true;
            break;
        }
    }
    Player* p = Player::CurrentPlayer;
    if (p) SpendAsACarefulPlayer(*p, t);
    SaveCampaignClock();
    const int levelsWon = p ? std::min(p->CurrentLevel - 1, kLastLevel) : 0;
    std::printf(
        "{\"campaign\":\"%s\",\"levels_won\":%d,\"battles\":%d,\"won\":%d,\"lost\":%d,\"gold\":%d,\"cash\":%d,"
        "\"energy\":%d,\"cards\":%d,\"weapon_levels\":%s,\"goals_claimed\":%d,\"final_rewards\":%d,"
        "\"energy_waits\":%d,"
        "\"waited_minutes\":%lld,\"days\":%d,\"supply_drops_opened\":%d,\"drops_bought\":%d,"
        "\"daily_rewards_claimed\":%d,\"daily_missions_claimed\":%d,\"cash_earned\":%lld}\n",
        levelsWon >= kLastLevel ? "finished" : "unfinished", levelsWon, t.battles, t.won, t.lost, p ? p->Gold : 0,
        p ? p->Cash : 0, p ? p->Energy : 0, p ? OwnedCards(*p) : 0, p ? WeaponLevels(*p).c_str() : "[]", t.goalsClaimed,
        t.finalRewards, t.energyWaits, static_cast<long long>(t.waitedSeconds / 60), t.days, t.dropsOpened,
        t.dropsBought, t.dailyRewards, t.dailyMissions, static_cast<long long>(t.cashEarned));
    std::fflush(stdout);
    engine::World::Get().BroadcastApplicationQuit();
    FinishSyncs(o);
    return stuck || levelsWon < kLastLevel ? 1 : 0;
}

}  // namespace app
