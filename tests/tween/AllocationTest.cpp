// Stepping running tweens must not touch the heap: the shared counter sees every heap allocation.

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/Tween.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

using AllocationTest = testing::TweenFixture;

TEST_F(AllocationTest, SteppingAndFinishingTweensAllocatesNothing) {
    float gauge = 0.f;
    int count = 0, callbacks = 0;
    for (int i = 0; i < 50; ++i) {
        Transform& t = Make();
        Tween::Move(t, {1, 2, 3}, 5.f).SetSpeedBased().OnUpdate([&callbacks] { ++callbacks; });
        Tween::LocalRotate(t, {0, 360, 0}, 2.f).SetRelative().SetLoops(-1, LoopType::Incremental);
        Tween::LookAt(t, {4, 0, 4}, 3.f).SetEase(Ease::InOutSine);
        Tween::PunchScale(t, Vec3(0.2f), 1.f, 5, 0.5f);
        Tween::To(
            t.gameObject(), [&gauge] { return gauge; }, [&gauge](float v) { gauge = v; }, 1.f, 0.5f);
        Tween::Int(0, 100, 0.5f, [&count](int v) { count = v; }).OnComplete([&callbacks] { ++callbacks; });
        Sequence s = Tween::Sequence();
        s.Append(Tween::Scale(t, 2.f, 0.25f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .Join(Tween::MoveY(t, 4.f, 0.5f))
            .SetLoops(3);
    }
    Frames(1);  // everything started
    if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting needs glibc without sanitizers";
    alloc_count::Arm();
    // The runner alone, at the last frame's clocks: 1 s of steps.
    for (int i = 0; i < 8; ++i) Tweens::Update();
    EXPECT_EQ(alloc_count::Disarm(), 0);
    EXPECT_GT(callbacks, 0);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(Tweens::ActiveCount(), 50 * 3);  // orbits, look-ats and looping sequences
}

}  // namespace
}  // namespace engine
