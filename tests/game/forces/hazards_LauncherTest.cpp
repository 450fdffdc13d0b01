/*
 * Tests the missile battery from warm-up to the loss of its own missiles' effect. A fixture adds a
 * harmless missile template to the database, and Battery() assembles a launcher with two tubes, a
 * rack and a warning quad under a separate parent. The tests then run the clock, collect the
 * launched missiles and check their aim, their order and what a contact does to the target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "forces/MissleLucnerMissle.h"
#include "forces/MissleLuncher.h"
#include "hazards_Fixture.h"

namespace game::testing {
namespace {

// DamageAmount is 0 so the missile's own blast takes nothing, and any hit points the target loses
// come by way of the battery.
constexpr const char* kBatteryMissile = R"({"templates": [
  {"address": "BatteryMissile", "object": {"name": "BatteryMissile", "layer": 11, "components": [
    {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}},
    {"type": "Health", "fields": {"health": 10}},
    {"type": "MissleLucnerMissle", "fields": {"DamageAmount": 0}}]}}
]})";

class HazardLauncherTest : public HazardsFixture {
protected:
    void LoadContent() override {
        // The base content is loaded first and this template is added to it; a rejected file fails
        // the test with the database's problems.
        HazardsFixture::LoadContent();
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/hazards.json", kBatteryMissile))
            << engine::ToString(engine::AssetDatabase::Problems());
    }

    MissleLuncher* Battery() {
        parent = GameObject::Create("battery site");
        quad = GameObject::Create("warning quad");
        // It starts hidden so that the test can see the battery switch it on.
        quad->SetActive(false);
        return Spawn<MissleLuncher>("battery", EntityType::Enemy, {0, 0, 100}, Kind({0.5f, 3.f, 1.f, 0.f, 1}), {},
                                    [&](MissleLuncher& b) {
                                        b.transform().SetParent(&parent->transform());
                                        b.Turret = Child(&b, "rack", {0, 2, 0});
                                        b.LunchPoints.emplace_back(Child(&b, "tube 0", {-1, 2, 0}));
                                        b.LunchPoints.emplace_back(Child(&b, "tube 1", {1, 2, 0}));
                                        b.MisslePrefab = TemplateRef{"BatteryMissile"};
                                        b.quads.emplace_back(quad);
                                    });
    }
    static std::vector<MissleLucnerMissle*> Missiles() { return FindObjectsOfType<MissleLucnerMissle>(); }

    GameObject* parent = nullptr;
    GameObject* quad = nullptr;
};

TEST_F(HazardLauncherTest, RaisesItsRackThenLaunchesFromEachTubeInTurnWithoutRests) {
    TestUnit* target = Protected(1000.f);
    MissleLuncher* battery = Battery();
    Frames(1);
    EXPECT_TRUE(quad->activeSelf());
    // Opens fire after TurretRotateDiuration (2) and the first rest (1): shots at 3, 3.5, 4 ...
    RunUntil(2.9f);
    EXPECT_TRUE(Missiles().empty());
    RunUntil(5.1f);
    std::vector<MissleLucnerMissle*> launched = Missiles();
    // Shots at 3, 3.5, 4, 4.5 and 5 seconds make five by 5.1.
    ASSERT_EQ(launched.size(), 5u);  // more than a burst of ShootCount 3: no rests
    int leftTube = 0;
    for (MissleLucnerMissle* m : launched) {
        EXPECT_EQ(m->luncher.Get(), battery);
        EXPECT_FALSE(m->DynamicDestination);
        EXPECT_EQ(m->DestinationPoint, target->transform().Position());
        // Tube 0 stands at x -1 and tube 1 at x 1, so the sign of the start point tells which tube
        // fired.
        if (m->startPoint.x < 0.f) ++leftTube;
    }
    EXPECT_EQ(leftTube, 3);  // tubes 0, 1, 0, 1, 0

    RunUntil(12.f);
    const Vec3 rack = math::EulerAngles(battery->Turret->transform().Rotation());
    // A pitch of -44 degrees reads as 316 in the 0 to 360 range.
    EXPECT_NEAR(rack.x, 360.f - 44.f, 0.5f);
    EXPECT_NEAR(rack.y, 180.f, 0.5f);
}

TEST_F(HazardLauncherTest, AContactCostsTheTargetHitPointsUntilTheBatteryIsGone) {
    TestUnit* target = Protected(1000.f);
    MissleLuncher* battery = Battery();
    RunUntil(3.1f);
    std::vector<MissleLucnerMissle*> launched = Missiles();
    ASSERT_FALSE(launched.empty());
    Ref<MissleLucnerMissle> missile = launched.front();
    // The thing touched is terrain, not the target, yet the target drops from 1000 to 900: the
    // contact reports to the battery, which charges its target.
    missile->OnTriggerEnter(*Contact("Terrain", engine::Layers::Terrain));
    EXPECT_EQ(target->health->health, 900.f);
    EXPECT_FALSE(missile->health->isDead);  // the ground does not stop it

    // The Ref is taken before the kill because the raw parent pointer cannot tell whether its
    // object still exists.
    Ref<GameObject> site = parent;
    Kill(battery);
    Frames(1);
    EXPECT_FALSE(site);  // its parent goes with it
    ASSERT_TRUE(missile);
    // With its launcher gone the missile must still die on contact, but there is no battery left
    // to charge the target, so health stays at 900.
    missile->OnTriggerEnter(*Contact("Player"));  // the battery no longer exists
    EXPECT_EQ(target->health->health, 900.f);
    EXPECT_TRUE(missile->health->isDead);
}

}  // namespace
}  // namespace game::testing
