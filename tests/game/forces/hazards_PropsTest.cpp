/*
 * Tests explosive props, the bonuses a drone gives them, and the collapsing bridge. Prop() builds
 * a small destructible object whose blast hits its own layer, which lets props set off one another
 * as well as hurt the victims placed around them. Distances are chosen so that each victim can be
 * reached by one particular blast only. The bridge test follows a timed sequence instead, and the
 * first test checks that blast settings are read from their stored names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/physics/Rigidbody.h"
#include "forces/DestroyableBridge.h"
#include "forces/ExplosiveBarrel.h"
#include "forces/ExplosiveCar.h"
#include "forces/FuelTruck.h"
#include "forces/MissleBase.h"
#include "hazards_Fixture.h"
#include "weapons/Drone.h"

namespace game::testing {
namespace {

class HazardPropsTest : public HazardsFixture {
protected:
    template <class P = ExplosiveBarrel>
    P* Prop(const std::string& name, Vec3 at, float area = 5.f) {
        GameObject* go = GameObject::Create(name);
        // Kept inactive while the fields are filled in, so the prop wakes with its final health,
        // damage and radius.
        go->SetActive(false);
        go->SetLayer(kUnits);
        go->transform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        go->AddComponent<Health>()->health = 10.f;
        P* p = go->AddComponent<P>();
        p->DamageAmount = 100;
        p->blast.damageArea = area;
        // The same layer as the prop itself, so a neighbouring prop is a valid target and chains
        // can form.
        p->DamagableLayer = 1 << kUnits;
        go->SetActive(true);
        return p;
    }
};

// Missiles, props and ramming units keep their blast in one record while content spells its
// fields as before; a prop's blast has no falloff to set.
TEST_F(HazardPropsTest, BlastsReadTheirStoredFieldNames) {
    const char* kFlat = R"({"DamageArea": 12, "FalloffDamageArea": 2.5, "ExplosionMultiplier": 3,
                            "MaxExplosionPower": 9})";
    const auto read = [](Component* c, const char* text, std::vector<engine::ContentProblem>& problems) {
        return engine::ReadJsonText(
            text, [c](Fields& f) { c->Reflect(f); }, problems);
    };
    GameObject* go = GameObject::Create("Holder");
    // The holder is never activated: the components serve only as targets for reading fields.
    go->SetActive(false);
    auto* missile = go->AddComponent<MissleBase>();
    auto* truck = go->AddComponent<FuelTruck>();
    // Each component is paired with its own blast record, so one loop can check that the flat
    // names land inside it.
    const std::pair<Component*, const BlastShape*> flat[] = {{missile, &missile->blast}, {truck, &truck->blast}};
    for (const auto& [component, blast] : flat) {
        std::vector<engine::ContentProblem> problems;
        EXPECT_TRUE(read(component, kFlat, problems)) << component->ClassName() << engine::ToString(problems);
        EXPECT_EQ(blast->damageArea, 12.f) << component->ClassName();
        EXPECT_EQ(blast->falloffDamageArea, 2.5f) << component->ClassName();
        EXPECT_EQ(blast->explosionMultiplier, 3.f) << component->ClassName();
        EXPECT_EQ(blast->maxExplosionPower, 9.f) << component->ClassName();
    }

    auto* barrel = go->AddComponent<ExplosiveBarrel>();
    std::vector<engine::ContentProblem> problems;
    EXPECT_TRUE(read(barrel, R"({"DamageArea": 6, "ExplosionMultiplier": 2, "MaxExplosionPower": 4})", problems))
        << engine::ToString(problems);
    EXPECT_EQ(barrel->blast.damageArea, 6.f);
    EXPECT_EQ(barrel->blast.falloffDamageArea, 1.f);
    EXPECT_EQ(barrel->blast.explosionMultiplier, 2.f);
    EXPECT_EQ(barrel->blast.maxExplosionPower, 4.f);
    // A barrel does not accept this name: the read reports failure and the value keeps its default
    // of 1.
    EXPECT_FALSE(read(barrel, R"({"FalloffDamageArea": 3})", problems));
    EXPECT_EQ(barrel->blast.falloffDamageArea, 1.f);
}

TEST_F(HazardPropsTest, ABarrelSetsOffTheNextAndEachExplodesOnce) {
    // Props stand 4 apart with a radius of 5, so a reaches b but not c, which is 8 away; c can
    // only go off through b. The victim at -3 is 7 from b, and the one at 12 is 8 from b, so each
    // should be hit exactly once.
    ExplosiveBarrel* a = Prop("a", {0, 0, 0});
    ExplosiveBarrel* b = Prop("b", {4, 0, 0});
    ExplosiveCar* c = Prop<ExplosiveCar>("c", {8, 0, 0});
    TestUnit* nearA = Victim("near a only", {-3, 0, 0});
    TestUnit* nearC = Victim("near c only", {12, 0, 0});
    std::vector<float>& hitsA = RecordHits(nearA);
    std::vector<float>& hitsC = RecordHits(nearC);
    Ref<ExplosiveBarrel> aliveA = a;
    Ref<ExplosiveCar> aliveC = c;
    Frames(1);

    a->health->TakeDamage(100);
    a->Die();                 // a second death notice in the same frame
    EXPECT_FALSE(a->isDied);  // the blast waits for the end of the frame
    // Each explosion waits for the end of a frame, so the chain of three needs several frames to
    // run through.
    Frames(6);
    EXPECT_TRUE(a->isDied && b->isDied);
    EXPECT_FALSE(aliveC);  // the car exploded and went at once
    // A late death notice, after the blast, must not produce a second hit on either victim.
    a->Die();
    Frames(1);
    EXPECT_EQ(hitsA.size(), 1u);
    EXPECT_EQ(hitsC.size(), 1u);
    EXPECT_TRUE(aliveA);  // the barrel 0.3 seconds later
    RunUntil(Time::time + 0.4f);
    EXPECT_FALSE(aliveA);
    // Props belong to neither side: nothing is counted as a kill.
    EXPECT_TRUE(registry->KilledEnemies().empty());
}

TEST_F(HazardPropsTest, TheDronesBonusesRaiseAPropsBlast) {
    GameObject* d = GameObject::Create("Drone");
    // The drone is switched on with its bonuses already set, and before the barrel exists.
    d->SetActive(false);
    Drone* drone = d->AddComponent<Drone>();
    drone->EnvironmentEsplosiveExtraDamage = 50;
    drone->EnvironmentEsplosiveExtraRadiusMultiplier = 1.3f;
    d->SetActive(true);
    ExplosiveBarrel* barrel = Prop("barrel", {0, 0, 0}, 6.f);
    // At 7.5 the victim is outside the plain radius of 6 but inside 6 * 1.3 = 7.8, so only the
    // raised blast can hurt it. Damage likewise goes from 100 to 100 + 50 = 150.
    TestUnit* inside = Victim("inside the raised radius", {7.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(barrel->DamageAmount, 150);
    EXPECT_NEAR(barrel->blast.damageArea, 7.8f, 1e-4f);
    barrel->health->TakeDamage(100);
    Frames(2);
    EXPECT_LT(inside->health->health, 1000.f);
}

TEST_F(HazardPropsTest, BridgePiecesArePushedInTurnUntilTheirSecondRunsOut) {
    GameObject* bridgeGo = GameObject::Create("bridge");
    auto* bridge = bridgeGo->AddComponent<DestroyableBridge>();
    bridge->destructionDelay = 0.3f;
    GameObject* intact = GameObject::Create("ok", &bridgeGo->transform());
    GameObject* broken = GameObject::Create("des", &bridgeGo->transform());
    broken->SetActive(false);
    bridge->ok = intact;
    bridge->des.emplace_back(broken);
    std::vector<Ref<GameObject>> pieces;
    for (int i = 0; i < 8; ++i) {
        GameObject* p = GameObject::Create("piece " + std::to_string(i));
        p->transform().SetPosition({float(i), 0, 0});
        p->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        pieces.emplace_back(p);
        bridge->DestroyablePeaces.emplace_back(p);
    }
    Frames(1);
    // The swap from intact to broken happens within this call, so it is checked before any frame
    // runs.
    bridge->Destroy();
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    const float broke = Time::time;
    RunUntil(broke + 0.95f);
    // Pushed at 0, 0.3, 0.6 and 0.9 seconds; the fifth would come at 1.2, after its lifetime.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(pieces[size_t(i)]);
        const auto* body = pieces[size_t(i)]->GetComponent<engine::Rigidbody>();
        // The pieces are made without a Rigidbody, so having one marks a piece as already pushed;
        // with a 0.3 second delay that is the first four.
        EXPECT_EQ(body != nullptr, i < 4);
        if (body) {
            EXPECT_FALSE(body->isKinematic());
            EXPECT_EQ(body->mass(), DestroyableBridge::kPieceMass);
            EXPECT_GT(glm::length(body->velocity()), 0.f);
        }
    }
    RunUntil(broke + 1.5f);
    // Pieces that were never pushed have to go as well, not just the first four.
    for (const Ref<GameObject>& p : pieces) EXPECT_FALSE(p);

    Fresh();
    GameObject* lone = GameObject::Create("no pieces");
    Ref<GameObject> alive = lone;
    // With no pieces and neither ok nor des set, the call must cope with the empty lists and still
    // remove the bridge object.
    lone->AddComponent<DestroyableBridge>()->Destroy();
    Frames(1);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game::testing
