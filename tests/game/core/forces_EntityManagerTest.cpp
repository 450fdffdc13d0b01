/*
 * Plays small battles against the entity registry and checks how it sorts units by side, counts
 * kills towards the objective, ends the battle through the game manager and answers nearest-unit
 * queries. Tests that use waves share one order: Protected() makes the main friend, Enemies() puts
 * units on a factory wave, Wake() follows, then Release() activates the units and Kill() starts
 * the chain under test. Results come back through listeners on gm->OnEnd and on the registry's
 * events, which append to vectors so that both order and number of calls can be compared.
 */
#include "engine/assets/ClassRegistry.h"
#include "forces_Fixture.h"

namespace game::testing {
namespace {

// Receives the designer's scene events in these tests.
class Recorder : public Component {
public:
    std::vector<std::string>* trace = nullptr;
    // Takes one string, matching the single argument the scene event carries. Without a trace the
    // call does nothing.
    void Mark(std::string what) {
        if (trace) trace->push_back(what);
    }
};

// Adds wave enemies and a log of battle ends to the shared fixture.
class EntityManagerTest : public ForcesFixture {
protected:
    // n must-kill enemies on the waves' roster, already released.
    std::vector<TestUnit*> Enemies(int n, bool necessary = true) {
        std::vector<TestUnit*> out;
        // Each call adds one wave of its own, so a test can mix must-kill and optional enemies by
        // calling twice. Unit names restart at E0 every time and are not unique. The units come
        // from Hidden() and the tests activate them with Release() after Wake().
        std::vector<WaveEntity> entries;
        for (int i = 0; i < n; ++i) {
            out.push_back(Hidden("E" + std::to_string(i), necessary));
            entries.push_back(Entry(out.back()));
        }
        factory->ForceWaves.push_back(Wave(ForceWaveType::TimeBased, entries));
        return out;
    }
    void Release(const std::vector<TestUnit*>& units) {
        for (TestUnit* u : units) u->gameObject()->SetActive(true);
    }
    // Outlives a SetUp/TearDown pair called inside a test, so a test that loops over battles has
    // to clear it per round.
    std::vector<GameResult> ends;
    void RecordEnds() {
        gm->OnEnd.Add([this](GameResult r) { ends.push_back(r); });
    }
};

TEST_F(EntityManagerTest, AnEnemyDeathRunsItsStepsInOrder) {
    // The event below names its method by the text "Mark", so class and method are registered
    // before the death raises it.
    engine::ClassRegistry::Register<Recorder>("Recorder");
    engine::ClassRegistry::RegisterMethod<Recorder>("Mark", &Recorder::Mark);
    Protected();
    auto enemies = Enemies(2);
    TestUnit* e = enemies[0];
    GameObject* hook = GameObject::Create("Hook");
    hook->AddComponent<Recorder>()->trace = &trace;
    engine::SceneEvent call;
    call.target = hook;
    call.method = "Mark";
    call.argument = engine::Scalar::Of(std::string("custom event"));
    e->OnDieCustomEvent.events.push_back(call);
    e->OnDieMessage = "دشمن نابود شد";
    Wake();
    Release(enemies);
    // Notes the kill count at the moment of the announcement: 1 means the kill is recorded before
    // onEnemyDie goes out.
    registry->onEnemyDie.Add(
        [this](int32_t) { trace.push_back("onEnemyDie, kills " + std::to_string(registry->KilledEnemies().size())); });
    // Subscribed after Wake() and expected last in the trace, so the whole chain up to onEnemyDie
    // has run by the time this listener is called.
    e->health->onDie.Add([this] { trace.push_back("later subscriber"); });
    messages->OnMessage.Add([this](const std::string& m, int) { trace.push_back("message " + m); });

    Kill(e);
    const std::vector<std::string> expected{"Die", "custom event", "message دشمن نابود شد", "onEnemyDie, kills 1",
                                            "later subscriber"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(registry->Enemies().size(), 1u);
    EXPECT_EQ(registry->EnemiesShouldKill().size(), 1u);
    ASSERT_EQ(registry->KilledEnemies().size(), 1u);
    EXPECT_TRUE(registry->KilledEnemies()[0].isNecessaryToKill);
}

TEST_F(EntityManagerTest, RegistersBySideOnceEvenWhenActivatedAgain) {
    TestUnit* main = Protected();
    TestUnit* other = Unit("Friend", EntityType::Freind);
    TestUnit* prop = Unit("Barrel", EntityType::GameElement);
    TestUnit* enemy = Unit("Enemy", EntityType::Enemy);
    // Switching the unit off and on activates it a second time; the checks below expect one entry
    // in Enemies() and one onIdle subscription.
    enemy->gameObject()->SetActive(false);
    enemy->gameObject()->SetActive(true);
    ASSERT_EQ(registry->Friends().size(), 2u);
    EXPECT_EQ(registry->Friends()[0].Get(), main) << "registration order";
    EXPECT_EQ(registry->Friends()[1].Get(), other);
    EXPECT_EQ(registry->MainObjectiveFriend(), main);
    EXPECT_EQ(registry->Enemies().size(), 1u);
    ASSERT_EQ(registry->GameElements().size(), 1u);
    EXPECT_EQ(registry->GameElements()[0].Get(), prop);
    EXPECT_TRUE(registry->EnemiesShouldKill().empty()) << "the must-kill list comes from the factory only";

    enemy->onIdle.Raise();
    // A second subscription would make this 2.
    EXPECT_EQ(enemy->idles, 1) << "onIdle is subscribed once";

    registry->RemoveEntity(enemy, false);
    EXPECT_TRUE(registry->Enemies().empty());
    EXPECT_TRUE(registry->KilledEnemies().empty()) << "leaving the battle is not a kill";
}

TEST_F(EntityManagerTest, AnEntityWokenBeforeTheRegistryStillRegisters) {
    // Scene files list the game manager first; the registry may come after the units.
    Destroy(registry->gameObject());
    // The destroyed registry is gone only after a frame, and Instance has to be empty before a new
    // one is made.
    Frames(1);
    ASSERT_FALSE(EntityManager::Instance);
    TestUnit* early = nullptr;
    EntityManager* late = nullptr;
    {
        // The batch lives only in this scope, so it ends before the checks run. The unit is
        // created ahead of the registry and gets its Type after AddComponent, so registering it by
        // side depends on that work happening later.
        engine::ConstructionBatch batch;
        GameObject* go = GameObject::Create("Early");
        go->AddComponent<Health>();
        early = go->AddComponent<TestUnit>();
        early->Type = EntityType::Enemy;
        late = GameObject::Create("Registry")->AddComponent<EntityManager>();
    }
    EXPECT_EQ(EntityManager::Instance.Get(), late);
    ASSERT_EQ(late->Enemies().size(), 1u);
    EXPECT_EQ(late->Enemies()[0].Get(), early);
}

// The share is kills / total as a float, then times 100, then floored. 53 / 100 is stored as about
// 0.52999997, which gives 52.999996 and so 52; 59 of 100 gives 58 the same way, while 50 of 100 is
// exact. Multiplying before dividing, or using double, would change these rows.
TEST_F(EntityManagerTest, ObjectivePercentageIsTheFloorInSinglePrecision) {
    const struct {
        int total, kills, percent;
    } cases[] = {
        {7, 3, 42}, {7, 7, 100}, {3, 1, 33}, {3, 2, 66}, {100, 53, 52}, {100, 59, 58}, {100, 50, 50}, {1, 1, 100},
    };
    for (const auto& c : cases) {
        // A new battle per row, so kills do not carry over. This runs on top of the SetUp and
        // TearDown that gtest calls around the test, so both must bear being called twice running.
        SetUp();
        Protected();
        auto enemies = Enemies(c.total);
        Wake();
        Release(enemies);
        std::vector<int32_t> announced;
        registry->onEnemyDie.Add([&](int32_t p) { announced.push_back(p); });
        for (int i = 0; i < c.kills; ++i) Kill(enemies[size_t(i)]);
        EXPECT_EQ(registry->totalEnemiesToKillCount(), c.total);
        EXPECT_EQ(registry->ObjectivePercentage(), c.percent) << c.kills << " of " << c.total;
        ASSERT_EQ(announced.size(), size_t(c.kills));
        EXPECT_EQ(announced.back(), c.percent);
        TearDown();
    }
}

TEST_F(EntityManagerTest, KillsThatNeedNotBeMadeAreRecordedButDoNotCount) {
    Protected();
    auto must = Enemies(2);
    auto optional = Enemies(1, false);
    Wake();
    Release(must);
    Release(optional);
    RecordEnds();
    Kill(optional[0]);
    EXPECT_EQ(registry->KilledEnemies().size(), 1u);
    EXPECT_FALSE(registry->KilledEnemies()[0].isNecessaryToKill);
    // Still 0 of 2: the optional kill enters neither side of the fraction.
    EXPECT_EQ(registry->ObjectivePercentage(), 0);
    EXPECT_TRUE(ends.empty());
}

TEST_F(EntityManagerTest, WithoutMustKillEnemiesTheFirstEnemyDeathWinsAtHundredPercent) {
    Protected();
    auto optional = Enemies(2, false);
    Wake();
    Release(optional);
    RecordEnds();
    // With a must-kill total of zero there is nothing to divide by; the first death wins although
    // the other optional enemy is still alive.
    Kill(optional[0]);
    EXPECT_EQ(ends, std::vector<GameResult>{GameResult::Win});
    EXPECT_EQ(registry->ObjectivePercentage(), 100);
}

TEST_F(EntityManagerTest, WinIsRaisedOnceBeforeTheLastPercentageAndListenersGoAtTheEndOfTheFrame) {
    Protected();
    auto enemies = Enemies(2);
    Wake();
    Release(enemies);
    std::vector<int32_t> percentAtEnd;
    // Reads the percentage from inside OnEnd. The second of two kills ends the battle while the
    // stored value is still 50, and 100 is announced afterwards.
    gm->OnEnd.Add([&](GameResult) { percentAtEnd.push_back(registry->ObjectivePercentage()); });
    std::vector<int32_t> announced;
    registry->onEnemyDie.Add([&](int32_t p) { announced.push_back(p); });
    registry->onFriendDamage.Add([](float, float) {});

    Kill(enemies[0]);
    Kill(enemies[1]);
    EXPECT_EQ(percentAtEnd, std::vector<int32_t>{50}) << "the end sees the previous death's percentage";
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ((announced), (std::vector<int32_t>{50, 100})) << "the final announcement still goes out";
    EXPECT_EQ(gm->gameResult, GameResult::Win);
    EXPECT_TRUE(registry->onEnemyDie.HasSubscribers());
    Frames(1);
    EXPECT_FALSE(registry->onEnemyDie.HasSubscribers());
    EXPECT_FALSE(registry->onFriendDamage.HasSubscribers());
}

// Runs both orders without a frame between the two deaths. Whichever comes first decides the
// result, and the second must change neither the level nor the fail count.
TEST_F(EntityManagerTest, AWinAndALossInTheSameFrameEndTheBattleOnce) {
    for (bool friendFirst : {false, true}) {
        SetUp();
        TestUnit* main = Protected();
        auto enemies = Enemies(1);
        Wake();
        Release(enemies);
        const int levelBefore = player->CurrentLevel;
        RecordEnds();
        if (friendFirst) Kill(main);
        Kill(enemies[0]);
        if (!friendFirst) Kill(main);
        const GameResult first = friendFirst ? GameResult::LooseFriendDie : GameResult::Win;
        EXPECT_EQ(ends, std::vector<GameResult>{first}) << "friend first: " << friendFirst;
        EXPECT_EQ(player->CurrentLevel, levelBefore + (friendFirst ? 0 : 1));
        EXPECT_EQ(player->LastLevelFailsCount, friendFirst ? 1 : 0);
        // The log belongs to the fixture object, so the first round's result would otherwise show
        // up in the second.
        ends.clear();
        TearDown();
    }
}

TEST_F(EntityManagerTest, TheProtectedFriendsDeathLosesThenEveryUnitGoesIdle) {
    TestUnit* main = Protected();
    TestUnit* ally = Unit("Ally", EntityType::Freind);
    auto enemies = Enemies(2);
    Wake();
    Release(enemies);
    // Starts at -1 so that the 0 expected below also proves that the OnEnd listener ran.
    int idleAtEnd = -1;
    gm->OnEnd.Add([&](GameResult r) {
        ends.push_back(r);
        idleAtEnd = enemies[0]->idles + ally->idles;
    });
    Kill(main);
    EXPECT_EQ(ends, std::vector<GameResult>{GameResult::LooseFriendDie});
    EXPECT_EQ(idleAtEnd, 0) << "the loss comes first";
    EXPECT_EQ(enemies[0]->idles, 1);
    EXPECT_EQ(enemies[1]->idles, 1);
    EXPECT_EQ(ally->idles, 1);
    EXPECT_EQ(registry->MainObjectiveFriend(), nullptr);
    EXPECT_FLOAT_EQ(registry->FriendHealthPercentage(), 0.f);
}

TEST_F(EntityManagerTest, NearestEnemyKeepsTheEarlierOnATieAndVehiclesAreMeasuredFromTheFriend) {
    Protected();
    // A and B both lie 10 units from the origin, so the one registered first wins; C at (0, 3, 4)
    // is only 5 away and replaces it.
    TestUnit* a = Unit("A", EntityType::Enemy, {0, 0, 10});
    TestUnit* b = Unit("B", EntityType::Enemy, {10, 0, 0});
    EXPECT_EQ(registry->GetNearestEnemyForce(), a);
    TestUnit* c = Unit("C", EntityType::Enemy, {0, 3, 4});
    EXPECT_EQ(registry->GetNearestEnemyForce(), c);
    (void)b;

    EXPECT_EQ(registry->GetNearestEnemyForceVehicle(), nullptr) << "no vehicle yet";
    // Again a tie, at 20 units each, and the first one made is expected.
    TestVehicle* far = Unit<TestVehicle>("Far", EntityType::Enemy, {0, 0, -20});
    TestTank* tie = Unit<TestTank>("Tie", EntityType::Enemy, {20, 0, 0});
    EXPECT_EQ(registry->GetNearestEnemyForceVehicle(), far);
    (void)tie;
}

TEST_F(EntityManagerTest, WithoutAProtectedFriendQueriesAndHealsAreSafe) {
    TestUnit* main = Protected();
    TestUnit* e = Unit("E", EntityType::Enemy, {5, 0, 0});
    // From (1, 1, 1), V is 2 away and W about 4.24. From the origin W would win with 3 against
    // about 3.32, so the pair tells the two reference points apart.
    TestVehicle* v = Unit<TestVehicle>("V", EntityType::Enemy, {1, 1, 3});
    TestVehicle* w = Unit<TestVehicle>("W", EntityType::Enemy, {0, 0, -3});  // nearer to the origin
    Kill(main);
    Frames(1);
    int friendDamage = 0;
    // Subscribed after the frame that follows the death. A win drops the registry's listeners at
    // the end of its frame, and a listener lost to such a clean-up would leave the count at 0 for
    // the wrong reason.
    registry->onFriendDamage.Add([&](float, float) { ++friendDamage; });
    EXPECT_EQ(registry->GetNearestEnemyForce(), nullptr);
    EXPECT_EQ(registry->GetNearestFriendForce({}), nullptr);
    EXPECT_EQ(registry->GetNearestEnemyForceVehicle(), v) << "measured from (1, 1, 1)";
    registry->HealFriend(20);
    registry->FriendDamage(0.f, -20.f);
    EXPECT_EQ(friendDamage, 0);
    (void)e;
    (void)w;
}

TEST_F(EntityManagerTest, FriendDamageReportsTheProtectedFriendsHitPoints) {
    TestUnit* main = Protected(250.f);
    std::vector<std::pair<float, float>> reports;
    registry->onFriendDamage.Add([&](float remaining, float damage) { reports.emplace_back(remaining, damage); });
    main->health->TakeDamage(30);
    registry->HealFriend(20);
    // The 0 passed here appears in no report: the remaining value is the friend's own, 250 - 30 =
    // 220 and then 220 + 20 = 240. Healing is reported as negative damage.
    registry->FriendDamage(0.f, -20.f);
    // Hit points, not a share of MaxHealth: content gives the protected friend exactly 100.
    const std::vector<std::pair<float, float>> expected{{220.f, 30.f}, {240.f, -20.f}};
    EXPECT_EQ(reports, expected);
    EXPECT_FLOAT_EQ(registry->FriendHealthPercentage(), 240.f);
}

}  // namespace
}  // namespace game::testing
