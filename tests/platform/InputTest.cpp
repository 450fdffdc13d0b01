#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace {

using engine::Input;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset(1);
        Input::Install();
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }
    static void Frame() { engine::Engine::Step(1.f / 60.f); }
};

TEST_F(InputTest, AxesHoldTheirValueUntilSetAndUnknownNamesReadZero) {
    EXPECT_EQ(Input::GetAxis("LookX"), 0.f);
    Input::SetAxis("LookX", 2.5f);
    Input::SetAxis("LookY", -1.f);
    Frame();
    Frame();
    EXPECT_EQ(Input::GetAxis("LookX"), 2.5f);
    EXPECT_EQ(Input::GetAxis("LookY"), -1.f);
    Input::Reset();
    EXPECT_EQ(Input::GetAxis("LookX"), 0.f);
}

TEST_F(InputTest, APressOrReleaseShowsForExactlyTheNextFrame) {
    const struct {
        const char* step;  // "press", "release" or "" (nothing set before the frame)
        bool held, down, up;
    } frames[] = {
        {"press", true, true, false},    {"", true, false, false},  {"press", true, false, false},
        {"release", false, false, true}, {"", false, false, false},
    };
    for (const auto& f : frames) {
        const std::string step = f.step;
        if (step == "press") Input::SetButton("Fire", true);
        if (step == "release") Input::SetButton("Fire", false);
        Frame();
        EXPECT_EQ(Input::GetButton("Fire"), f.held) << engine::Time::frameCount;
        EXPECT_EQ(Input::GetButtonDown("Fire"), f.down) << engine::Time::frameCount;
        EXPECT_EQ(Input::GetButtonUp("Fire"), f.up) << engine::Time::frameCount;
    }
    EXPECT_FALSE(Input::GetButton("Zoom"));
}

}  // namespace
