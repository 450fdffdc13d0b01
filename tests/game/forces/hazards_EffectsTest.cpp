/*
 * Exercises the visual aftermath of kills: a wreck tossed up and swapped for pieces, debris that
 * scatters and expires, and a corpse losing its heat. Each test builds a small object by hand,
 * lets the clock run to just before and just after an expected moment, and compares the two
 * states. RunUntil takes absolute time, so the figures count from the test's start.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "forces/DeadSoldierMaterialFadeEffect.h"
#include "forces/ExplodePeaces.h"
#include "forces/ExplodeUpAndBlowUp.h"
#include "hazards_Fixture.h"

namespace game::testing {
namespace {

using HazardEffectsTest = HazardsFixture;

GameObject* BodyObject(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>();
    return go;
}

TEST_F(HazardEffectsTest, AWreckIsThrownUpThenBurstsIntoItsPieces) {
    GameObject* wreck = BodyObject("wreck");
    // The wreck stays inactive until its child and DestroyPeaces are in place, since the effect
    // acts once the object is switched on.
    wreck->SetActive(false);
    wreck->transform().SetPosition({5, 0, 0});
    GameObject* part = BodyObject("part", &wreck->transform());
    auto* blow = wreck->AddComponent<ExplodeUpAndBlowUp>();
    blow->DestroyPeaces = TemplateRef{"Wreck"};
    Ref<GameObject> alive = wreck;
    wreck->SetActive(true);
    Frames(2);
    EXPECT_GT(wreck->GetComponent<engine::Rigidbody>()->velocity().y, 0.f);
    EXPECT_GT(part->GetComponent<engine::Rigidbody>()->velocity().y, 0.f);
    RunUntil(1.1f);
    EXPECT_TRUE(alive);
    RunUntil(1.3f);
    EXPECT_FALSE(alive);
    // The spawned template is recognised by its Animator's controller name; exactly one shows that
    // the burst happened once.
    int pieces = 0;
    for (const engine::Animator* a : FindObjectsOfType<engine::Animator>())
        if (a->controller == "Wreck") ++pieces;
    EXPECT_EQ(pieces, 1);
}

TEST_F(HazardEffectsTest, DebrisFliesApartEachTimeItAppearsAndGoesAfterFiveSeconds) {
    GameObject* debris = GameObject::Create("debris");
    debris->SetActive(false);
    GameObject* piece = BodyObject("piece", &debris->transform());
    // The offset along x gives the piece a side to fly to, which is why only velocity x is
    // checked.
    piece->transform().SetLocalPosition({1, 0, 0});
    debris->AddComponent<ExplodePeaces>();
    Ref<GameObject> alive = debris;
    debris->SetActive(true);
    Frames(2);
    EXPECT_GT(piece->GetComponent<engine::Rigidbody>()->velocity().x, 0.f);
    RunUntil(4.9f);
    EXPECT_TRUE(alive);
    RunUntil(5.1f);
    EXPECT_FALSE(alive);
}

TEST_F(HazardEffectsTest, ACorpseCoolsDownFromOneAndAHalfSecondsOverTwo) {
    GameObject* corpse = GameObject::Create("corpse");
    auto* body = corpse->AddComponent<engine::MeshRenderer>();
    engine::Material warm;
    warm.heat = 0.8f;
    body->SetMaterial(warm);
    corpse->AddComponent<DeadSoldierMaterialFadeEffect>()->mesh = body;
    RunUntil(1.4f);
    EXPECT_EQ(body->material()->heat, 0.8f);
    // Cooling runs from 1.5 to 3.5 seconds, so 2.5 is halfway and 3.6 is just past the end.
    RunUntil(2.5f);
    EXPECT_GT(body->material()->heat, 0.f);
    EXPECT_LT(body->material()->heat, 0.8f);
    RunUntil(3.6f);
    EXPECT_EQ(body->material()->heat, 0.f);
}

}  // namespace
}  // namespace game::testing
