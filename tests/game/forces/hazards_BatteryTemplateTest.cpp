#include <gtest/gtest.h>

#include <string>

#include "GameData.h"
#include "behaviour_Fixture.h"
#include "core/DamageCalculator.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "forces/MissleLuncher.h"
#include "weapons/Hydra70Missle.h"

namespace game::testing {
namespace {

// The game's own templates for the missile levels: the battery and the rocket the drone meets
// it with.
class BatteryTemplateTest : public BehaviourFixture {
protected:
    void LoadContent() override { LoadGameData(); }
    static GameObject* Make(const char* address, Vec3 at = Vec3(0.f)) {
        return engine::Instantiate(TemplateRef{address}, at, math::Identity());
    }
    // A blast of the gun's size and damage on the hull's middle, from the drone's side.
    static void GunBlast(Health& health, GameObject* struck) {
        const ExplosionDTO blast(Vec3(0.f, 1.f, 3.4f), engine::LayerMask{engine::LayerMask::GetMask({"GroundUnits"})},
                                 3.f, 0.7f, 17.f, 0.f, 0.f);
        const float before = health.HealthAmount();
        DamageCalculator::PerformExplosion(nullptr, blast, struck, nullptr);
        EXPECT_LT(health.HealthAmount(), before);
    }
};

TEST_F(BatteryTemplateTest, MakesAFourTubeBatteryWithHiddenWarningMarkers) {
    GameObject* go = Make("Unit_MissleLuncher");
    ASSERT_NE(go, nullptr);
    auto* battery = go->GetComponent<MissleLuncher>();
    ASSERT_NE(battery, nullptr);
    EXPECT_EQ(battery->Type, EntityType::Enemy);
    EXPECT_NE(battery->entityForceData.Get(), nullptr);
    EXPECT_NE(battery->health.Get(), nullptr);
    EXPECT_NE(battery->Turret.Get(), nullptr);
    EXPECT_TRUE(bool(battery->MisslePrefab));
    EXPECT_EQ(battery->LunchPoints.size(), 4u);
    ASSERT_EQ(battery->quads.size(), 4u);
    for (const Ref<GameObject>& q : battery->quads) EXPECT_FALSE(q->activeSelf());
}

TEST_F(BatteryTemplateTest, StaysDamageableAfterItsBoxIsSwitchedOffAtTheFirstLaunch) {
    GameObject* go = Make("Unit_MissleLuncher");
    ASSERT_NE(go, nullptr);
    Health& health = *go->GetComponent<Health>();
    auto* box = go->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    {
        SCOPED_TRACE("box on: a direct hit");
        GunBlast(health, go);
    }
    box->SetEnabled(false);  // what its first launch does
    {
        SCOPED_TRACE("box off: the hull underneath still takes the blast");
        GunBlast(health, nullptr);
    }
}

TEST_F(BatteryTemplateTest, TheRocketTemplateFliesUnguidedFastEnoughToCrossTheField) {
    GameObject* go = Make("Missle_hydra");
    ASSERT_NE(go, nullptr);
    auto* rocket = go->GetComponent<Hydra70Missle>();
    ASSERT_NE(rocket, nullptr);
    rocket->Init(false);
    RunUntil(Time::time + 1.f);
    // Targets stand 50 to 150 units from the drone; a rocket slower than 40 units a second runs
    // out of life before it gets there.
    const float moved = go->transform().Position().z;
    EXPECT_GT(moved, 40.f);
    EXPECT_LT(moved, 90.f);
}

}  // namespace
}  // namespace game::testing
