/*
 * Checks when the factory releases its waves: after a time, when a counter of released units
 * reaches 0, when the previous wave is gone or when a named target is dead. A test builds hidden
 * units, puts them into waves, then calls Wake, Play and Run in that order. Run steps the game
 * frame by frame and notes when a watched unit first turns active, and many expectations compare
 * these times and frame numbers. Tests that loop over several cases call SetUp and TearDown around
 * each one.
 */
#include "forces_Fixture.h"

namespace game::testing {
namespace {

class WavesTest : public ForcesFixture {
protected:
    struct Seen {
        float at = -1.f;  // seconds after Play()
        int frame = -1;
    };
    void Watch(std::initializer_list<TestUnit*> units) {
        for (TestUnit* u : units) {
            watched.push_back(u);
            seen.push_back({});
        }
    }
    // Only the first sighting is stored: a frame of 0 or more blocks later writes, so a unit keeps
    // its release time whatever happens to it afterwards.
    void Observe() {
        for (size_t i = 0; i < watched.size(); ++i)
            if (seen[i].frame < 0 && Active(watched[i].Get())) seen[i] = {Time::time - playedAt, Time::frameCount};
    }
    void Run(float seconds) {
        // Adding 0.5 before the cut rounds to the nearest whole number of frames, so a quotient
        // such as 5.9999 still runs 6 frames.
        const int frames = int(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Observe();
        }
    }
    // Observes without stepping a frame, so a unit released by the death itself is noted in the
    // current frame.
    void KillNow(TestUnit* u) {
        Kill(u);
        Observe();
    }
    const Seen& Of(TestUnit* u) const {
        for (size_t i = 0; i < watched.size(); ++i)
            if (watched[i].Get() == u) return seen[i];
        static const Seen none;
        return none;
    }
    // The two lists run side by side by index. References are held because units can be killed and
    // removed while they are watched.
    std::vector<Ref<TestUnit>> watched;
    std::vector<Seen> seen;
};

TEST_F(WavesTest, TimeBasedWavesFollowEachOtherOrOverlap) {
    const struct {
        bool parallel;
        float starts[4];
    } cases[] = {{false, {0, 12, 24, 36}}, {true, {0, 10, 20, 30}}};
    for (const auto& c : cases) {
        SetUp();
        // SetUp does not touch these two lists, so units of the previous case would stay in them.
        watched.clear();
        seen.clear();
        factory->isParallel = c.parallel;
        std::vector<TestUnit*> first, second;
        for (int i = 0; i < 4; ++i) {
            first.push_back(Hidden("A" + std::to_string(i)));
            second.push_back(Hidden("B" + std::to_string(i)));
            Watch({first.back(), second.back()});
            // Each release takes 2 seconds.
            factory->ForceWaves.push_back(
                Wave(ForceWaveType::TimeBased, {Entry(first.back()), Entry(second.back(), 2.f)}, 10.f));
        }
        Wake();
        Play();
        Run(40.f);
        // In sequence a wave lasts its 2 s release plus 10 s, so starts are 12 s apart; in
        // parallel the 10 s run from the start of the release. The last unit is due at 36 + 2 = 38
        // s, inside the 40 s run.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(Of(first[size_t(i)]).at, c.starts[i], 0.15f) << "parallel " << c.parallel << " wave " << i;
            EXPECT_NEAR(Of(second[size_t(i)]).at, c.starts[i] + 2.f, 0.15f) << "parallel " << c.parallel;
        }
        TearDown();
    }
}

TEST_F(WavesTest, AZeroDurationStartsTheNextWaveAtTheEndOfTheReleaseOrAtItsStart) {
    for (bool parallel : {false, true}) {
        SetUp();
        watched.clear();
        seen.clear();
        factory->isParallel = parallel;
        TestUnit* a = Hidden("A");
        TestUnit* b = Hidden("B");
        TestUnit* c = Hidden("C");
        Watch({a, b, c});
        factory->ForceWaves = {Wave(ForceWaveType::TimeBased, {Entry(a), Entry(b, 1.f)}),
                               Wave(ForceWaveType::TimeBased, {Entry(c)})};
        Wake();
        Play();
        Run(3.f);
        EXPECT_NEAR(Of(b).at, Of(a).at + 1.f, 0.05f);
        // With no duration to wait, C shares a frame with A, whose release opens the first wave,
        // or with B, whose release closes it 1 s later.
        EXPECT_EQ(Of(c).frame, parallel ? Of(a).frame : Of(b).frame) << "parallel " << parallel;
        TearDown();
    }
}

TEST_F(WavesTest, AHandlerWhoseConditionAlreadyHoldsStartsTheNextWaveOnlyOnce) {
    // Zero-length releases of zero-length waves, and a wave whose target is already dead,
    // come straight back to start the next wave within the same call.
    for (bool parallel : {false, true}) {
        SetUp();
        factory->isParallel = parallel;
        TestUnit* dead = Unit("Dead", EntityType::GameElement);
        Kill(dead);
        std::vector<TestUnit*> units;
        for (int i = 0; i < 5; ++i) {
            units.push_back(Hidden("U" + std::to_string(i)));
            factory->ForceWaves.push_back(Wave(ForceWaveType::TimeBased, {Entry(units.back())}));
        }
        // The middle wave gets another kind of condition, one that already holds, so the chain has
        // to pass through a different handler and back.
        factory->ForceWaves[2].Type = ForceWaveType::ASpeceficEnemyDie;
        factory->ForceWaves[2].TargetForce = dead;
        Wake();
        Play();
        // A single frame is enough for all five; a handler that started its successor twice would
        // log more than five starts.
        Frames(1);
        EXPECT_EQ(factory->currentWaveIndex, 5);
        EXPECT_EQ(Count("Starting wave "), 5) << "parallel " << parallel;
        EXPECT_TRUE(Log::Contains("Starting wave 5 of 5"));
        EXPECT_EQ(factory->RemainingEntitiesInAllEnemiesDiedWave, 5) << "each unit released once";
        for (TestUnit* u : units) EXPECT_TRUE(Active(u));
        EXPECT_FALSE(factory->spawning);
        TearDown();
    }
}

TEST_F(WavesTest, AnAllEnemiesDiedFirstWaveIsReleasedRightAfterTheInitialisationDelay) {
    level->Edit().initializationDelay = 2.f;
    TestUnit* a = Hidden("A");
    Watch({a});
    // Nothing has been released yet, so the counter is at 0 and the wave's condition holds as soon
    // as the delay of 2 s is over.
    factory->ForceWaves = {Wave(ForceWaveType::AllEnemiesDied, {Entry(a)})};
    Wake();
    Play();
    Run(3.f);
    EXPECT_NEAR(Of(a).at, 2.f, 0.05f);
    EXPECT_TRUE(Log::Contains("All enemies in the wave are dead. Starting next wave."));
    EXPECT_EQ(shown, std::vector<std::string>{"از هدف محافظت کنید|0"});
}

TEST_F(WavesTest, APreWaveEnemiesDiedWaveWaitsForEveryUnitOfThePreviousWaveToBeGone) {
    TestUnit* a = Hidden("A");
    TestUnit* b = Hidden("B");
    TestUnit* c = Hidden("C");
    Watch({a, b, c});
    factory->ForceWaves = {Wave(ForceWaveType::TimeBased, {Entry(a), Entry(b, 5.f)}),
                           Wave(ForceWaveType::PreWaveEnemiesDied, {Entry(c)})};
    Wake();
    Play();
    Run(0.5f);
    KillNow(a);
    // This ends at 3.5 s, when A is gone but B is due only at 5 s.
    Run(3.f);
    EXPECT_FALSE(Active(c)) << "B is not released yet but still counts";
    Run(2.f);
    ASSERT_TRUE(Active(b));
    KillNow(b);
    EXPECT_FALSE(Active(c)) << "a dead unit counts until its object is gone";
    Run(0.1f);
    EXPECT_TRUE(Active(c));
    EXPECT_TRUE(Log::Contains("All enemies in previous wave are dead. Starting next wave."));
}

TEST_F(WavesTest, APreWaveEnemiesDiedFirstWaveIsReleasedAtOnce) {
    TestUnit* a = Hidden("A");
    Watch({a});
    factory->ForceWaves = {Wave(ForceWaveType::PreWaveEnemiesDied, {Entry(a)})};
    Wake();
    Play();
    Run(0.1f);
    EXPECT_TRUE(Active(a));
}

TEST_F(WavesTest, ASpecificEnemyDeathReleasesTheWaveAndTheNextOneInTheSameFrame) {
    TestUnit* target = Hidden("Target");
    TestUnit* x = Hidden("X");
    TestUnit* y = Hidden("Y");
    Watch({x, y});
    factory->ForceWaves = {Wave(ForceWaveType::TimeBased, {Entry(target)}),
                           Wave(ForceWaveType::ASpeceficEnemyDie, {Entry(x)}),
                           Wave(ForceWaveType::TimeBased, {Entry(y)})};
    factory->ForceWaves[1].TargetForce = target;
    Wake();
    Play();
    // The first wave has no duration, so these 40 s show that the pending wave waits for the death
    // and not for a time.
    Run(40.f);
    EXPECT_FALSE(Active(x));
    KillNow(target);
    Run(0.1f);
    EXPECT_NEAR(Of(x).at, 40.f, 0.05f);
    EXPECT_EQ(Of(x).frame, Of(y).frame);
    EXPECT_TRUE(Log::Contains("Start SpeceficEnemyDie"));
    EXPECT_TRUE(Log::Contains("spawn SpeceficEnemyDie"));
}

TEST_F(WavesTest, AMissingOrDestroyedTargetCountsAsDead) {
    for (bool destroyed : {true, false}) {
        SetUp();
        watched.clear();
        seen.clear();
        TestUnit* target = Hidden("Target");
        TestUnit* x = Hidden("X");
        TestUnit* y = Hidden("Y");
        Watch({x, y});
        factory->ForceWaves = {Wave(ForceWaveType::TimeBased, {Entry(target)}, 5.f),
                               Wave(ForceWaveType::ASpeceficEnemyDie, {Entry(x)}),
                               Wave(ForceWaveType::TimeBased, {Entry(y)})};
        // The false pass leaves TargetForce empty; the true pass points it at a unit that is
        // killed at 1 s. Either way X is due when the first wave's 5 s are over.
        if (destroyed) factory->ForceWaves[1].TargetForce = target;
        Wake();
        Play();
        Run(1.f);
        KillNow(target);  // gone long before its wave's turn
        Run(5.f);
        EXPECT_NEAR(Of(x).at, 5.f, 0.1f) << "destroyed " << destroyed;
        EXPECT_EQ(Of(y).frame, Of(x).frame);
        TearDown();
    }
}

TEST_F(WavesTest, TheCounterOfReleasedUnitsIsSharedByAllWaves) {
    TestUnit* a = Hidden("A");
    TestUnit* optional = Hidden("Optional", false);
    TestUnit* b = Hidden("B");
    TestUnit* c = Hidden("C");
    Watch({b, c});
    factory->ForceWaves = {Wave(ForceWaveType::TimeBased, {Entry(a), Entry(optional)}, 5.f),
                           Wave(ForceWaveType::AllEnemiesDied, {Entry(b)}), Wave(ForceWaveType::TimeBased, {Entry(c)})};
    Wake();
    Play();
    // The first wave ends at 5 s; by 8 s B would be out if time alone decided.
    Run(8.f);
    EXPECT_EQ(factory->RemainingEntitiesInAllEnemiesDiedWave, 1) << "only must-kill units count";
    EXPECT_FALSE(Active(b)) << "A from a time-based wave holds it back";
    KillNow(optional);
    Run(1.f);
    EXPECT_FALSE(Active(b));
    KillNow(a);
    Run(0.1f);
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(Active(c)) << "the next wave waits for the counter to reach 0 again";
    KillNow(b);
    // Checked with no frame in between, unlike a PreWaveEnemiesDied wave, which waits until the
    // dead unit's object is gone.
    EXPECT_TRUE(Active(c)) << "started by the death itself";
}

TEST_F(WavesTest, ACounterThatReachesZeroWhileAWaveIsPendingStartsNothing) {
    TestUnit* a = Hidden("A");
    TestUnit* b = Hidden("B");
    TestUnit* c = Hidden("C");
    Watch({b, c});
    factory->ForceWaves = {Wave(ForceWaveType::TimeBased, {Entry(a)}, 10.f),
                           Wave(ForceWaveType::AllEnemiesDied, {Entry(b)}), Wave(ForceWaveType::TimeBased, {Entry(c)})};
    Wake();
    Play();
    Run(2.f);
    KillNow(a);  // 1 -> 0 while the first wave still runs its time
    // This reaches 11 s. The wave due at 10 s finds the counter at 0 and releases B, which raises
    // it to 1 again; B then lives on, so C stays hidden through the next 30 s.
    Run(9.f);
    EXPECT_NEAR(Of(b).at, 10.f, 0.1f);
    Run(30.f);
    EXPECT_FALSE(Active(c));
    EXPECT_EQ(factory->currentWaveIndex, 2);
}

TEST_F(WavesTest, AWaveThatCountsNothingLeavesTheSequenceWaitingForTheCounter) {
    TestUnit* optional = Hidden("Optional", false);
    TestUnit* b = Hidden("B");
    factory->ForceWaves = {Wave(ForceWaveType::AllEnemiesDied, {Entry(optional)}),
                           Wave(ForceWaveType::TimeBased, {Entry(b)})};
    Wake();
    Play();
    // Optional does not count, so the counter stays at 0; the next wave starts on a drop to 0, and
    // there is none.
    Run(30.f);
    EXPECT_TRUE(Active(optional));
    EXPECT_FALSE(Active(b));
    // The next time the counter reaches 0 (a transport counting what it carries, say).
    factory->AddEntityToReamingEntities(optional);
    Kill(optional);
    EXPECT_TRUE(Active(b));
}

TEST_F(WavesTest, TheReleaseSkipsDestroyedUnitsWithoutTheirWaitAndShowsTheMessages) {
    TestUnit* a = Hidden("A");
    TestUnit* gone = Hidden("Gone");
    TestUnit* c = Hidden("C");
    Watch({a, c});
    ForceWave wave = Wave(ForceWaveType::TimeBased, {Entry(a), Entry(gone, 3.f), Entry(c, 1.f)});
    wave.hasMessage = true;
    wave.Message = "موج اول";
    wave.MessageDelay = 2;
    wave.WaveEntities[2].hasMessage = true;
    wave.WaveEntities[2].Message = "خودروی زرهی";
    factory->ForceWaves = {wave};
    factory->HasCustomStartingMessage = true;
    factory->CustomStartingMessage = "پایگاه را نگه دارید";
    // The 3 s wait of this entry goes with it: C is due 1 s after A, not 4 s.
    Destroy(gone->gameObject());
    Wake();
    Play();
    Run(3.f);
    EXPECT_NEAR(Of(c).at, Of(a).at + 1.f, 0.05f);
    const std::vector<std::string> expected{"پایگاه را نگه دارید|0", "موج اول|2", "خودروی زرهی|0"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Count("All enemies in the wave are dead."), 0);
    KillNow(a);
    KillNow(c);
    Run(0.1f);
    // The destroyed unit was not counted; otherwise the counter would stop at 1 after both deaths
    // and this line would not be logged.
    EXPECT_EQ(Count("All enemies in the wave are dead."), 1);
}

}  // namespace
}  // namespace game::testing
