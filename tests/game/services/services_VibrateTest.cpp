/*
 * Drives the vibration service with requested lengths and strengths and compares what a recording
 * vibrator received. A static connection hook picks the device's API level while the component is
 * being added, the vibration mode comes from the fixture's settings, and the recorder is read back
 * through the service. One service at a time holds the static instance, so the engine has to be
 * reset before another can connect.
 */
#include <memory>
#include <vector>

#include "services/VibrateManager.h"
#include "services_Fixture.h"

namespace game::testing {
namespace {

class VibrateTest : public ServicesFixture {
protected:
    void TearDown() override {
        // The hook is static, so a test that failed halfway could otherwise hand its device to the
        // next one.
        VibrateManager::connectPlatform = nullptr;
        ServicesFixture::TearDown();
    }
    // A service on a device of this API level (0: the desktop stand-in).
    VibrateManager* Service(int sdk = 0) {
        // The hook must be in place before AddComponent. With sdk 0 it stays null and the service
        // picks its own vibrator.
        if (sdk > 0)
            VibrateManager::connectPlatform = [sdk] {
                return VibrateManager::Connection{std::make_unique<RecordingVibrator>(), sdk};
            };
        VibrateManager* v = GameObject::Create("VibrateManager")->AddComponent<VibrateManager>();
        VibrateManager::connectPlatform = nullptr;
        return v;
    }
    static const std::vector<VibrationCall>& Calls(VibrateManager* v) {
        // The cast is unchecked: it needs a connected service whose vibrator is a
        // RecordingVibrator. A second service has a null vibrator and must not be passed here.
        return static_cast<RecordingVibrator*>(v->vibrator.get())->calls();
    }
};

TEST_F(VibrateTest, LengthAndStrengthFollowTheVibrationMode) {
    // Reduced keeps three tenths of both values: 250 ms at 90 becomes 75 at 27. A strength of 1
    // would fall to 0.3 and is raised to 1, while 3 ms falls to 0.9, which has no whole
    // millisecond.
    const struct {
        VibrateMode mode;
        int sdk;
        int64_t ms;
        int amplitude;
        std::vector<VibrationCall> expected;
    } cases[] = {
        {VibrateMode::Reduced, 0, 250, 90, {{75, 27, true}}},  // a shot, reduced
        {VibrateMode::ON, 0, 250, 90, {{250, 90, true}}},
        {VibrateMode::Reduced, 0, 150, 70, {{45, 21, true}}},  // a support, reduced
        {VibrateMode::Off, 0, 250, 90, {}},
        {VibrateMode::Reduced, 25, 250, 90, {{75, 0, false}}},  // before one-shot effects
        {VibrateMode::ON, 30, 250, 400, {{250, 255, true}}},    // strength is limited to 1..255
        {VibrateMode::Reduced, 26, 250, 1, {{75, 1, true}}},
        {VibrateMode::Reduced, 26, 3, 90, {}},  // no length left: the platform would refuse it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " sdk " << c.sdk << " " << c.ms << " ms");
        // Without this the previous row's service would still be the instance and the new one
        // would not connect.
        engine::Engine::Reset(7);
        settings.vibration = c.mode;
        VibrateManager* v = Service(c.sdk);
        v->Vibrate(c.ms, c.amplitude);
        EXPECT_EQ(Calls(v), c.expected);
    }
}

TEST_F(VibrateTest, SilentWithoutSettingsOrVibratorAndTheFirstServiceIsKeptAcrossScenes) {
    settings.vibration = VibrateMode::ON;
    VibrateManager* first = Service();
    VibrateManager* later = Service();
    EXPECT_EQ(VibrateManager::instance.Get(), first);
    EXPECT_EQ(later->vibrator, nullptr) << "a later one does not connect";

    Load("Level 1");
    ASSERT_EQ(VibrateManager::instance.Get(), first) << "survives the scene change";
    first->Vibrate(VibrateManager::kShotMilliseconds, VibrateManager::kShotAmplitude);
    EXPECT_EQ(Calls(first).size(), 1u);

    IDeviceSettings::Provide(nullptr);
    first->Vibrate(250, 90);
    EXPECT_EQ(Calls(first).size(), 1u) << "no settings service";
    // Settings whose owner is gone read as none.
    GameObject* owner = GameObject::Create("SettingManager");
    IDeviceSettings::Provide(&settings, owner);
    Destroy(owner);
    // Destruction needs a frame to take effect before the owner reads as gone.
    Frames(1);
    EXPECT_EQ(IDeviceSettings::Current(), nullptr);

    // Settings are back, so the missing vibrator is what stops the next call.
    IDeviceSettings::Provide(&settings);
    first->vibrator.reset();  // a device without a vibrator
    first->Vibrate(250, 90);  // must not crash
}

}  // namespace
}  // namespace game::testing
