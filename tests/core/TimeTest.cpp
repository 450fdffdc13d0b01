// Clocks and fixed steps: 50 Hz steps against the frame clock, pause, frame-time cap.

#include "CoreFixture.h"

using namespace engine;

namespace {

// Counts fixed steps through an engine hook and compares them, together with the scaled, unscaled
// and real-time clocks, against known numbers of frames. The hook also checks on every step that
// deltaTime reads as the fixed step length. Because the counter belongs to the fixture and not to
// the engine, a test that resets the engine must also zero steps itself.
class TimeTest : public coretest::CoreTest {
protected:
    int steps = 0;
    void SetUp() override {
        CoreTest::SetUp();
        Engine::AddHook(FrameHook::FixedStep, [this] {
            ++steps;
            EXPECT_TRUE(Time::inFixedTimeStep);
            EXPECT_FLOAT_EQ(Time::deltaTime, Time::fixedDeltaTime);
        });
    }
};

TEST_F(TimeTest, FixedStepsKeepPaceWithTheScaledClock) {
    struct Case {
        int frames;
        float timeScale;
        int expectedSteps;
    };
    // Expected steps are frames / 60 * timeScale / 0.02, rounded down. Six frames make exactly 0.1
    // s and so five steps, which a rounding error in the clock could turn into four; 3600 frames
    // show that no drift builds up.
    const Case cases[] = {
        {1, 1.f, 0},       {2, 1.f, 1},    {6, 1.f, 5},    {12, 1.f, 10}, {60, 1.f, 50},
        {3600, 1.f, 3000}, {60, 2.f, 100}, {60, 0.5f, 25}, {60, 0.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at timeScale " << c.timeScale);
        Engine::Reset(1);
        Time::timeScale = c.timeScale;
        steps = 0;
        Frames(c.frames);
        EXPECT_EQ(steps, c.expectedSteps);
    }
}

TEST_F(TimeTest, PauseFreezesScaledTimeOnly) {
    Frames(30);
    const float before = Time::time;
    Time::timeScale = 0.f;
    Frames(30);
    // Compared exactly, because a paused frame adds zero to the scaled clock.
    EXPECT_EQ(Time::time, before);
    EXPECT_EQ(Time::deltaTime, 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, kFrame);
    EXPECT_NEAR(Time::unscaledTime, 1.f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup, 1.f, 1e-5f);
    EXPECT_EQ(Time::frameCount, 60);
}

TEST_F(TimeTest, ALongFrameIsCappedForTheGameButNotForTheRealClock) {
    Engine::Step(1.f);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
    EXPECT_EQ(steps, 16);  // 1/3 s of 0.02 s steps
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup, 1.f);
}

TEST_F(TimeTest, RunForStepsWholeFramesAndRefusesAZeroFrameTime) {
    Engine::RunFor(1.f);
    EXPECT_EQ(Time::frameCount, 60);
    Log::BeginCapture();
    // With a frame time of 0 the requested second would never be reached, so the call is refused
    // with a log message and no frame runs.
    Engine::RunFor(1.f, 0.f);
    EXPECT_TRUE(Log::Contains("positive frame time"));
    Log::EndCapture();
    EXPECT_EQ(Time::frameCount, 60);
}

TEST_F(TimeTest, HooksMayAddAndRemoveHooksWhileTheyRun) {
    std::vector<std::string> log;
    int self = 0;
    // The hook captures self by reference because its id is known only after AddHook returns.
    self = Engine::AddHook(FrameHook::Tweens, [&] {
        log.push_back("once");
        Engine::RemoveHook(self);
        Engine::AddHook(FrameHook::Tweens, [&] { log.push_back("added"); });
    });
    const int later = Engine::AddHook(FrameHook::Tweens, [&] { log.push_back("later"); });
    Frames(2);
    // In frame 1 the first hook removes itself without making "later" be skipped, and the hook it
    // adds waits for frame 2, where it runs last.
    EXPECT_EQ(log, (std::vector<std::string>{"once", "later", "later", "added"}));
    EXPECT_FALSE(Engine::HasHook(self));
    EXPECT_TRUE(Engine::HasHook(later));
    Engine::RemoveHook(later);
    EXPECT_FALSE(Engine::HasHook(later));
}

}  // namespace
