#include "CampaignRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "BattleSession.h"
#include "FlowRunner.h"
#include "HeadlessRunner.h"
#include "cards/DataRepository.h"
#include "engine/core/Core.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "profile/Player.h"
#include "screens/EquipmentRules.h"
#include "screens/MissionRules.h"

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
    int battles = 0, won = 0, lost = 0, goalsClaimed = 0, energyWaits = 0;
    int64_t waitedSeconds = 0;
};

// What a careful player does in the menu between battles.
void SpendAsACarefulPlayer(Player& p, Totals& t) {
    for (int level = 1; level <= int(p.Levels.size()); ++level)
        for (int order = 1; order <= game::Level::GoalCount; ++order)
            if (M::ClaimGoal(p, level, order)) ++t.goalsClaimed;

    const game::CardSlotLayout& layout = game::CardSlotLayout::Standard();
    // A new weapon first, then the cheapest upgrade, as long as the cash lasts.
    R::UnlockWeapon(p, EquipmentType::Hydra);
    R::UnlockWeapon(p, EquipmentType::Hellfire);
    for (;;) {
        game::WeaponData* cheapest = nullptr;
        for (int i = 0; i < 3; ++i) {
            game::WeaponData* w = p.GetWeaponByIndex(i);
            if (w && w->Level > 0 && (!cheapest || w->GetUpgradeCost() < cheapest->GetUpgradeCost())) cheapest = w;
        }
        if (!cheapest || p.Cash < cheapest->GetUpgradeCost()) break;
        if (!R::UpgradeWeapon(p, cheapest->type, layout.Of(cheapest->type))) break;
    }
    // Slots for the cards it owns, then the cards into them.
    for (EquipmentType type : {EquipmentType::Gun, EquipmentType::Hydra, EquipmentType::Hellfire, EquipmentType::Drone,
                               EquipmentType::Reinforcement, EquipmentType::SuperWeapon}) {
        const auto slots = layout.Of(type);
        R::PrioritizeUnlockingSlots(p, type, slots);
        R::ApplyVipState(p, type, layout);
        size_t waiting = R::Inventory(p, type).size();
        for (int id = 0; waiting > 0 && id < int(slots.size()); ++id)
            if (R::CanUnlockSlot(p, type, id, slots) && R::UnlockTheSlot(p, type, id, slots)) --waiting;
        for (const game::CardData* c : R::Inventory(p, type)) {
            const std::string id = c->ID;
            if (R::EquipCard(p, id, layout) != R::EquipResult::Equipped) break;
        }
    }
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

int RunHeadlessCampaign(const Options& o, const std::string& dataDir) {
    if (!PrepareContent(o, dataDir)) return 1;
    Totals t;
    const auto wallStart = std::chrono::steady_clock::now();
    bool stuck = false;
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
                SpendAsACarefulPlayer(*p, t);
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
    const int levelsWon = p ? std::min(p->CurrentLevel - 1, kLastLevel) : 0;
    std::printf(
        "{\"campaign\":\"%s\",\"levels_won\":%d,\"battles\":%d,\"won\":%d,\"lost\":%d,\"gold\":%d,\"cash\":%d,"
        "\"energy\":%d,\"cards\":%d,\"weapon_levels\":%s,\"goals_claimed\":%d,\"energy_waits\":%d,"
        "\"waited_minutes\":%lld}\n",
        levelsWon >= kLastLevel ? "finished" : "unfinished", levelsWon, t.battles, t.won, t.lost, p ? p->Gold : 0,
        p ? p->Cash : 0, p ? p->Energy : 0, p ? OwnedCards(*p) : 0, p ? WeaponLevels(*p).c_str() : "[]", t.goalsClaimed,
        t.energyWaits, static_cast<long long>(t.waitedSeconds / 60));
    std::fflush(stdout);
    engine::World::Get().BroadcastApplicationQuit();
    FinishSyncs(o);
    return stuck || levelsWon < kLastLevel ? 1 : 0;
}

}  // namespace app
