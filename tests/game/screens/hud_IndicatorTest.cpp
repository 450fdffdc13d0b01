/*
 * Checks the arrows that point to units off screen, and the markers of friendly units, against
 * live game objects. The fixture sets up a ticker, a pool of two arrows and the manager; a test
 * then spawns units, lets game time pass with Seconds or Frames, and reads back arrows, markers
 * and pool counts. An arrow is taken from the pool when a unit appears and returns there after the
 * unit dies. Time must pass between a spawn and the lookup, because the manager does not react at
 * once. Marker objects are built from a small template registered in memory.
 */
#include <cmath>

#include "core/Ticker.h"
#include "engine/assets/AssetDatabase.h"
#include "hud_Fixture.h"
#include "screens/IndicatorManagerAdvanced.h"
#include "screens/IndicatorPool.h"
#include "screens/ProtectionUiBox.h"

namespace game::testing {
namespace {

// A unit whose body stays after death (a wreck), so only the death tells the marker to stay away.
class Wreck : public Entity {
public:
    void Die() override {}
};

class IndicatorTest : public HudFixture {
protected:
    // The pool is added to an inactive object so that StartSize is already 2 when the object is
    // switched on; set later, it would miss the filling of the queue that the pool test counts on.
    void SetUp() override {
        HudFixture::SetUp();
        engine::AssetDatabase::AddFile(
            "ui/markers.json", R"({"templates": [{"address": "Force_Protection_Ui", "object": {"name": "Marker"}}]})");
        engine::RenderSystem::SetViewport(1280, 720);
        camera = MainCamera();
        GameObject::Create("Ticker")->AddComponent<Ticker>();
        GameObject* p = GameObject::Create("Pool");
        p->SetActive(false);
        pool = p->AddComponent<IndicatorPool>();
        pool->StartSize = 2;
        p->SetActive(true);
        indicators = GameObject::Create("Indicators")->AddComponent<IndicatorManagerAdvanced>();
    }
    void TearDown() override {
        HudFixture::TearDown();
        engine::AssetDatabase::Clear();
    }
    // Steps 0.3 seconds, enough for the manager to notice a new unit, then looks the arrow up. The
    // result can be null, so callers assert on it before use.
    GameObject* ArrowAfterTick(const Entity* e) {
        Seconds(0.3f);
        return indicators->ArrowOf(e->gameObject());
    }
    static Vec2 Placed(const GameObject* arrow) {
        return arrow->GetComponent<engine::RectTransform>()->anchoredPosition;
    }

    engine::Camera* camera = nullptr;
    IndicatorPool* pool = nullptr;
    IndicatorManagerAdvanced* indicators = nullptr;
};

// Dividing by a negative depth mirrors a point behind the camera, so a plain projection would send
// the "behind" arrows the wrong way; four of the five cases guard against that.
TEST_F(IndicatorTest, EnemyArrowsPointTowardsTheTargetAlsoBehindTheCamera) {
    struct Case {
        const char* name;
        Vec3 position;
        Vec2 direction;  // expected unit direction on screen
    };
    // The camera sits at the origin looking along +Z.
    const Case cases[] = {
        {"ahead right", {60, 0, 50}, {1, 0}},     {"behind right", {60, 0, -50}, {1, 0}},
        {"behind left", {-60, 0, -50}, {-1, 0}},  {"behind above", {0, 60, -50}, {0, 1}},
        {"behind below", {0, -60, -50}, {0, -1}},
    };
    Wake();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUnit* enemy = Unit(c.name, EntityType::Enemy, c.position);
        GameObject* arrow = ArrowAfterTick(enemy);
        ASSERT_NE(arrow, nullptr);
        EXPECT_TRUE(arrow->activeSelf());
        const Vec2 at = Placed(arrow);
        EXPECT_NEAR(glm::length(at), indicators->Radius, 1e-3f);
        // The offset divided by the radius is a unit vector, so a dot product above 0.9 allows
        // about 25 degrees of error.
        EXPECT_GT(glm::dot(at / indicators->Radius, c.direction), 0.9f);
        // The arrow picture points up when unrotated, hence the 90 degrees taken off: right gives
        // 0 - 90 = -90, up gives 90 - 90 = 0. Down gives -180, which equals 180, so the comparison
        // goes through DeltaAngle instead of subtracting.
        const float expectedAngle = std::atan2(c.direction.y, c.direction.x) * math::Rad2Deg - 90.f;
        EXPECT_NEAR(math::DeltaAngle(arrow->transform().LocalEulerAngles().z, expectedAngle), 0.f, 6.f);
        enemy->gameObject()->SetActive(false);  // leaves the registry without a kill
    }
}

TEST_F(IndicatorTest, ATargetAtTheScreenCentreOrNearItHasNoArrow) {
    Wake();
    TestUnit* centre = Unit("centre", EntityType::Enemy, {0, 0, 40});
    TestUnit* near = Unit("near", EntityType::Enemy, {0.5f, 0, 40});
    GameObject* a = ArrowAfterTick(centre);
    // The step for the first unit has already covered both, so the second arrow is looked up
    // without more waiting. Both arrows exist and are merely inactive.
    GameObject* b = indicators->ArrowOf(near->gameObject());
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf()) << "within ShowDistance an enemy is not far";
}

TEST_F(IndicatorTest, AFriendOnScreenOrCloseShowsItsMarkerInsteadOfAnArrow) {
    Wake();
    TestUnit* convoy = Unit("convoy", EntityType::Freind, {0, 0, 5});
    convoy->gameObject()->AddComponent<ProtectionUiBox>();
    GameObject* arrow = ArrowAfterTick(convoy);
    ASSERT_NE(arrow, nullptr);
    ProtectionUiBox* box = convoy->gameObject()->GetComponent<ProtectionUiBox>();
    ASSERT_TRUE(box->UiOBJl);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(box->UiOBJl->activeSelf());

    convoy->transform().SetPosition({-200, 0, -30});  // far behind on the left
    // One frame is enough to swap marker and arrow: visibility follows the unit's position without
    // waiting for the 0.3 seconds a new unit gets.
    Frames(1);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(box->UiOBJl->activeSelf());
    EXPECT_LT(Placed(arrow).x, 0.f);
    EXPECT_NEAR(arrow->transform().LocalScale().x, indicators->FriendArrowScale, 1e-5f);
}

// The pool starts with two arrows, so the third enemy forces a new one and leaves none idle. Two
// kills then give 2 idle and 1 active, which shows that the extra arrow is kept count of like the
// first two.
TEST_F(IndicatorTest, ArrowsOfTargetsThatLeaveGoBackToThePool) {
    Wake();
    std::vector<TestUnit*> enemies;
    for (int i = 0; i < 3; ++i) enemies.push_back(Unit("E" + std::to_string(i), EntityType::Enemy, {100.f, 0, 10}));
    Seconds(0.3f);
    EXPECT_EQ(indicators->activeIndicators().size(), 3u);
    EXPECT_EQ(pool->IdleCount(), 0) << "one more arrow was made when the queue ran dry";
    Kill(enemies[0]);
    Kill(enemies[1]);
    Seconds(0.3f);
    EXPECT_EQ(indicators->activeIndicators().size(), 1u);
    EXPECT_EQ(pool->IdleCount(), 2);
    EXPECT_EQ(indicators->ArrowOf(enemies[2]->gameObject()) != nullptr, true);
}

TEST_F(IndicatorTest, AMarkerWhoseUnitDiedBeforeTheLoadIsNeverMade) {
    Wake();
    auto make = [](const std::string& name) {
        // The object stays inactive until health, type and marker box are in place, so nothing
        // starts with half of its setup.
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<Health>()->health = 100.f;
        go->AddComponent<Wreck>()->Type = EntityType::Freind;
        go->AddComponent<ProtectionUiBox>();
        go->SetActive(true);
        return go;
    };
    GameObject* dead = make("dead");
    GameObject* alive = make("alive");
    Frames(1);  // both start and ask for the marker
    // The kill has to fall between the request for the marker and its arrival. The wreck's empty
    // Die leaves the object standing, so its missing child can still be checked afterwards, while
    // the living twin proves that the load itself worked.
    Kill(dead->GetComponent<Wreck>());
    Frames(3);
    EXPECT_FALSE(dead->GetComponent<ProtectionUiBox>()->UiOBJl);
    EXPECT_EQ(dead->transform().ChildCount(), 0);
    ASSERT_TRUE(alive->GetComponent<ProtectionUiBox>()->UiOBJl);
    EXPECT_EQ(alive->transform().ChildCount(), 1);
    alive->GetComponent<ProtectionUiBox>()->ChageUiState(false);
    EXPECT_FALSE(alive->GetComponent<ProtectionUiBox>()->UiOBJl->activeSelf());
}

}  // namespace
}  // namespace game::testing
