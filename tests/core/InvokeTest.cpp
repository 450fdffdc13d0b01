// Delayed and repeated calls keyed by member: timing, cancellation by member, survival across
// deactivation, death with the component.

#include "CoreFixture.h"

using namespace engine;

namespace {

// Frames run at 1/60 s and a call is expected in the first frame whose time reaches its due time:
// 0.24 s lies between 14/60 and 15/60, so it lands in frame 15.
class InvokeTest : public coretest::CoreTest {};

// A burst shooter in the shape the units use: Fire repeats every `rate`, the burst's last shot
// cancels the repetition and schedules the next burst.
class Gun : public Component {
public:
    float rate = 0.11f;
    float rest = 0.49f;
    int burst = 0;  // 0: no bursts
    std::vector<int> fireFrames;
    int started = 0;

    void Fire() {
        fireFrames.push_back(Time::frameCount);
        coretest::Note(gameObject()->Name());
        // The shot list is never cleared, so with burst 3 every third shot ends a burst; testing
        // burst > 0 first also keeps the modulo from dividing by zero.
        if (burst > 0 && int(fireFrames.size()) % burst == 0) RestFiring();
    }
    void StartFiring() {
        ++started;
        InvokeRepeating(&Gun::Fire, 0.f, rate);
    }
    void RestFiring() {
        // This runs inside the repeat it cancels; without the cancel, shots would go on through
        // the rest.
        CancelInvoke(&Gun::Fire);
        Invoke(&Gun::StartFiring, rest);
    }
};

Gun* NewGun(std::string name = "gun") {
    return GameObject::Create(std::move(name))->AddComponent<Gun>();
}

TEST_F(InvokeTest, InvokeRunsOnceAfterItsDelay) {
    Gun* g = NewGun();
    g->Invoke(&Gun::Fire, 0.24f);
    EXPECT_TRUE(g->IsInvoking(&Gun::Fire));
    EXPECT_FALSE(g->IsInvoking(&Gun::StartFiring));
    Frames(30);
    EXPECT_EQ(g->fireFrames, std::vector<int>{15});
    EXPECT_FALSE(g->IsInvoking(&Gun::Fire));
    EXPECT_FALSE(g->IsInvoking());
}

TEST_F(InvokeTest, ARepeatFasterThanTheFrameRateCatchesUp) {
    Gun* g = NewGun();
    g->InvokeRepeating(&Gun::Fire, 0.005f, 0.005f);
    Frames(60);  // one second
    // Calls fall due at 0.005, 0.010 and so on up to 1.0 s, so a single frame has to run three or
    // four of them.
    EXPECT_EQ(g->fireFrames.size(), 200u);
}

TEST_F(InvokeTest, BurstCycleCancelsItsOwnRepeatFromInside) {
    Gun* g = NewGun();
    g->burst = 3;
    g->StartFiring();
    // The third shot lands in frame 14 (0.2333 s); 0.49 s later is 0.7233 s, so StartFiring runs
    // in frame 44. The new repeat counts from that frame's 0.7333 s, not from its first shot,
    // which puts the next two at 0.8433 s and 0.9533 s: frames 51 and 58.
    Frames(60);
    // 0.11 s apart, 0.49 s of rest after the burst's last shot, the restart fires a frame later.
    EXPECT_EQ(g->fireFrames, (std::vector<int>{1, 7, 14, 45, 51, 58}));
    EXPECT_EQ(g->started, 2);
}

TEST_F(InvokeTest, CancelIsKeyedByMemberAndByObject) {
    Gun* a = NewGun();
    Gun* b = NewGun();
    // The long rate limits the repeat that StartFiring begins to one shot within the ten frames.
    a->rate = 10.f;
    a->Invoke(&Gun::Fire, 0.09f);
    a->Invoke(&Gun::StartFiring, 0.09f);
    b->Invoke(&Gun::Fire, 0.09f);
    a->CancelInvoke(&Gun::Fire);
    EXPECT_FALSE(a->IsInvoking(&Gun::Fire));
    EXPECT_TRUE(a->IsInvoking(&Gun::StartFiring));
    EXPECT_TRUE(b->IsInvoking(&Gun::Fire));
    Frames(10);
    EXPECT_EQ(a->started, 1);
    EXPECT_EQ(a->fireFrames, std::vector<int>{7}) << "only the repeat StartFiring began in frame 6";
    EXPECT_EQ(b->fireFrames, std::vector<int>{6});

    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking());
}

TEST_F(InvokeTest, PendingCallsSurviveDeactivationAndDieWithTheComponent) {
    Gun* kept = NewGun("kept");
    Gun* doomed = NewGun("doomed");
    kept->Invoke(&Gun::Fire, 0.1f);
    doomed->Invoke(&Gun::Fire, 0.1f);
    kept->gameObject()->SetActive(false);
    Destroy(doomed);
    Frames(10);
    EXPECT_EQ(coretest::TakeJournal(), std::vector<std::string>{"kept"});
}

TEST_F(InvokeTest, ARepeatRateTooSmallToKeepUpWithIsRaisedAndReported) {
    Gun* g = NewGun();
    Log::BeginCapture();
    g->InvokeRepeating(&Gun::Fire, 0.f, 1e-9f);
    EXPECT_TRUE(Log::Contains("below"));
    Log::EndCapture();
    Frames(1);
    EXPECT_LE(g->fireFrames.size(), 1668u) << "one frame of 1/60 s at the 0.00001 s floor";
    EXPECT_GE(g->fireFrames.size(), 1666u);
}

TEST_F(InvokeTest, PausedTimeHoldsCallsBack) {
    Gun* g = NewGun();
    g->Invoke(&Gun::Fire, 0.04f);
    Time::timeScale = 0.f;
    // frameCount goes on while time stands still: 30 paused frames plus three running ones (0.05
    // s, past the 0.04 s due) give frame 33.
    Frames(30);
    EXPECT_TRUE(g->fireFrames.empty());
    Time::timeScale = 1.f;
    Frames(3);
    EXPECT_EQ(g->fireFrames, std::vector<int>{33});
}

}  // namespace
