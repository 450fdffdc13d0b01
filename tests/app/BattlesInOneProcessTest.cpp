// Battles played one after another in one process (the benchmarks, a test binary) are each the
// battle a run of its own plays: nothing an earlier battle left steers the next one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BattleSession.h"
#include "CommandLine.h"
#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/KilledEnemyData.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::Engine;
using engine::Time;

// What a battle came to, finer than its report: the order of the kills, where the living stand,
// and the next number of the random stream, which every draw of the battle has moved on.
struct Outcome {
    bool decided = false;
    int frames = 0;
    float seconds = 0.f;
    int objective = 0;
    std::vector<std::string> kills;
    std::vector<engine::Vec3> living;
    uint32_t nextRandom = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "{decided " << o.decided << ", frames " << o.frames << ", seconds " << o.seconds << ", objective "
              << o.objective << ", kills " << o.kills.size() << ", living " << o.living.size() << ", next random "
              << o.nextRandom << "}";
}

// One battle as the headless runner plays it (the pilot, seed 1), then the engine reset as the
// benchmarks reset it between battles.
Outcome Play(int level) {
    app::Options o;
    o.level = level;
    o.autoplay = true;
    o.seed = 1;
    o.quiet = true;
    app::BattleSession session;
    Outcome out;
    EXPECT_TRUE(session.Begin(o, std::string(OVERHAWK_SOURCE_DIR) + "/data")) << "level " << level;
    engine::EventSystem::layoutEveryFrame = false;
    engine::Screen::watched = false;
    while (!session.Decided() && Time::time < 300.0) {
        Engine::Step(1.f / 60.f);
        if (!session.AfterFrame()) break;
    }
    out.decided = session.Decided();
    out.frames = Time::frameCount;
    out.seconds = Time::time;
    if (const game::EntityManager* registry = game::EntityManager::Instance.Get()) {
        out.objective = registry->ObjectivePercentage();
        for (const game::KilledEnemyData& k : registry->KilledEnemies())
            out.kills.push_back(k.entityForceData ? k.entityForceData->ForceName() : "?");
        for (const auto* list : {&registry->Friends(), &registry->Enemies()})
            for (const auto& ref : *list)
                if (const game::Entity* e = ref.Get()) out.living.push_back(e->transform().Position());
    }
    out.nextRandom = engine::Random::NextUInt();
    Engine::Reset(0);
    engine::EventSystem::layoutEveryFrame = true;
    engine::Screen::watched = true;
    return out;
}

TEST(BattlesInOneProcess, AnEarlierBattleLeavesNothingThatChangesTheNext) {
    // Each level won opens the next in the profile; a profile carried over lost the arrival
    // loadout of the level after it (level 3 without its rockets) and kept the rewards.
    const Outcome three = Play(3);
    ASSERT_TRUE(three.decided);
    ASSERT_FALSE(three.kills.empty());
    EXPECT_EQ(Play(1), Play(1)) << "level 1 twice";
    EXPECT_EQ(Play(3), three) << "level 3 after level 1";
    const Outcome two = Play(2);
    EXPECT_TRUE(two.decided);
    EXPECT_EQ(Play(3), three) << "level 3 after level 2";
    EXPECT_EQ(Play(2), two) << "level 2 after level 3";
}

}  // namespace
