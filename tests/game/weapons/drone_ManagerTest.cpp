/*
 * Checks the manager that moves the drone between vantage points and switches its vision effects.
 * Points come from the manager's children in its first frame, so they must be created before it.
 * Switching copies a point's position and angles to the drone, hides that point's character and
 * shows the others. Vision swaps two camera passes and their scopes, and a jammer suppresses both
 * passes while it is on.
 */
#include <glm/geometric.hpp>

#include "drone_Fixture.h"
#include "engine/render/ImageEffect.h"
#include "weapons/DroneCharacter.h"
#include "weapons/DroneManager.h"
#include "weapons/JammerEffect.h"

namespace game::testing {
namespace {

class DroneManagerTest : public DroneFixture {
protected:
    void SetUp() override {
        DroneFixture::SetUp();
        // The drone, the two passes and the jammer are in the scene before the manager, which
        // looks the passes up by name in its first frame.
        MakeDrone();
        GameObject* camera = mainCamera->gameObject();
        gray = camera->AddComponent<engine::ImageEffect>();
        gray->SetEffect("GrayScale");
        night = camera->AddComponent<engine::ImageEffect>();
        night->SetEffect("NightVision");
        jammer = GameObject::Create("Jammer")->AddComponent<JammerEffect>();
        manager = GameObject::Create("DroneManager")->AddComponent<DroneManager>();
        manager->Scope = GameObject::Create("Scope");
        manager->ScopeRect = GameObject::Create("ScopeRect");
    }
    // A vantage point at `position`, turned by `angles`; with a character, the camera sits on a
    // child of it, 2 units up.
    GameObject* Point(const char* name, Vec3 position, Vec3 angles, bool character) {
        // Being a child of the manager is what makes this a point, and the order of creation sets
        // its index.
        GameObject* p = GameObject::Create(name, &manager->transform());
        p->transform().SetPosition(position);
        p->transform().SetEulerAngles(angles);
        if (character) {
            auto* c = p->AddComponent<DroneCharacter>();
            GameObject* location = GameObject::Create("CameraLocation", &p->transform());
            // A local offset, so it turns with the point, and the camera is not exactly 2 units
            // above a tilted one.
            location->transform().SetLocalPosition(Vec3(0.f, 2.f, 0.f));
            c->CameraLocation = location;
            c->CharacterMesh = GameObject::Create("Mesh", &p->transform());
            c->CharacterIndicator = GameObject::Create("Indicator", &p->transform());
        }
        return p;
    }
    static bool Shown(const GameObject* point) {
        // The point must have a DroneCharacter: the result of GetComponent is used without a
        // check.
        const auto* c = point->GetComponent<DroneCharacter>();
        return c->CharacterMesh->activeSelf() && c->CharacterIndicator->activeSelf();
    }

    engine::ImageEffect* gray = nullptr;
    engine::ImageEffect* night = nullptr;
    JammerEffect* jammer = nullptr;
    DroneManager* manager = nullptr;
};

TEST_F(DroneManagerTest, SwitchCameraTakesThePointsAnglesMadePositiveAndTheNextLookClampsThem) {
    // Angles are first taken as 0 to 360, so -10 becomes 350. The next look step clamps that
    // number as it stands, and 350 is above 60, so the drone ends at 60 and not at -10.
    const struct {
        Vec3 angles;                 // the point's (pitch, yaw, 0)
        float pitch, yaw;            // right after SwitchCamera
        float pitchAfter, yawAfter;  // after the next look step, ranges (-30, 60)
    } cases[] = {
        {{20.f, 30.f, 0.f}, 20.f, 30.f, 20.f, 30.f},
        {{-10.f, 0.f, 0.f}, 350.f, 0.f, 60.f, 0.f},  // 10 degrees up reads 350
        {{0.f, -10.f, 0.f}, 0.f, 350.f, 0.f, 60.f},
        {{70.f, 50.f, 0.f}, 70.f, 50.f, 60.f, 50.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angles.x << ", " << c.angles.y);
        Point("Only", Vec3(5.f, 40.f, -3.f), c.angles, false);
        Frames(1);
        // The first frame has already switched to this point, but a look step may have clamped the
        // angles since. Switching again shows them as they are before clamping.
        manager->SwitchCamera(0);
        EXPECT_NEAR(drone->pitch, c.pitch, 1e-3f);
        EXPECT_NEAR(drone->yaw, c.yaw, 1e-3f);
        Frames(1);
        EXPECT_NEAR(drone->pitch, c.pitchAfter, 1e-3f);
        EXPECT_NEAR(drone->yaw, c.yawAfter, 1e-3f);
        EXPECT_LT(glm::distance(drone->transform().Position(), Vec3(5.f, 40.f, -3.f)), 1e-4f);
        // Rebuilding the whole fixture gives the next row a manager with a single point. It also
        // renews the pointers, and the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(DroneManagerTest, PointsAreTheChildrenOrTheirCameraLocationsAndTheCurrentCharacterHides) {
    GameObject* a = Point("A", Vec3(0.f, 10.f, 0.f), Vec3(10.f, 0.f, 0.f), true);
    GameObject* b = Point("B", Vec3(50.f, 10.f, 0.f), Vec3(10.f, 20.f, 0.f), false);
    GameObject* c = Point("C", Vec3(100.f, 10.f, 0.f), Vec3(10.f, 40.f, 0.f), true);
    Frames(1);  // Start: points built, SwitchCamera(0)
    ASSERT_EQ(manager->Points.size(), 3u);
    EXPECT_EQ(manager->Points[0].Get(), a->transform().Find("CameraLocation")->gameObject());
    EXPECT_EQ(manager->Points[1].Get(), b);
    // Read from the scene instead of written out, because the 10 degree pitch tilts the 2 unit
    // offset.
    const Vec3 atA = manager->Points[0]->transform().Position();
    const Vec3 atC = manager->Points[2]->transform().Position();
    EXPECT_LT(glm::distance(drone->transform().Position(), atA), 1e-4f);
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(c));

    const struct {
        int index;
        Vec3 position;
        bool aShown, cShown;
    } cases[] = {
        {2, atC, true, false},
        {1, {50.f, 10.f, 0.f}, true, true},
        {9, atC, true, false},   // past the end: the last
        {-4, atA, false, true},  // below 0: the first
    };
    // The rows run on one manager, so they also prove that the character hidden by the previous
    // row is shown again. Index 1 has no character, so both others are visible.
    for (const auto& s : cases) {
        manager->SwitchCamera(s.index);
        EXPECT_LT(glm::distance(drone->transform().Position(), s.position), 1e-4f) << s.index;
        EXPECT_EQ(Shown(a), s.aShown) << s.index;
        EXPECT_EQ(Shown(c), s.cShown) << s.index;
    }
}

TEST_F(DroneManagerTest, WithoutPointsSwitchingChangesNothing) {
    drone->transform().SetPosition(Vec3(1.f, 2.f, 3.f));
    // The first frame also switches to point 0, so the empty list is met twice.
    Frames(1);
    manager->SwitchCamera(0);
    EXPECT_TRUE(manager->Points.empty());
    EXPECT_LT(glm::distance(drone->transform().Position(), Vec3(1.f, 2.f, 3.f)), 1e-5f);
}

TEST_F(DroneManagerTest, VisionTogglesBetweenNightAndGrayAndAJammerSwitchesBothOff) {
    Frames(1);
    ASSERT_EQ(manager->GrayScaleEffect.Get(), gray) << "found on the drone's camera by name";
    ASSERT_EQ(manager->NightVisionEffect.Get(), night);
    // Gray goes with ScopeRect and night with Scope. The jammer turns off the passes but leaves
    // the scope as it was. A toggle during jamming shows nothing yet is remembered: night was
    // chosen before it, and gray comes back when the jammer ends.
    const struct {
        const char* step;
        bool gray, night, scope, scopeRect;
    } expected[] = {
        {"toggle", true, false, false, true},     {"toggle", false, true, true, false},
        {"jammer on", false, false, true, false}, {"toggle", false, false, true, false},
        {"jammer off", true, false, false, true},
    };
    for (const auto& e : expected) {
        const std::string step = e.step;
        if (step == "toggle") manager->ToggleVision();
        // The manager is not called for the jammer steps, so it has to react to the jammer itself.
        if (step == "jammer on") jammer->Show();
        if (step == "jammer off") jammer->End();
        EXPECT_EQ(gray->enabled(), e.gray) << step;
        EXPECT_EQ(night->enabled(), e.night) << step;
        EXPECT_EQ(manager->Scope->activeSelf(), e.scope) << step;
        EXPECT_EQ(manager->ScopeRect->activeSelf(), e.scopeRect) << step;
    }
}

}  // namespace
}  // namespace game::testing
