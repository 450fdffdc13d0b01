// An ordinary explosion, and the frame that pushes its bodies, allocate nothing once warm.

#include "damage_Fixture.h"
#include "support/AllocationCounter.h"

namespace game::damage_test {
namespace {

using alloc_count::Arm;
using alloc_count::Disarm;

TEST_F(DamageFixture, AnExplosionAndItsPushAllocateNothingOnceWarm) {
    if (!alloc_count::Available()) GTEST_SKIP() << "allocations cannot be counted in this build";
    // Apart, so that the frame's physics step has no contacts to allocate for.
    for (int i = 0; i < 6; ++i) Body(Enemy("unit", Vec3(1.5f * float(i) - 4.f, 0.f, 0.f), 1e9f)->gameObject());
    GameObject* struck = Enemy("struck", Vec3(0.f, 1.f, 0.f), 1e9f)->gameObject();
    auto frame = [&] {
        for (int i = 0; i < 3; ++i) {
            const DamageInfo info = DamageCalculator::PerformExplosion(&hydra, Blast(), struck, nullptr);
            EXPECT_EQ(info.DamagedEnemies.size(), 7u);
        }
    };
    for (int i = 0; i < 2; ++i) {  // warm: host, buffers, hook, the physics world
        frame();
        engine::Engine::Step(1.f / 60.f);
    }

    Arm();
    frame();
    const int explosions = Disarm();
    Arm();
    engine::Engine::Step(1.f / 60.f);
    const int push = Disarm();
    EXPECT_EQ(explosions, 0);
    EXPECT_EQ(push, 0);
}

}  // namespace
}  // namespace game::damage_test
