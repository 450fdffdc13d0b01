#include <gtest/gtest.h>

#include <string>

#include "GameData.h"
#include "core/DamageCalculator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "forces/DestroyableBridge.h"
#include "forces/DestroyerNav.h"
#include "forces/ExplosiveProp.h"
#include "hazards_Fixture.h"

namespace game::testing {
namespace {

// The river and depot props of the later levels, and the bridge, from the game's own data.
class LevelPropsTest : public HazardsFixture {
protected:
    void LoadContent() override { LoadGameData(); }
};

struct BlastCase {
    const char* prop;
    int victimLayer;  // boats and ships sit on Default, ground units on GroundUnits
    float distance;
    float leastDamage;
};

TEST_F(LevelPropsTest, MinesAndDepotsHurtWhatPassesBesideThem) {
    const BlastCase cases[] = {
        {"Prop_RiverMine", engine::Layers::Default, 7.f, 250.f},  // a ship's middle sailing past it
        {"Prop_RiverMine", engine::Layers::GroundUnits, 2.f, 250.f},
        {"Prop_FuelDepot", engine::Layers::GroundUnits, 3.6f, 300.f},  // a tank halted beside it
        {"Prop_FuelDepot", engine::Layers::GroundUnits, 8.f, 78.f},    // a rifleman of the later levels
    };
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " at " + std::to_string(c.distance));
        Fresh();
        GameObject* go = engine::Instantiate(TemplateRef{c.prop}, {0, 0, 0}, math::Identity());
        ASSERT_NE(go, nullptr);
        ASSERT_NE(go->GetComponent<ExplosiveProp>(), nullptr);
        TestUnit* victim = Victim("victim", {c.distance, 0, 0});
        victim->gameObject()->SetLayer(c.victimLayer);
        Frames(1);
        const float before = victim->health->health;
        const ExplosionDTO shot({0, 0.5f, 0}, engine::LayerMask::GetMask({"Props"}), 0.5f, 0.5f, 500.f, 0.f, 0.f);
        DamageCalculator::PerformExplosion(nullptr, shot, go);
        Frames(3);
        EXPECT_GE(before - victim->health->health, c.leastDamage);
    }
}

TEST_F(LevelPropsTest, ADestroyerSailingThroughTheBridgeWrecksIt) {
    Protected();
    Wake();
    GameObject* bridgeObject = engine::Instantiate(TemplateRef{"Prop_DestroyableBridge"}, {0, 0, 20}, math::Identity());
    ASSERT_NE(bridgeObject, nullptr);
    auto* bridge = bridgeObject->GetComponent<DestroyableBridge>();
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(bridge->ok);
    ASSERT_EQ(bridge->des.size(), 1u);
    EXPECT_FALSE(bridge->des[0]->activeSelf());

    // Its hull reaches 20 units ahead of its middle: it meets the deck after a few units.
    GameObject* ship = engine::Instantiate(TemplateRef{"Unit_DestroyerNav"}, {0, 0, 48}, math::Euler(0.f, 180.f, 0.f));
    ASSERT_NE(ship, nullptr);
    auto* destroyer = ship->GetComponent<DestroyerNav>();
    ASSERT_NE(destroyer, nullptr);
    for (float z : {30.f, 0.f}) {
        GameObject* point = GameObject::Create("point");
        point->transform().SetPosition({0, 0, z});
        destroyer->PathPoints.emplace_back(point->AddComponent<PathPointMarker>());
    }
    Log::BeginCapture();
    RunUntil(Time::time + 4.f);
    EXPECT_TRUE(Log::Contains("Bridge Boom!"));
    Log::EndCapture();
    EXPECT_FALSE(bridge->ok->activeSelf());
    EXPECT_TRUE(bridge->des[0]->activeSelf());
    RunUntil(Time::time + 2.f);
    for (const Ref<GameObject>& piece : bridge->DestroyablePeaces) EXPECT_FALSE(piece.Get()) << "pieces live a second";
}

}  // namespace
}  // namespace game::testing
