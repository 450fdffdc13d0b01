// An ordinary explosion, and the frame that pushes its bodies, allocate nothing once warm.

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "damage_Fixture.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DAMAGE_TEST_NO_MALLOC_COUNT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DAMAGE_TEST_NO_MALLOC_COUNT 1
#endif

namespace {
std::atomic<bool> g_armed{false};
std::atomic<int> g_count{0};
}  // namespace

#if !defined(DAMAGE_TEST_NO_MALLOC_COUNT) && defined(__GLIBC__)
extern "C" void* __libc_malloc(std::size_t n);
// Weak, so that another counter in this executable wins; the probe below then skips the test.
extern "C" __attribute__((weak)) void* malloc(std::size_t n) {
    if (g_armed.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
#endif

namespace game::damage_test {
namespace {

void Arm() {
    g_count = 0;
    g_armed = true;
}
int Disarm() {
    g_armed = false;
    return g_count.load();
}
bool Counting() {
    void* (*volatile allocate)(std::size_t) = &std::malloc;
    Arm();
    void* p = allocate(24);
    const bool counted = Disarm() == 1;
    std::free(p);
    return counted;
}

TEST_F(DamageFixture, AnExplosionAndItsPushAllocateNothingOnceWarm) {
    if (!Counting()) GTEST_SKIP() << "allocations cannot be counted in this build";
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
