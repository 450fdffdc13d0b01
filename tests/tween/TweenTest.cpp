/*
 * Drives single tweens through whole engine frames and checks their values, durations, callbacks
 * and lifetime. A test makes a tween, configures it through chained setters before the first
 * frame, steps time, then looks at the animated object and the handle. Start values and
 * speed-based durations are only fixed when a tween starts, so several tests move the target
 * before or after that moment. The later tests cover the ways a tween ends early: kills by handle,
 * id or target, destroyed objects, and an engine reset. Tests that loop over cases reset the
 * engine for each one but do not install the runner again, as it stays in place across a reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

using TweenTest = testing::TweenFixture;

TEST_F(TweenTest, TimedMoveRunsTheDefaultEaseAndEndsOnceItsDurationHasPassed) {
    Transform& t = Make();
    int done = 0;
    Tween move = Tween::Move(t, {4, 0, 0}, 1.f).OnComplete([&] { ++done; });
    Frames(4);
    EXPECT_NEAR(t.Position().x, 3.f, 1e-5f);  // OutQuad(0.5) = 0.75
    Frames(3);
    EXPECT_EQ(done, 0);
    // Seven frames make 0.875 s, one frame short of the end. The eighth reaches exactly 1 s and
    // completes the tween.
    EXPECT_TRUE(move.IsPlaying());
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(t.Position().x, 4.f);
    EXPECT_FALSE(move.IsActive());
    // Further frames must not run OnComplete a second time.
    Frames(2);
    EXPECT_EQ(done, 1);
}

// Like Invoke and Wait: made at time T, a tween of d seconds completes in the first frame at
// or past T + d, whether it was made in Update or in another tween's callback.
TEST_F(TweenTest, ATweenMadeDuringAFrameStartsInTheNextOne) {
    struct Starter : Component {
        std::vector<float>* done = nullptr;
        void Update() override {
            // Acts in one frame only, at 4 * 0.125 = 0.5 s, so a single tween is made.
            if (Time::frameCount != 4) return;
            // The pointer is copied into the lambda, and again into the inner one, so neither
            // callback has to reach back through the component.
            Tween::Move(transform(), {1, 0, 0}, 1.f).OnComplete([d = done] {
                d->push_back(Time::time);
                Tween::Float(0.f, 1.f, 0.25f, nullptr).OnComplete([d] { d->push_back(Time::time); });
            });
        }
    };
    std::vector<float> done;
    GameObject::Create("Starter")->AddComponent<Starter>()->done = &done;
    Seconds(2.f);
    // Made at 0.5 s, the move ends at 1.5 s. The float made in its callback ends 0.25 s later,
    // with no extra frame lost between them. Comparing floats exactly works because multiples of
    // 1/8 have no rounding error.
    EXPECT_EQ(done, (std::vector<float>{1.5f, 1.75f}));
}

// One speed-based tween and the duration it should work out. The builder passes a speed where a
// timed tween takes seconds; the test then calls SetSpeedBased on the result.
struct SpeedCase {
    const char* what;
    std::function<Tween(Transform&)> make;
    float seconds;
};

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOrAngleOverSpeed) {
    const SpeedCase cases[] = {
        {"move 10 units at 5/s",
         [](Transform& t) {
             return Tween::Move(t, {0, 0, 10}, 5.f);
         },
         2.f},
        {"climb 6 units at 4/s", [](Transform& t) { return Tween::MoveY(t, -6.f, 4.f); }, 1.5f},
        {"look at a point 90 degrees off at 45/s",
         [](Transform& t) {
             // The looker starts at the origin facing +Z, so a point on +X is 90 degrees away: 90
             // / 45 = 2 s.
             return Tween::LookAt(t, {10, 0, 0}, 45.f);
         },
         2.f},
        {"face ahead with 30 degrees of yaw at 60/s",
         [](Transform& t) {
             // The direction is already straight ahead, so only the extra 30 degrees of yaw are
             // left to turn: 30 / 60 = 0.5 s.
             return Tween::RotateToFace(t, {0, 0, 1}, 30.f, 60.f);
         },
         0.5f},
        {"local pitch to -45 at 10/s",
         [](Transform& t) {
             return Tween::LocalRotate(t, {-45, 0, 0}, 10.f);
         },
         4.5f},
        {"nothing to do",
         [](Transform& t) {
             // The target is already there. Zero distance gives zero duration, and the tween must
             // finish in its first frame instead of dividing its way into a bad value or hanging.
             return Tween::Move(t, {0, 0, 0}, 5.f);
         },
         0.f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset(1);
        Transform& t = Make();
        Tween tw = c.make(t).SetSpeedBased().SetEase(Ease::Linear);
        EXPECT_EQ(tw.Duration(), 0.f);  // unknown until it starts
        // The first frame starts the tween, which measures the distance or angle and sets the
        // duration.
        Frames(1);
        if (c.seconds == 0.f) {
            EXPECT_FALSE(tw.IsActive());
            continue;
        }
        EXPECT_NEAR(tw.Duration(), c.seconds, 1e-3f);
        // With the frame already played, this stops one frame short of the end: for 2 s, 1 + 14 =
        // 15 of 16 frames. The two frames after it go one past the end, which leaves room for
        // rounding in a measured angle.
        Seconds(c.seconds - 2 * kDt);
        EXPECT_TRUE(tw.IsActive());
        Frames(2);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenTest, SpeedBasedDurationIsFixedAtStartEvenIfTheTargetIsMovedAway) {
    Transform& t = Make();
    Tween move = Tween::Move(t, {0, 0, 10}, 5.f).SetSpeedBased().SetEase(Ease::Linear);
    Seconds(1.f);
    EXPECT_NEAR(t.Position().z, 5.f, 1e-4f);
    // Moving the target mid-flight changes neither the duration nor the path. The tween overwrites
    // this position on its next step and still lands on 10 at 2 s.
    t.SetPosition({0, 0, 100});
    Seconds(0.875f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FLOAT_EQ(move.Duration(), 2.f);
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FLOAT_EQ(t.Position().z, 10.f);
}

TEST_F(TweenTest, RotationsEndFacingTheirTarget) {
    Transform& looker = Make("Looker", {0, 0, 0});
    Transform& facer = Make("Facer");
    // The point lies 45 degrees up, but with yawOnly the height is ignored and the looker ends
    // level, facing +X.
    Tween::LookAt(looker, {5, 5, 0}, 1.f, /*yawOnly=*/true);
    // Facing +X is a yaw of 90 degrees; the offset of -90 brings it back to +Z.
    Tween::RotateToFace(facer, {1, 0, 0}, -90.f, 1.f);
    Seconds(1.f);
    EXPECT_NEAR(glm::distance(looker.Forward(), Vec3(1, 0, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(facer.Forward(), Vec3(0, 0, 1)), 0.f, 1e-4f);
}

TEST_F(TweenTest, MoveYChangesOnlyHeightAndCapturesItsStartAfterTheDelay) {
    Transform& t = Make("Heli", {3, 5, 7});
    Tween::MoveY(t, 20.f, 1.f).SetRelative().SetDelay(1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    t.SetPosition({3, 10, 7});  // moved during the delay: the climb starts from here
    Seconds(1.f);
    // Only x and z change here. The tween must keep them while it writes y, so they show up again
    // in the final position.
    t.SetPosition({-1, t.Position().y, 2});
    // At 1.5 s the climb is half done: 10 + 20 / 2 = 20. It ends at 10 + 20 = 30.
    EXPECT_NEAR(t.Position().y, 20.f, 1e-4f);
    Seconds(0.5f);
    EXPECT_EQ(t.Position(), Vec3(-1, 30, 2));
}

TEST_F(TweenTest, IncrementalOrbitTurnsAFullCirclePerLoopWithoutEnd) {
    Transform& pivot = Make("Pivot");
    // A relative turn of 360 degrees at 90 per second makes each loop 4 s long. The turn has to be
    // relative, since as a plain target 360 degrees is the same orientation as the start.
    Tween orbit = Tween::LocalRotate(pivot, {0, 360, 0}, 90.f)
                      .SetRelative()
                      .SetSpeedBased()
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Incremental);
    float turned = 0.f, lastYaw = pivot.LocalEulerAngles().y;
    for (int i = 0; i < 80; ++i) {
        Engine::Step(kDt);
        const float yaw = pivot.LocalEulerAngles().y;
        // Yaw wraps at a full circle, so the step is taken as the shortest signed angle. At 11.25
        // degrees a frame it stays far below the 180 where that would be ambiguous.
        const float step = math::DeltaAngle(lastYaw, yaw);
        // A stall or a jump back where one loop meets the next would show here as a step of zero
        // or less.
        ASSERT_GT(step, 0.f) << "frame " << i;
        turned += step;
        lastYaw = yaw;
    }
    EXPECT_NEAR(turned, 900.f, 0.05f);  // 10 s at 90 degrees per second
    EXPECT_FLOAT_EQ(orbit.Duration(), 4.f);
    // 10 s hold two whole loops of 4 s and half of the third.
    EXPECT_EQ(orbit.CompletedLoops(), 2);
    EXPECT_TRUE(orbit.IsPlaying());
}

// Expected x for one loop type: a quarter into the second loop, and after all three loops.
struct LoopCase {
    LoopType type;
    float at1_25;
    float atEnd;
};

TEST_F(TweenTest, LoopTypesReplayReverseOrContinue) {
    // At 1.25 s Restart has begun again from 0, Yoyo is on its way back (1 - 0.25), and
    // Incremental adds to the first loop (1 + 0.25). Yoyo ends on 1 because its third loop runs
    // forward again.
    const LoopCase cases[] = {
        {LoopType::Restart, 0.25f, 1.f},
        {LoopType::Yoyo, 0.75f, 1.f},
        {LoopType::Incremental, 1.25f, 3.f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        Engine::Reset(1);
        Transform& t = Make();
        int steps = 0, done = 0;
        Tween::Move(t, {1, 0, 0}, 1.f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++done; });
        Seconds(1.25f);
        EXPECT_NEAR(t.Position().x, c.at1_25, 1e-5f);
        Seconds(2.f);
        EXPECT_NEAR(t.Position().x, c.atEnd, 1e-5f);
        // Three loops have two boundaries between them; the end of the last loop is reported by
        // OnComplete alone.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, KillByOwnerTargetOrKeyStopsOnlyThoseTweensAndRunsNoCallbacks) {
    GameObject* unit = GameObject::Create("Unit");
    Transform& a = Make("A");
    Transform& b = Make("B");
    std::vector<std::string> completed;
    auto mark = [&](const char* name) { return [&completed, name] { completed.push_back(name); }; };
    Tween::Move(a, {1, 0, 0}, 1.f).SetId(unit).OnComplete(mark("owned move"));
    Tween::Scale(b, 2.f, 1.f).SetId(unit).OnComplete(mark("owned scale"));
    Tween::Move(b, {5, 0, 0}, 1.f).SetId("other").OnComplete(mark("other"));
    Tween::Float(0.f, 1.f, 1.f, nullptr).SetId(7).OnComplete(mark("seven"));
    Tween::ScaleY(a, 3.f, 1.f).OnComplete(mark("on a"));
    Frames(2);

    // An id reaches tweens on different targets: the move on A and the scale on B. The other move
    // on B has its own id and carries on.
    EXPECT_EQ(Tweens::Kill(unit), 2);
    EXPECT_FALSE(Tweens::IsTweening(unit));
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(Tweens::Kill(a), 1);  // by target: the ScaleY on A
    EXPECT_TRUE(Tweens::IsTweening("other"));
    const Vec3 aWas = a.Position();
    // Long enough for the killed tweens to have finished, so a missed kill would show up in the
    // position or in the completed list.
    Seconds(1.f);
    EXPECT_EQ(a.Position(), aWas);
    EXPECT_EQ(completed, std::vector<std::string>{"other"});
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AKillByObjectFollowsIdsThatChangeAndTweensThatJoinOrLeaveASequence) {
    GameObject* unit = GameObject::Create("Unit");
    GameObject* other = GameObject::Create("Other");
    Transform& a = Make("A");
    Tween moved = Tween::Move(a, {1, 0, 0}, 1.f).SetId(unit);
    moved.SetId(other);  // the id moved on: the unit no longer owns it
    EXPECT_FALSE(Tweens::IsTweening(unit));
    EXPECT_TRUE(Tweens::IsTweening(other));
    EXPECT_TRUE(Tweens::IsTweening(a)) << "still found by its target";

    Tween inner = Tween::Scale(a, 2.f, 1.f).SetId(unit);
    Sequence seq = Tween::Sequence();
    seq.SetId("seq");
    // From here the sequence owns the scale, so the unit's id on it no longer finds anything to
    // kill. It ends together with the sequence.
    seq.Append(inner);
    EXPECT_EQ(Tweens::Kill(unit), 0) << "a tween inside a sequence is not killed on its own";
    EXPECT_EQ(Tweens::Kill(other), 1);
    EXPECT_FALSE(Tweens::IsTweening(other));
    Frames(1);
    EXPECT_EQ(Tweens::Kill("seq"), 1);
    Frames(1);
    // Slots are reused by new tweens: a kill by the old owners finds none of them.
    Tween::Move(Make("B"), {1, 0, 0}, 1.f);
    Tween::Float(0.f, 1.f, 1.f, nullptr).SetId(7);
    EXPECT_EQ(Tweens::Kill(unit), 0);
    EXPECT_EQ(Tweens::Kill(a), 0);
    // Only the two new tweens are left, which also shows that the scale went away with its
    // sequence.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    Transform& t = Make();
    int done = 0;
    Tween finite = Tween::Move(t, {2, 0, 0}, 1.f).SetLoops(3).OnComplete([&] { ++done; });
    Tween endless = Tween::Float(0.f, 10.f, 1.f, nullptr).SetLoops(-1).OnComplete([&] { ++done; });
    Frames(2);
    finite.Complete();
    // An endless tween has no last loop to jump to, yet completing it still ends it and runs
    // OnComplete.
    endless.Kill(true);
    EXPECT_EQ(done, 2);
    // Without a loop type the loops do not add up: the end is 2, not 3 * 2 = 6.
    EXPECT_FLOAT_EQ(t.Position().x, 2.f);
    EXPECT_FALSE(finite.IsActive());
    EXPECT_FALSE(endless.IsActive());
}

// One way for a tween to lose the object it depends on.
struct DeathCase {
    const char* what;
    // Builds a tween whose callbacks count into `calls`; returns the object to destroy.
    std::function<Object*(Tween&, int& calls)> build;
};

TEST_F(TweenTest, DestroyedTargetOrOwnerEndsTheTweenQuietly) {
    struct Gauge : Component {
        float value = 0.f;
    };
    const DeathCase cases[] = {
        {"running move",
         [](Tween& h, int& calls) {
             Transform& t = Make();
             h = Tween::Move(t, {1, 0, 0}, 2.f).OnUpdate([&calls] { ++calls; }).OnComplete([&calls] { ++calls; });
             return t.gameObject();
         }},
        {"move still in its delay",
         [](Tween& h, int& calls) {
             Transform& t = Make();
             h = Tween::Move(t, {1, 0, 0}, 1.f).SetDelay(5.f).OnComplete([&calls] { ++calls; });
             return t.gameObject();
         }},
        {"setter writing into its owner",
         [](Tween& h, int& calls) {
             Gauge* g = GameObject::Create("Gauge")->AddComponent<Gauge>();
             // The getter and setter hold a raw pointer to the component, so the tween must stop
             // calling them once that component is destroyed. Passing it as the owner is what ties
             // the two lifetimes together.
             h = Tween::To(
                 g, [g] { return g->value; },
                 [g, &calls](float v) {
                     g->value = v;
                     ++calls;
                 },
                 1.f, 2.f);
             return static_cast<Object*>(g);
         }},
        {"free value owned by a component",
         [](Tween& h, int& calls) {
             Gauge* g = GameObject::Create("Gauge")->AddComponent<Gauge>();
             // Float takes no owner, so SetId alone links this tween to the component its setter
             // writes to.
             h = Tween::Float(0.f, 1.f, 2.f, [g, &calls](float v) {
                     g->value = v;
                     ++calls;
                 }).SetId(g);
             return g->gameObject();  // destroying the object takes the component too
         }},
        {"sequence whose later child lost its target",
         [](Tween& h, int& calls) {
             Transform& t = Make();
             Sequence s = Tween::Sequence();
             // The first child has no target and is still running when the object dies. Losing the
             // target of a child that has not started must end the whole sequence, with neither
             // the callback nor OnComplete run.
             s.Append(Tween::Float(0.f, 1.f, 1.f, nullptr))
                 .Append(Tween::Move(t, {1, 0, 0}, 1.f))
                 .AppendCallback([&calls] { ++calls; })
                 .OnComplete([&calls] { ++calls; });
             h = s;
             return t.gameObject();
         }},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset(1);
        Tween h;
        int calls = 0;
        Object* victim = c.build(h, calls);
        // 0.25 s in, the running cases have started, while the delayed move and the sequence's
        // second child are still waiting.
        Frames(2);
        Destroy(victim);
        Frames(1);  // destroyed at the end of this frame
        // Counted only after the frame that destroys the object, because a callback may still run
        // earlier in that frame.
        const int before = calls;
        // 5 s more take the clock past the 5 s delay and past the end of the 2 s tweens, so a
        // survivor would have had its chance to call back.
        Frames(40);
        EXPECT_EQ(calls, before);
        EXPECT_FALSE(h.IsActive());
        // No node may stay behind either, including those of a sequence's children.
        EXPECT_EQ(Tweens::NodeCount(), 0);
    }
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C");
    Tween::Move(a, {1, 0, 0}, 1.f).SetEase(Ease::Linear);
    Tween::Move(b, {1, 0, 0}, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Sequence panel = Tween::Sequence();
    // SetUpdate is called on the sequence, not on the scale inside it; the child follows the clock
    // of its sequence.
    panel.Append(Tween::Scale(c, 0.f, 1.f).SetEase(Ease::Linear)).SetUpdate(true);
    Frames(2);
    Time::timeScale = 0.f;
    Frames(4);
    // A keeps the 0.25 s it had before the freeze. B and the panel also count the four frozen
    // frames, 0.25 + 0.5 = 0.75 s, so the scale going from 1 to 0 stands at 0.25.
    EXPECT_NEAR(a.Position().x, 0.25f, 1e-5f);
    EXPECT_NEAR(b.Position().x, 0.75f, 1e-5f);
    EXPECT_NEAR(c.LocalScale().x, 0.25f, 1e-5f);
    Time::timeScale = 1.f;
    Frames(2);
    EXPECT_NEAR(a.Position().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(b.Position().x, 1.f);
    EXPECT_FALSE(panel.IsActive());
}

TEST_F(TweenTest, CallbacksRunUpdateBeforeCompleteChildrenBeforeSequenceInCreationOrder) {
    std::vector<std::string> log;
    auto mark = [&](const char* name) { return [&log, name] { log.push_back(name); }; };
    Transform& t = Make();
    Tween::Float(0.f, 1.f, 0.25f, nullptr).OnUpdate(mark("A update")).OnComplete(mark("A complete"));
    Tween::Move(t, {1, 0, 0}, 0.25f).OnComplete(mark("B complete"));
    Sequence s = Tween::Sequence();
    s.Append(Tween::Scale(t, 2.f, 0.25f).OnComplete(mark("C complete")))
        .AppendCallback(mark("callback"))
        .OnComplete(mark("S complete"));
    // The tweens last two frames. The third frame shows that nothing is logged after the end.
    Frames(3);
    const std::vector<std::string> expected{"A update",   "A update", "A complete", "B complete",
                                            "C complete", "callback", "S complete"};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenTest, KillingOrRebuildingFromInsideCallbacksIsSafe) {
    Transform& t = Make();
    int updates = 0, completes = 0;
    // Declared before the tween is made, because the callback captures the handle by reference and
    // reads it when it runs.
    Tween self;
    self = Tween::Float(0.f, 1.f, 1.f, nullptr).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    self.OnComplete([&] { ++completes; });

    // A chain: each leg starts the next from its OnComplete, replacing the stored handle.
    Tween leg;
    int legs = 0;
    std::function<void()> next = [&] {
        // The count goes up before the test, so three legs are made and the fourth call only stops
        // the chain: legs ends at 4.
        if (++legs > 3) return;
        leg = Tween::Move(t, {float(legs), 0, 0}, 0.25f).OnComplete([&] { next(); });
    };
    next();

    Tween replacer = Tween::Float(0.f, 1.f, 0.125f, nullptr);
    replacer.OnComplete([&] {
        // The callback swaps itself out while it is running. The new one must not run for this
        // completion, so completes stays 0.
        replacer.OnComplete([&] { ++completes; });  // replaces the running callback
        Tweens::KillAll();
    });

    // One frame runs the self-killing update and completes the 0.125 s replacer, whose callback
    // then kills everything, the first leg included.
    Frames(1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(replacer.IsActive());
    EXPECT_EQ(completes, 0);
    // KillAll took the first leg too; start the chain again and let it run.
    legs = 0;
    next();
    // Three legs of 0.25 s need six frames; the rest show that the chain has really ended at x =
    // 3.
    Frames(12);
    EXPECT_EQ(legs, 4);
    EXPECT_FLOAT_EQ(t.Position().x, 3.f);
    EXPECT_FALSE(leg.IsActive());
}

TEST_F(TweenTest, StoredHandlesNeverReachATweenThatReusedTheSlot) {
    Tween old = Tween::Float(0.f, 1.f, 0.125f, nullptr);
    Frames(1);
    ASSERT_FALSE(old.IsActive());
    int done = 0;
    Tween fresh = Tween::Float(0.f, 1.f, 0.5f, nullptr).OnComplete([&] { ++done; });
    // The old handle is dead, so these calls must do nothing. If they reached the new tween it
    // would be killed, delayed by 10 s or given the callback that adds 100.
    old.Kill();
    old.SetDelay(10.f).OnComplete([&] { done += 100; });
    EXPECT_NE(old, fresh);
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(4);
    EXPECT_EQ(done, 1);
}

// Kills leave their list entries behind for a while; a tween made meanwhile must still be
// stepped once a frame, before and after the list is tidied, and in creation order.
TEST_F(TweenTest, TweensMadeAfterKillsStepOnceAFrameInCreationOrder) {
    // Step counts by creation index. The callbacks store the index and not an element's address,
    // because the vector grows as tweens are added.
    std::vector<int> steps;
    std::vector<Tween> tweens;
    auto make = [&] {
        const int id = int(steps.size());
        steps.push_back(0);
        tweens.push_back(Tween::Float(0.f, 1.f, 100.f, nullptr).OnUpdate([&steps, id] { ++steps[size_t(id)]; }));
    };
    for (int i = 0; i < 10; ++i) make();
    Frames(1);
    for (int round = 0; round < 3; ++round) {
        // A few kills (the list keeps their entries), then most of them (the list is tidied).
        const int kills = round == 1 ? 8 : 3;
        int killed = 0;
        // Goes through the handles from the oldest and skips dead ones, so the kills hit the
        // earliest live tweens. Live counts before the new four are added run 10 - 3 = 7, 11 - 8 =
        // 3 and 7 - 3 = 4.
        for (Tween& t : tweens)
            if (killed < kills && t.IsActive()) {
                t.Kill();
                ++killed;
            }
        std::vector<int> before = steps;
        for (int i = 0; i < 4; ++i) make();
        // Tweens made this round start from a count of zero, so the comparison below covers them
        // too.
        before.resize(steps.size(), 0);
        std::vector<int> order;
        // Each live tween gets a fresh callback every round, because order belongs to one round
        // and a callback kept from the last would write to a vector that is gone.
        for (size_t i = 0; i < tweens.size(); ++i)
            if (tweens[i].IsActive())
                tweens[i].OnUpdate([&steps, &order, i] {
                    ++steps[i];
                    order.push_back(int(i));
                });
        Frames(1);
        for (size_t i = 0; i < tweens.size(); ++i)
            EXPECT_EQ(steps[i] - before[i], tweens[i].IsActive() ? 1 : 0) << "round " << round << ", tween " << i;
        // Handles are stored in creation order, so rising indexes mean the tweens were stepped in
        // that order.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "round " << round;
    }
}

TEST_F(TweenTest, PunchShakesAroundTheStartAndSettlesBackOnIt) {
    constexpr float dt = 0.05f;
    for (float elasticity : {0.f, 1.f}) {
        SCOPED_TRACE(elasticity);
        Engine::Reset(1);
        Transform& t = Make();
        // 4 extremes over 1 s: +0.5, -0.375e, +0.25, -0.125e at 0.2, 0.4, 0.6, 0.8 s.
        Tween::PunchScale(t, Vec3(0.5f), 1.f, 4, elasticity).SetEase(Ease::Linear);
        float low = 10.f;
        // 20 steps of 0.05 s make 1 s, but 0.05 is not exact in binary, so one more step makes
        // sure the end is reached.
        for (int i = 1; i <= 21; ++i) {
            Engine::Step(dt);
            low = std::min(low, t.LocalScale().x);
            if (i == 4) {
                EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-3f);
            }
            if (i == 8) {
                EXPECT_NEAR(t.LocalScale().x, 1.f - 0.375f * elasticity, 1e-3f);
            }
        }
        // The second extreme is the deepest dip: 0.625 at elasticity 1. At 0 the scale never drops
        // below its start, so the lowest value is 1.
        EXPECT_NEAR(low, 1.f - 0.375f * elasticity, 1e-3f);
        EXPECT_EQ(t.LocalScale(), Vec3(1.f));
    }
}

TEST_F(TweenTest, GetterSetterTweensWriteOnlyWhatTheyAnimate) {
    struct Panel {
        Color color{1, 0, 0, 1};
        float fill = 0.f, fov = 60.f;
        Vec2 anchored{0, 0};
    } p;
    GameObject* owner = GameObject::Create("Panel");
    Tween::Fade(
        owner, [&] { return p.color; }, [&](const Color& c) { p.color = c; }, 0.f, 1.f)
        .SetEase(Ease::Linear);
    Tween::Fill(
        owner, [&] { return p.fill; }, [&](float v) { p.fill = v; }, 1.f, 1.f)
        .SetEase(Ease::OutBack);
    // The panel is a plain struct, so the tweens reach it only through these functions; the game
    // object serves as their owner.
    Tween::FieldOfView(
        owner, [&] { return p.fov; }, [&](float v) { p.fov = v; }, 30.f, 1.f)
        .SetEase(Ease::Linear);
    Tween::To(
        owner, [&] { return p.anchored; }, [&](const Vec2& v) { p.anchored = v; }, Vec2(2, 4), 1.f)
        .SetEase(Ease::Linear);
    std::vector<int> counted;
    Tween::Int(0, 5, 1.f, [&](int v) { counted.push_back(v); }).SetEase(Ease::Linear);

    float highestFill = 0.f;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        // The peak is tracked every frame, since the final value alone would not show an overshoot
        // on the way.
        highestFill = std::max(highestFill, p.fill);
        // After four frames, halfway: alpha 0.5, field of view 60 - 15 = 45, and half of (2, 4).
        if (i == 3) {
            EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
            EXPECT_NEAR(p.fov, 45.f, 1e-4f);
            EXPECT_EQ(p.anchored, Vec2(1, 2));
            p.color.g = 1.f;  // someone else tints it meanwhile
        }
    }
    // The green set halfway survives, so the fade takes the current colour at each step and
    // replaces only its alpha.
    EXPECT_EQ(p.color, (Color{1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(highestFill, 1.f);                               // OutBack overshoots; a fill never does
    // The steps are 5 / 8 = 0.625 apart. The fourth is exactly 2.5 and gives 2, not 3.
    EXPECT_EQ(counted, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5}));  // halves round to even
}

TEST_F(TweenTest, TweensOfAnEarlierWorldDieWithEngineReset) {
    int calls = 0;
    Tween::Float(0.f, 1.f, 10.f, [&](float) { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 2);
    Engine::Reset(1);
    // The runner is still installed, so a tween left over from before the reset would go on
    // calling its setter here.
    Frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
