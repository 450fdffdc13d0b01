/*
 * Checks how look input becomes yaw and pitch. Input is multiplied by a quality factor, a zoom
 * factor and the sensitivity, given a sign by the invert settings, added to the angles and
 * clamped. The drone takes its settings in its first frame, so tests write those beforehand and
 * set angles and zoom afterwards. The last test follows the angles on to the pivot and the camera.
 */
#include <cmath>

#include "drone_Fixture.h"

namespace game::testing {
namespace {

using engine::Input;

class DroneLookTest : public DroneFixture {};

TEST_F(DroneLookTest, LookSpeedIsTheProductOfTheQualityAndZoomFactors) {
    // Quality gives 1.1, 0.95, 0.85 or 0.75, and zoom states 1 and 2 give 0.6 and 0.3, so Ultra at
    // zoom 2 is 0.75 * 0.3 = 0.225. Zoom states outside the list, such as 3 and -1, count 1.
    const struct {
        Quality quality;
        int zoomState;
        float factor;
    } cases[] = {
        {Quality::Low, 0, 1.1f},     {Quality::Medium, 0, 0.95f}, {Quality::High, 1, 0.85f * 0.6f},
        {Quality::Ultra, 2, 0.225f}, {Quality::Low, 3, 1.1f},     {Quality::Ultra, -1, 0.75f},
        {Quality(7), 1, 0.6f},  // a quality outside the list counts 1
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Drone::LookSpeedFactor(c.quality, c.zoomState), c.factor)
            << int(c.quality) << " at zoom " << c.zoomState;
}

TEST_F(DroneLookTest, OneFrameOfInputTurnsByInputTimesFactorsWithinTheLimits) {
    // The turn is input * factor * sensitivity: 10 * 0.95 * 0.5 = 4.75. Pitch goes down for
    // positive input: 20 - 4.75 = 15.25. An input of 1000 would turn 475 degrees and is held at
    // the range's end.
    const struct {
        const char* name;
        Quality quality;
        bool invertX, invertY;
        float sensitivity;
        int zoomState;
        float lookX, lookY;
        float dt;
        float yaw, pitch;  // after one frame, from yaw 0 and pitch 20
    } cases[] = {
        {"right", Quality::Medium, false, false, 0.5f, 0, 10.f, 0.f, kFrame, 4.75f, 20.f},
        {"inverted x", Quality::Medium, true, false, 0.5f, 0, 10.f, 0.f, kFrame, -4.75f, 20.f},
        {"up lowers pitch", Quality::Medium, false, false, 0.5f, 0, 0.f, 10.f, kFrame, 0.f, 15.25f},
        {"inverted y", Quality::Medium, false, true, 0.5f, 0, 0.f, 10.f, kFrame, 0.f, 24.75f},
        {"zoomed ultra", Quality::Ultra, false, false, 0.5f, 2, 100.f, 0.f, kFrame, 11.25f, 20.f},
        {"not scaled by frame time", Quality::Medium, false, false, 0.5f, 0, 10.f, 0.f, 0.1f, 4.75f, 20.f},
        {"sensitivity", Quality::Low, false, false, 1.f, 0, 10.f, -10.f, kFrame, 11.f, 31.f},
        {"held at the right end", Quality::Medium, false, false, 0.5f, 0, 1000.f, 0.f, kFrame, 60.f, 20.f},
        {"held at the left end", Quality::Medium, false, false, 0.5f, 0, -1000.f, 0.f, kFrame, -30.f, 20.f},
        {"held at the top", Quality::Medium, false, false, 0.5f, 0, 0.f, -1000.f, kFrame, 0.f, 60.f},
        {"held at the bottom", Quality::Medium, false, false, 0.5f, 0, 0.f, 1000.f, kFrame, 0.f, -30.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset(3);
        Settings& s = Settings::Current();
        s.Quality = c.quality;
        s.InvertX = c.invertX;
        s.InvertY = c.invertY;
        s.AimingSensitivity = c.sensitivity;
        Drone* d = MakeDrone();
        Frames(1);  // Start reads the settings
        // Set after the first frame, so the frame measured below starts from known values.
        d->ZoomState = c.zoomState;
        d->yaw = 0.f;
        d->pitch = 20.f;
        Input::SetAxis(Drone::kLookX, c.lookX);
        Input::SetAxis(Drone::kLookY, c.lookY);
        Frames(1, c.dt);
        // An axis keeps its value until changed, so it is cleared before the next row.
        Input::Reset();
        EXPECT_NEAR(d->yaw, c.yaw, 1e-4f);
        EXPECT_NEAR(d->pitch, c.pitch, 1e-4f);
    }
}

TEST_F(DroneLookTest, DraggingPastTheLimitsHoldsTheEndsAndThePivotFollowsTheAngles) {
    Drone* d = MakeDrone();
    Frames(1);
    EXPECT_EQ(d->InvertX, 1);
    EXPECT_FLOAT_EQ(d->AimingSensitivity, 0.5f) << "the settings' value replaces the drone's own";
    // Each frame asks for 30 * 0.95 * 0.5 = 14.25 degrees, so twenty frames push far beyond the
    // limit of 60.
    Input::SetAxis(Drone::kLookX, 30.f);
    Input::SetAxis(Drone::kLookY, -30.f);
    Frames(20);
    EXPECT_FLOAT_EQ(d->yaw, 60.f);
    EXPECT_FLOAT_EQ(d->pitch, 60.f);
    Input::SetAxis(Drone::kLookX, -3.f);
    Input::SetAxis(Drone::kLookY, 0.f);
    // One step back gives 60 - 1.425 = 58.575. Had the stored yaw run past the limit, it would
    // still read 60 here.
    Frames(1);
    EXPECT_NEAR(d->yaw, 60.f - 0.95f * 3.f * 0.5f, 1e-4f) << "the way back starts at the end, not beyond it";

    const Quat expected = math::Euler(d->pitch, d->yaw, 0.f);
    EXPECT_LT(math::Angle(d->CameraPivot->transform().Rotation(), expected), 0.01f);
    EXPECT_LT(math::Angle(mainCamera->transform().Forward(), expected * math::Forward), 0.01f)
        << "the camera turns with the pivot";
}

}  // namespace
}  // namespace game::testing
