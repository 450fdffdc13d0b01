/*
 * Follows one ScudLuncher from its spawn to its launch. The setup hook gives it a turret, a
 * missile template and two colliders; after three seconds the turret must be raised, the colliders
 * swapped and a missile aimed at the friend.
 */
#include <gtest/gtest.h>

#include "behaviour_Fixture.h"
#include "forces/ScudLuncher.h"
#include "forces/ScudLuncher_Missle.h"

namespace game::testing {
namespace {

class ScudLuncherTest : public BehaviourFixture {
protected:
    // Keeps the base fixture's content and adds the missile template, which the launcher later
    // finds by its address TestScud.
    void LoadContent() override {
        BehaviourFixture::LoadContent();
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/scud.json", R"({"templates": [
          {"address": "TestScud", "object": {"name": "TestScud", "components": [
            {"type": "Health"}, {"type": "ScudLuncher_Missle", "fields": {"Speed": 1}}]}}]})"))
            << engine::ToString(engine::AssetDatabase::Problems());
    }
};

TEST_F(ScudLuncherTest, RaisesItsRackThenLaunchesAMissileAtTheFriend) {
    TestUnit* friendUnit = Protected();
    Wake();
    engine::BoxCollider* lowered = nullptr;
    engine::BoxCollider* raised = nullptr;
    GameObject* turret = nullptr;
    Spawn<ScudLuncher>("scud", EntityType::Enemy, {0, 0, 60}, Kind({0.f, 1.f, 100.f, 0.2f, 1}, 10.f),
                       {{0, 0, 50}, {0, 0, 40}}, [&](ScudLuncher& u) {
                           turret = Child(&u, "turret", {0, 1, 0});
                           u.Turret = turret;
                           u.TurretRotationSpeed = 90.f;
                           u.ScudMissle = TemplateRef{"TestScud"};
                           lowered = u.gameObject()->AddComponent<engine::BoxCollider>();
                           raised = u.gameObject()->AddComponent<engine::BoxCollider>();
                           raised->SetEnabled(false);
                           // Order matters: the first collider is the one in use while the rack is
                           // down, the second takes over once it is up.
                           u.colliders = {lowered, raised};
                       });
    // Proves that the missile found later was launched during the run.
    EXPECT_EQ(FindObjectOfType<ScudLuncherMissle>(), nullptr);
    RunUntil(Time::time + 3.f);
    // Euler angles can come back as 315 instead of -45; DeltaAngle treats the two as equal.
    EXPECT_NEAR(math::DeltaAngle(turret->transform().LocalEulerAngles().x, -45.f), 0.f, 0.5f);
    auto* missile = FindObjectOfType<ScudLuncherMissle>();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->Target(), friendUnit);
    EXPECT_FALSE(lowered->enabled());
    EXPECT_TRUE(raised->enabled());
}

}  // namespace
}  // namespace game::testing
