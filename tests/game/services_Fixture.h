/*
 * Gives the service tests a closed world in which scenes, sounds and settings are all under the
 * test's control. A test names a scene's content with OnBuild and calls Load; the scene manager
 * then asks the scene source, which wraps the builder in a MemoryScene whose Build runs it. Sounds
 * end up in the backend behind audio, and switches are flipped directly in settings. The engine's
 * services are global, so SetUp starts from a cleared state and TearDown withdraws what was
 * installed.
 */
#pragma once
// Scenes made in memory, a recording audio backend, sound clips in the content and a settings
// record the tests switch by hand.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Common.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "services/AudioManager.h"
#include "services/IDeviceSettings.h"
#include "services/ServicesClasses.h"

namespace game::testing {

// The getters read the public fields at each call, so a test changes a field and the next query
// sees it, with no need to provide the object again.
class FakeSettings final : public IDeviceSettings {
public:
    bool menuMusic = true, missionMusic = true, sfx = true;
    VibrateMode vibration = VibrateMode::Reduced;
    bool IsMenuMusicOn() const override { return menuMusic; }
    bool IsMissionMusicOn() const override { return missionMusic; }
    bool IsSfxOn() const override { return sfx; }
    VibrateMode GetVibrateMode() const override { return vibration; }
};

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        engine::Engine::Reset(7);
        Log::SetQuiet(true);
        RegisterServicesClasses();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // Taken before the move, because ownership passes to the audio system. The pointer is good
        // until TearDown replaces the backend.
        audio = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        engine::AudioMixer::Main().ClearAll();
        engine::AssetDatabase::Clear();
        // A length of 30 s is 1800 frames, far more than these tests run, so the long clips stay
        // busy; 0.05 s is three frames, so the short one ends quickly.
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/clips.json", R"({"assets": [
            {"address": "Long", "type": "AudioClip", "fields": {"length": 30}},
            {"address": "Long2", "type": "AudioClip", "fields": {"length": 30}},
            {"address": "Short", "type": "AudioClip", "fields": {"length": 0.05}}]})"))
            << engine::ToString(engine::AssetDatabase::Problems());
        SceneManager::SetBuildList({"Startup", "MainMenu", "Level 1", "Level 2"});
        // The builder is looked up at load time, so a later OnBuild for the same name takes effect
        // on the next Load. A name without a builder gives an empty scene and not an error. The
        // lambda holds this, so TearDown has to remove it before the fixture goes away.
        SceneManager::SetSceneSource([this](const std::string& name, std::string&) {
            auto it = builders_.find(name);
            return std::make_unique<MemoryScene>(it != builders_.end() ? it->second : std::function<void()>{});
        });
        IDeviceSettings::Provide(&settings);
    }
    void TearDown() override {
        // The provided pointer refers to a member of this fixture and must be withdrawn before the
        // fixture is destroyed.
        IDeviceSettings::Provide(nullptr);
        SceneManager::SetSceneSource({});
        engine::Engine::Reset(0);
        engine::Audio::SetBackend(nullptr);
        engine::AudioMixer::Main().ClearAll();
        engine::AssetDatabase::Clear();
    }

    // What a scene of that name holds when it is loaded.
    void OnBuild(const std::string& scene, std::function<void()> build) { builders_[scene] = std::move(build); }
    // Loads the scene and runs its first frame (Start included).
    static void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(2);
    }
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kFrame);
    }
    static AudioClipRef Clip(const char* address) { return AudioClipRef{address}; }

    engine::NullAudioBackend* audio = nullptr;
    FakeSettings settings;

private:
    struct MemoryScene : engine::PreparedScene {
        explicit MemoryScene(std::function<void()> b) : build(std::move(b)) {}
        bool Build(std::string&) override {
            // Calling an empty std::function throws, and a scene without a builder carries an
            // empty one.
            if (build) build();
            return true;
        }
        std::function<void()> build;
    };
    // Each load copies its builder from here, so the same scene can be loaded again and again.
    std::map<std::string, std::function<void()>> builders_;
};

}  // namespace game::testing
