/*
 * Plays sequences frame by frame and checks when their children run, what ends them and which
 * later changes they refuse. The tests build a timeline with Append, Join, Insert and intervals,
 * step the engine in 1/8 s frames, then compare callback times, positions and durations. Building
 * has to come before the first frame, because a started sequence takes no further additions. Marks
 * pairs a callback's name with Time::time, so one comparison covers both order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Sequence.h"

namespace engine {
namespace {

using SequenceTest = testing::TweenFixture;
using Marks = std::vector<std::pair<std::string, float>>;

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceChildrenOnTheTimeline) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Marks marks;
    auto mark = [&](const char* name) { return [&marks, name] { marks.emplace_back(name, Time::time); }; };
    Sequence s = Tween::Sequence();
    s.Append(Tween::Move(a, {1, 0, 0}, 1.f).OnComplete(mark("A")))                            // 0 .. 1
        .Join(Tween::Scale(a, 2.f, 0.5f).OnComplete(mark("B")))                               // 0 .. 0.5
        .AppendInterval(1.f)                                                                  // 1 .. 2
        .Append(Tween::Move(b, {20, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete(mark("C")))  // 2 .. 3
        .Insert(0.f, Tween::Float(0.f, 1.f, 0.25f, nullptr).OnComplete(mark("D")))            // joins the start
        .AppendCallback(mark("E"))
        .OnComplete(mark("S"));
    EXPECT_FLOAT_EQ(s.Duration(), 3.f);

    Seconds(1.f);
    b.SetPosition({10, 0, 0});  // C has not started yet, so it will start from here
    Seconds(1.5f);
    // At 2.5 s C is halfway from 10 to 20, so 15. A start captured while building would have been
    // 0 and given 10.
    EXPECT_NEAR(b.Position().x, 15.f, 1e-4f);
    Seconds(1.f);
    // D comes first although it was inserted after A, B and C, since its place on the timeline
    // decides. At 3 s the child completes first, then the callback at its end, then the sequence.
    const Marks expected{{"D", 0.25f}, {"B", 0.5f}, {"A", 1.f}, {"C", 3.f}, {"E", 3.f}, {"S", 3.f}};
    EXPECT_EQ(marks, expected);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneChild) {
    Transform& t = Make();
    Marks marks;
    auto mark = [&](const char* name) { return [&marks, name] { marks.emplace_back(name, Time::time); }; };
    Sequence inner = Tween::Sequence();
    inner.Append(Tween::MoveY(t, 1.f, 0.5f)).Append(Tween::MoveY(t, 0.f, 0.5f)).OnComplete(mark("inner"));
    Sequence outer = Tween::Sequence();
    // The inner sequence fills 0 to 1 s with its two half-second moves, so the next child runs
    // from 1 to 2 s.
    outer.Append(inner).Append(Tween::Float(0.f, 1.f, 1.f, nullptr).OnComplete(mark("after")));
    Seconds(2.f);
    EXPECT_EQ(marks, (Marks{{"inner", 1.f}, {"after", 2.f}}));
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndIncrementalLoopsLetThemCarryOn) {
    for (LoopType type : {LoopType::Restart, LoopType::Incremental}) {
        SCOPED_TRACE(int(type));
        Engine::Reset(1);
        Transform& t = Make();
        int steps = 0;
        Sequence s = Tween::Sequence();
        s.Append(Tween::Move(t, {1, 0, 0}, 1.f).SetRelative().SetEase(Ease::Linear))
            .SetLoops(2, type)
            .OnStepComplete([&] { ++steps; });
        Seconds(1.5f);
        // Halfway through the second loop, Restart has rewound x to 0 and reached 0.5, while
        // Incremental went on from 1 to 1.5.
        EXPECT_NEAR(t.Position().x, type == LoopType::Restart ? 0.5f : 1.5f, 1e-5f);
        Seconds(0.5f);
        EXPECT_NEAR(t.Position().x, type == LoopType::Restart ? 1.f : 2.f, 1e-5f);
        // OnStepComplete runs between loops and not after the last one, so two loops give one
        // step.
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, KillingTheSequenceFromAChildCallbackStopsEverythingAfterIt) {
    Transform& t = Make();
    std::vector<std::string> log;
    Sequence s = Tween::Sequence();
    Tween child = Tween::Move(t, {1, 0, 0}, 0.25f);
    s.Append(child.OnComplete([&] {
         log.push_back("child");
         s.Kill();
     }))
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Tween::Move(t, {5, 0, 0}, 1.f))
        .OnComplete([&] { log.push_back("sequence"); });
    child.Kill();  // belongs to the sequence now: ignored
    EXPECT_TRUE(child.IsActive());
    Seconds(2.f);
    EXPECT_EQ(log, std::vector<std::string>{"child"});
    // The child wrote its end value of 1 before its callback ran, and the move to 5 never started.
    EXPECT_FLOAT_EQ(t.Position().x, 1.f);
    EXPECT_EQ(Tweens::NodeCount(), 0);
}

TEST_F(SequenceTest, OnlyUnstartedTweensCanJoinAndAStartedSequenceStaysAsBuilt) {
    Tween running = Tween::Float(0.f, 1.f, 1.f, nullptr);
    Sequence s = Tween::Sequence();
    s.AppendInterval(1.f);
    Frames(1);
    Log::BeginCapture();
    Sequence late = Tween::Sequence();
    late.Append(running);
    s.AppendInterval(5.f);
    const bool warned = Log::Contains("has not started") && Log::Contains("once it has started");
    Log::EndCapture();
    EXPECT_TRUE(warned);
    // Both refused calls leave the lengths alone: 0 s for the empty sequence, and 1 s rather than
    // 6 s for the started one. The rejected tween keeps running on its own.
    EXPECT_FLOAT_EQ(late.Duration(), 0.f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    EXPECT_TRUE(running.IsActive());
}

}  // namespace
}  // namespace engine
