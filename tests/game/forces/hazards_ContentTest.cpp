/*
 * Loads the game's own templates and checks hazards in play rather than built by hand. The content
 * rules run first; then missiles and props are instantiated by address, given a frame to start,
 * and struck through DamageCalculator as a weapon would do it. The damage report, the Ref handles
 * and a bystander's health then show whether each blast took effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "Boot.h"
#include "GameData.h"
#include "core/DamageCalculator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/Instantiate.h"
#include "forces/ExplosiveBarrel.h"
#include "forces/ExplosiveCar.h"
#include "forces/MissleLucnerMissle.h"
#include "forces/ScudLuncher_Missle.h"
#include "hazards_Fixture.h"

namespace game::testing {
namespace {

// The game's own missile and prop templates.
class HazardTemplatesTest : public HazardsFixture {
protected:
    void LoadContent() override { LoadGameData(); }
};

TEST_F(HazardTemplatesTest, PassTheContentRules) {
    engine::ClearContentRules();
    AddGameContentRules();
    const engine::ContentReport report = engine::CheckContent();
    // Only problems whose text names the hazards/ path fail this test, though the whole report is
    // printed.
    EXPECT_EQ(report.ToString().find("hazards/"), std::string::npos) << report.ToString();
}

TEST_F(HazardTemplatesTest, MissilesAreShootableGameElementsAndPropsBlowUpWhenShot) {
    for (const char* address : {"Apache_missle", "ScudLuncher_Missle", "MissleLucnerMissle"}) {
        SCOPED_TRACE(address);
        // The three missiles share one starting point, so after a single frame of flight one blast
        // of radius 2 still reaches them all.
        GameObject* go = engine::Instantiate(TemplateRef{address}, {0, 30, 0}, math::Identity());
        ASSERT_NE(go, nullptr);
        auto* m = go->GetComponent<MissleBase>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Type, EntityType::GameElement);
        m->Init(Vec3(0, 0, 100));
    }
    Frames(1);
    // The drone's weapons look at these layers.
    const ExplosionDTO shot({0, 30, 0}, engine::LayerMask::GetMask({"GroundUnits", "AirUnits", "Props"}), 2.f, 2.f,
                            500.f, 0.f, 0.f);
    const DamageInfo downed = DamageCalculator::PerformExplosion(nullptr, shot);
    EXPECT_EQ(downed.DamagedEnemies.size(), 3u);

    for (const char* address : {"Prop_ExplosiveBarrel", "Prop_ExplosiveCar"}) {
        SCOPED_TRACE(address);
        GameObject* go = engine::Instantiate(TemplateRef{address}, {50, 0, 0}, math::Identity());
        ASSERT_NE(go, nullptr);
        auto* prop = go->GetComponent<ExplosiveProp>();
        ASSERT_NE(prop, nullptr);
        Ref<ExplosiveProp> alive = prop;
        // Two units away, the victim is outside the shot's 0.5 radius and off its Props mask, so
        // any health it loses must come from the prop's own blast.
        TestUnit* nearby = Victim("nearby", {52, 0, 0});
        Frames(1);
        const ExplosionDTO hit({50, 0, 0}, engine::LayerMask::GetMask({"Props"}), 0.5f, 0.5f, 500.f, 0.f, 0.f);
        DamageCalculator::PerformExplosion(nullptr, hit, go);
        Frames(2);
        EXPECT_TRUE(!alive || alive->isDied);  // the car is gone at once
        EXPECT_LT(nearby->health->health, 1000.f);
        Frames(30);
        Destroy(nearby->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace game::testing
