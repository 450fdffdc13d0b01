#include <gtest/gtest.h>

#include "behaviour_Fixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "forces/ShooterForce.h"
#include "forces/Warmth.h"

namespace game::testing {
namespace {

class WarmthTest : public BehaviourFixture {
protected:
    // A drawn part with this heat under the unit.
    engine::MeshRenderer* Part(Component* unit, const std::string& name, float heat) {
        auto* r = Child(unit, name, {0, 1, 0})->AddComponent<engine::MeshRenderer>();
        engine::Material m;
        m.heat = heat;
        r->SetMaterial(m);
        return r;
    }
    static float Heat(engine::MeshRenderer* r) { return r->material()->heat; }
};

// Through the real fire cycle: a burst heats the barrel shot by shot, the rest cools it back
// to its own heat; the parts not named keep theirs.
TEST_F(WarmthTest, ABarrelHeatsWithTheBurstAndCoolsInTheRest) {
    Protected(100000.f);
    engine::MeshRenderer *barrel = nullptr, *hull = nullptr;
    // Five shots 0.2 s apart, then 20 s of rest.
    Spawn<ShooterForce>("tank", EntityType::Enemy, {0, 0, 20}, Kind({0.2f, 5.f, 20.f, 0.5f}), {}, [&](ShooterForce& s) {
        barrel = Part(&s, "Barrel1", 0.5f);
        hull = Part(&s, "Hull", 0.45f);
        auto* w = s.gameObject()->AddComponent<Warmth>();
        w->barrels = {"Barrel"};
        w->shotHeat = 0.1f;
    });
    Frames(1);
    EXPECT_FLOAT_EQ(Heat(barrel), 0.5f) << "cold before the first shot";
    RunUntil(2.f);  // the burst is over
    const float hot = Heat(barrel);
    EXPECT_GT(hot, 0.75f) << "five shots heat the barrel";
    EXPECT_LE(hot, 1.f);
    RunUntil(12.f);
    EXPECT_LT(Heat(barrel), 0.52f) << "cooled in the rest";
    EXPECT_GE(Heat(barrel), 0.5f) << "never below its own heat";
    EXPECT_FLOAT_EQ(Heat(hull), 0.45f) << "the hull is no barrel";
}

TEST_F(WarmthTest, EnginesRunHotterMovingThanStandingAndWrecksCool) {
    GameObject* truck = GameObject::Create("truck");
    auto* engine = Part(truck->AddComponent<Health>(), "Engine", 0.9f);
    auto* w = truck->AddComponent<Warmth>();
    w->engines = {"Engine"};
    w->idleEngine = 0.6f;
    RunUntil(Time::time + 10.f);  // standing: the engine settles to idle
    EXPECT_NEAR(Heat(engine), 0.9f * 0.6f, 0.02f);
    for (int i = 0; i < 600; ++i) {  // driving at 6 m/s for 10 s
        truck->transform().SetPosition(truck->transform().Position() + Vec3(0, 0, 0.1f));
        Frames(1);
    }
    EXPECT_NEAR(Heat(engine), 0.9f, 0.02f);

    GameObject* wreck = GameObject::Create("wreck");
    auto* hull = Part(wreck->AddComponent<Health>(), "Hull", 0.9f);
    auto* ember = Part(wreck->GetComponent<Health>(), "Ember", 0.3f);
    auto* cooling = wreck->AddComponent<Warmth>();
    cooling->coolSeconds = 20.f;
    cooling->cooledHeat = 0.45f;
    const float from = Time::time;
    Frames(2);
    EXPECT_GT(Heat(hull), 0.88f) << "burning hot at first";
    RunUntil(from + 10.f);
    EXPECT_NEAR(Heat(hull), 0.675f, 0.02f) << "half way";
    RunUntil(from + 30.f);
    EXPECT_FLOAT_EQ(Heat(hull), 0.45f) << "what charred steel keeps";
    EXPECT_FLOAT_EQ(Heat(ember), 0.3f) << "a part cooler than that is not warmed up";
    // A pooled wreck used again burns anew.
    wreck->SetActive(false);
    wreck->SetActive(true);
    EXPECT_FLOAT_EQ(Heat(hull), 0.9f);
}

}  // namespace
}  // namespace game::testing
