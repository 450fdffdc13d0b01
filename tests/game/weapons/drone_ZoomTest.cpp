/*
 * Checks that zoom presses step through a list of three views and wrap around, with a sound and an
 * event for each press. The view itself changes over later frames, in step on the main and UI
 * cameras.
 */
#include <vector>

#include "drone_Fixture.h"

namespace game::testing {
namespace {

class DroneZoomTest : public DroneFixture {
protected:
    void SetUp() override {
        DroneFixture::SetUp();
        MakeDrone();
        drone->ZoomRange = {60.f, 30.f, 15.f};
        // Listeners get the step counted from 1, while ZoomState counts from 0.
        drone->onZoomChanged.Add([this](int step) { steps.push_back(step); });
        Frames(1);
    }
    std::vector<int> steps;
};

TEST_F(DroneZoomTest, PressesCycleThroughTheStepsWithTheirSounds) {
    // The state goes 0, 1, 2, 0, 1. The third press wraps to the widest view, so it plays ZoomOut.
    for (int i = 0; i < 4; ++i) drone->CameraZoom();
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{At("ZoomIn", 0.9f), At("ZoomIn", 0.9f), At("ZoomOut", 0.9f),
                                                 At("ZoomIn", 0.9f)}));
    EXPECT_EQ(drone->ZoomState, 1);
}

TEST_F(DroneZoomTest, BothCamerasTweenFromTheMainCamerasViewToTheStepsView) {
    uiCamera->fieldOfView = 75.f;  // starts from the main camera's view all the same
    drone->CameraZoom();
    // Six frames are 0.1 s, early enough to catch the tween between 60 and 30.
    Frames(6);
    const float mid = mainCamera->fieldOfView;
    EXPECT_LT(mid, 60.f);
    EXPECT_GT(mid, 30.f);
    EXPECT_FLOAT_EQ(uiCamera->fieldOfView, mid);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 30.f);
    EXPECT_FLOAT_EQ(uiCamera->fieldOfView, 30.f);

    // The second press comes before the first tween has moved, and the later target must win.
    drone->CameraZoom();
    drone->CameraZoom();  // back to the first step
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 60.f);
    EXPECT_FLOAT_EQ(uiCamera->fieldOfView, 60.f);
}

TEST_F(DroneZoomTest, AnEmptyZoomListReportsTheFirstStepAndLeavesTheView) {
    drone->ZoomRange.clear();
    drone->CameraZoom();
    Seconds(0.6f);
    EXPECT_EQ(steps, (std::vector<int>{1}));
    EXPECT_EQ(drone->ZoomState, 0);
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 60.f);
}

}  // namespace
}  // namespace game::testing
