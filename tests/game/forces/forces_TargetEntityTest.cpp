/*
 * Checks what a target does with its health bar and what it leaves behind when it dies. The setup
 * registers the component classes and loads the bar's template and a small Boom template, because
 * the bar and the death effect are created from the asset database. The bar arrives some frames
 * after it is asked for, so the tests step frame by frame between the request, the load's
 * completion and a death.
 */
#include <fstream>
#include <sstream>

#include "core/CoreClasses.h"
#include "core/HealthUi.h"
#include "engine/assets/AssetDatabase.h"
#include "forces/ForcesClasses.h"
#include "forces/InjuredSoldier.h"
#include "forces/TargetEntity.h"
#include "forces_Fixture.h"

namespace game::testing {
namespace {

class TargetEntityTest : public ForcesFixture {
protected:
    void SetUp() override {
        ForcesFixture::SetUp();
        RegisterCoreClasses();
        RegisterForcesClasses();
        engine::AssetDatabase::Clear();
        const std::string bar = std::string(OVERHAWK_SOURCE_DIR) + "/data/forces/health_bar.json";
        ASSERT_TRUE(engine::AssetDatabase::AddFile(bar, ReadFile(bar)));
        ASSERT_TRUE(engine::AssetDatabase::AddFile(
            "tests/boom.json", R"({"templates": [{"address": "Boom", "object": {"name": "Boom"}}]})"));
    }
    void TearDown() override {
        ForcesFixture::TearDown();
        engine::AssetDatabase::Clear();
    }
    template <class T = TargetEntity>
    T* Target(EntityType side, Vec3 position) {
        GameObject* go = GameObject::Create("Target");
        // The object stays inactive until it is filled in, so that nothing starts on a target
        // without its side, offset and health.
        go->SetActive(false);
        go->transform().SetPosition(position);
        // The quarter turn lets the tests tell an unrotated bar or effect from one that takes over
        // the target's rotation.
        go->transform().SetEulerAngles({0.f, 90.f, 0.f});
        go->AddComponent<Health>()->health = 80.f;
        T* t = go->AddComponent<T>();
        t->Type = side;
        t->healthUiOffset = {0.f, 2.f, 0.f};
        go->SetActive(true);
        return t;
    }
};

TEST_F(TargetEntityTest, TheHealthBarArrivesLaterAboveTheTargetTintedBySide) {
    const struct {
        EntityType side;
        Color color;
    } cases[] = {{EntityType::Freind, {0.f, 1.f, 0.4437966f, 1.f}},
                 {EntityType::Enemy, {1.f, 0.f, 0.f, 1.f}},
                 {EntityType::GameElement, {0.f, 0.f, 0.f, 1.f}}};
    for (const auto& c : cases) {
        TargetEntity* t = Target(c.side, {4.f, 0.f, -2.f});
        Frames(1);
        EXPECT_FALSE(t->healthUi) << "the load completes in a later frame";
        Frames(1);
        HealthUi* bar = t->healthUi.Get();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->transform().Parent(), &t->transform());
        const Vec3 at = bar->transform().Position();
        EXPECT_NEAR(math::Distance(at, {4.f, 2.f, -2.f}), 0.f, 1e-4f);
        EXPECT_NEAR(math::Angle(bar->transform().Rotation(), math::Identity()), 0.f, 1e-3f);
        EXPECT_EQ(bar->SliderColor, c.color);
        EXPECT_FLOAT_EQ(bar->MaxHealth, 80.f);
        t->health->TakeDamage(20);
        // 80 - 20 leaves 60, and 60 / 80 = 0.75: the value is a fraction, not hit points.
        EXPECT_FLOAT_EQ(bar->value, 0.75f);
    }
}

TEST_F(TargetEntityTest, ATargetThatDiesBeforeItsBarLoadsGetsNone) {
    InjuredSoldier* t = Target<InjuredSoldier>(EntityType::Freind, {});
    Frames(1);  // Start asks for the bar
    Kill(t);
    // The load completes in the frame the dying target is still there.
    bool barSeen = false;
    // The look is taken inside the frame, at rendering, because a bar attached to the dying target
    // could be gone with it by the time Frames returns.
    const int hook = engine::Engine::AddHook(engine::FrameHook::Render,
                                             [&] { barSeen = barSeen || FindObjectOfType<HealthUi>(true); });
    Frames(1);
    // The hook refers to the local barSeen and must be gone before the test returns.
    engine::Engine::RemoveHook(hook);
    EXPECT_FALSE(barSeen);
}

TEST_F(TargetEntityTest, DyingLeavesItsEffectUnrotatedAndRemovesTheTarget) {
    TargetEntity* t = Target(EntityType::GameElement, {1.f, 2.f, 3.f});
    t->DieVFX = TemplateRef{"Boom"};
    // The reference turns empty once the object is destroyed, which a plain pointer could not
    // show.
    Ref<GameObject> target = t->gameObject();
    Kill(t);
    Frames(1);
    EXPECT_FALSE(target);
    GameObject* boom = GameObject::Find("Boom");
    ASSERT_TRUE(boom);
    EXPECT_NEAR(math::Distance(boom->transform().Position(), {1.f, 2.f, 3.f}), 0.f, 1e-4f);
    EXPECT_NEAR(math::Angle(boom->transform().Rotation(), math::Identity()), 0.f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
