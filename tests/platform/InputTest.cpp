#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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

// A press from code reaches the button's listeners at once, in the middle of the frame, and
// leaves no edge for the next frame's readers; a window's press reaches only those readers.
TEST_F(InputTest, APressFromCodeIsHandledAtOnceAndNotAgainAtTheFrameStart) {
    std::vector<bool> heard;
    engine::GameObject* owner = engine::GameObject::Create("Listener");
    Input::Pressed("Fire").Add([&](bool down) { heard.push_back(down); }, owner);
    Input::Press("Fire", true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(Input::GetButton("Fire"));
    Input::Press("Fire", true);  // already held: nothing new
    EXPECT_EQ(heard.size(), 1u);
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    Input::Press("Fire", false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("Fire"));

    Input::SetButton("Fire", true);  // the window's way: seen at the frame start only
    EXPECT_EQ(heard.size(), 2u);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    Input::SetButton("Fire", false);
    Frame();

    Input::Press("Other", true);  // another button's listeners only
    EXPECT_EQ(heard.size(), 2u);
    engine::Destroy(owner);
    Frame();
    Input::Press("Fire", true);  // a destroyed owner hears nothing
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
