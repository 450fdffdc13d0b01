/*
 * Covers the visual side of the drone: glitches, jammers, the rotor and the camera's material
 * pass. Glitches and jammers both count their overlapping users, so the visible effect goes on
 * with the first and off with the last. The fixture builds a main camera with a disabled glitch
 * pass, and a jammer reaches that pass through the glitch component while also changing the light
 * and telling enemy units.
 */
#include <vector>

#include "core/EntityManager.h"
#include "core/Health.h"
#include "drone_Fixture.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "forces/Force.h"
#include "weapons/DroneCameraEffect.h"
#include "weapons/DroneGlitch.h"
#include "weapons/JammerEffect.h"
#include "weapons/RotorRotator.h"

namespace game::testing {
namespace {

// An enemy unit that records what the jammer tells it.
class JammedUnit : public Force {
public:
    std::vector<bool> told;
    // Keeping the calls in a list, not just the last value, lets a test notice a message that was
    // sent twice.
    void JammingInterference(bool isJamming) override { told.push_back(isJamming); }
};

class DroneEffectsTest : public DroneFixture {
protected:
    void SetUp() override {
        DroneFixture::SetUp();
        // The glitch component is not handed the pass and has to find it in the scene, so the
        // tagged camera and its pass are built first.
        GameObject* camera = GameObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        effect = camera->AddComponent<engine::ImageEffect>();
        effect->SetEffect("Glitch");
        effect->SetEnabled(false);
        glitch = GameObject::Create("Glitch")->AddComponent<DroneGlitch>();
    }
    // On and Off are not opposites: if the component's state and the pass disagree, both are false
    // and either check fails.
    bool On() const { return glitch->IsGlitching() && effect->enabled(); }
    bool Off() const { return !glitch->IsGlitching() && !effect->enabled(); }

    engine::ImageEffect* effect = nullptr;
    DroneGlitch* glitch = nullptr;
};

TEST_F(DroneEffectsTest, OverlappingGlitchesEndOnlyWhenTheLastOneDoes) {
    // The first argument is the length, the second the delay before it begins.
    glitch->StartGlitch(0.8f, 0.f);  // the battle's start
    Frames(1);
    EXPECT_TRUE(On());
    Seconds(0.3f);
    glitch->Glitch(3.f, 0.5f);  // a Hellfire impact at 0.3 s: on from 0.8 s to 3.8 s
    Seconds(0.6f);              // 0.9 s: the start's glitch has ended, the impact's goes on
    EXPECT_TRUE(On());
    // One glitch is still running, and the pass may go off when this count reaches 0.
    EXPECT_EQ(glitch->NumberOfGlitches, 1);
    Seconds(2.8f);  // 3.7 s
    EXPECT_TRUE(On());
    Seconds(0.2f);  // 3.9 s
    EXPECT_TRUE(Off());
    EXPECT_EQ(glitch->NumberOfGlitches, 0);
}

TEST_F(DroneEffectsTest, AGlitchWithoutLengthStaysUntilStopped) {
    // A length of 0 means no end of its own, so the effect is still on after 10 s.
    glitch->StartGlitch(0.f, 5.f);
    Seconds(10.f);
    EXPECT_TRUE(On());
    // The stop is delayed by half a second: still on at 0.4 s, off at 0.6 s.
    glitch->StopGlitch(0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(On());
    Seconds(0.2f);
    EXPECT_TRUE(Off());
}

TEST_F(DroneEffectsTest, TwoJammersChangeTheLightOnceAndTheEffectEndsWithTheSecond) {
    // The registry must exist before the unit is activated, since the unit enters its enemy list
    // at that point.
    auto* registry = GameObject::Create("EntityManager")->AddComponent<EntityManager>();
    GameObject* unitObject = GameObject::Create("Unit");
    // Held inactive while it is put together, so that its type is already Enemy when it wakes and
    // registers.
    unitObject->SetActive(false);
    unitObject->AddComponent<Health>();
    auto* unit = unitObject->AddComponent<JammedUnit>();
    unit->Type = EntityType::Enemy;
    unit->hasHealthBar = false;
    unitObject->SetActive(true);
    ASSERT_EQ(registry->Enemies().size(), 1u);

    auto* light = GameObject::Create("Sun")->AddComponent<engine::Light>();
    light->intensity = 0.8f;
    light->color = {1.f, 1.f, 0.9f, 1.f};
    auto* jammer = GameObject::Create("Jammer")->AddComponent<JammerEffect>();
    jammer->DefColor = {1.f, 1.f, 1.f, 1.f};
    jammer->OnColor = {0.2f, 1.f, 0.2f, 1.f};
    int shows = 0, ends = 0;
    jammer->ShowEvent.Add([&shows] { ++shows; });
    jammer->EndEvent.Add([&ends] { ++ends; });
    // The jammer reads the light's intensity in its first frame, so this must run before the first
    // Show.
    Frames(1);
    EXPECT_FLOAT_EQ(jammer->lightStreghnth, 0.8f) << "taken from the scene's light at start";

    // Two Shows are followed by two Ends. The second Show and the first End change nothing, which
    // is why the middle rows repeat the first. The last row returns to the intensity of 0.8 read
    // at start, but the color becomes DefColor, not the light's earlier color.
    const struct {
        bool show;
        bool active;
        float intensity;
        Color color;
        int glitches, shows, ends;
        std::vector<bool> told;
    } steps[] = {
        {true, true, 1.7f, jammer->OnColor, 1, 1, 0, {true}},
        {true, true, 1.7f, jammer->OnColor, 1, 1, 0, {true}},
        {false, true, 1.7f, jammer->OnColor, 1, 1, 0, {true}},
        {false, false, 0.8f, jammer->DefColor, 0, 1, 1, {true, false}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto& s = steps[i];
        s.show ? jammer->Show() : jammer->End();
        EXPECT_EQ(jammer->isActive, s.active) << i;
        EXPECT_FLOAT_EQ(light->intensity, s.intensity) << i;
        EXPECT_EQ(light->color, s.color) << i;
        // Two jammers still add a single glitch, because the second Show does not start another.
        EXPECT_EQ(glitch->NumberOfGlitches, s.glitches) << i;
        EXPECT_EQ(glitch->IsGlitching(), s.glitches > 0) << i;
        EXPECT_EQ(shows, s.shows) << i;
        EXPECT_EQ(ends, s.ends) << i;
        EXPECT_EQ(unit->told, s.told) << i;
    }
}

TEST_F(DroneEffectsTest, RotorTurnsAboutItsOwnAxisByFrameTime) {
    GameObject* go = GameObject::Create("Rotor");
    go->transform().SetEulerAngles(Vec3(90.f, 0.f, 0.f));  // its up now points along world forward
    auto* rotor = go->AddComponent<RotorRotator>();
    rotor->Speed = 90.f;
    Frames(1);  // Start
    const Quat before = go->transform().Rotation();
    // Thirty frames of a sixtieth of a second make 0.5 s, which at 90 degrees a second is 45
    // degrees.
    Frames(30);
    EXPECT_NEAR(math::Angle(before, go->transform().Rotation()), 45.f, 0.01f);
    // A turn about the world's up would swing this axis away from Z, so a value near 1 proves the
    // spin is local.
    const Vec3 axis = go->transform().Up();
    EXPECT_NEAR(axis.z, 1.f, 1e-4f) << "the spin keeps its own axis";
}

TEST_F(DroneEffectsTest, CameraMaterialPassFollowsTheComponentAndItsMaterial) {
    GameObject* camera = GameObject::Find("MainCamera");
    auto* plain = GameObject::Create("Plain")->AddComponent<DroneCameraEffect>();
    EXPECT_EQ(engine::ImageEffect::Find(plain->gameObject(), DroneCameraEffect::kEffectName), nullptr)
        << "no material: the image is copied, no pass";

    auto* screen = camera->AddComponent<DroneCameraEffect>();
    screen->SetMaterial("Screen/Monitor");
    // The pass is looked up by name because the camera already carries the glitch pass. The
    // pointer is kept for the checks below, so the component has to switch this same pass on and
    // off.
    const engine::ImageEffect* pass = engine::ImageEffect::Find(camera, DroneCameraEffect::kEffectName);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->material(), "Screen/Monitor");
    EXPECT_TRUE(pass->enabled());

    screen->SetEnabled(false);
    EXPECT_FALSE(pass->enabled()) << "off with the component";
    screen->SetEnabled(true);
    EXPECT_TRUE(pass->enabled());
    screen->SetMaterial("");
    EXPECT_FALSE(pass->enabled()) << "an emptied material goes back to the plain copy";
    EXPECT_EQ(effect->effect(), "Glitch") << "the camera's other passes are left alone";
}

}  // namespace
}  // namespace game::testing
