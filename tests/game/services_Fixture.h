/*
 * Sets up the global services that audio and settings tests share: a world, a silent backend,
 * three clips, four empty scenes and a settings object. SetUp installs them in static places and
 * TearDown takes them out again, so a derived fixture that overrides either one has to call the
 * base version. Tests then steer the code by writing to the settings fields and read results from
 * the backend.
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
#include "World_Fixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "services/AudioManager.h"
#include "services/IDeviceSettings.h"
#include "services/ServicesClasses.h"

namespace game::testing {

class FakeSettings final : public IDeviceSettings {
public:
    // The getters read these fields at the time of the call, so a change made mid-test counts from
    // the next query.
    bool menuMusic = true, missionMusic = true, sfx = true;
    VibrateMode vibration = VibrateMode::Reduced;
    bool IsMenuMusicOn() const override { return menuMusic; }
    bool IsMissionMusicOn() const override { return missionMusic; }
    bool IsSfxOn() const override { return sfx; }
    VibrateMode GetVibrateMode() const override { return vibration; }
};

class ServicesFixture : public WorldFixture {
protected:
    void SetUp() override {
        OpenWorld(7);
        RegisterServicesClasses();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        audio = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        engine::AudioMixer::Main().ClearAll();
        engine::AssetDatabase::Clear();
        // A failed assertion leaves SetUp here, before the scenes and settings are installed.
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/clips.json", R"({"assets": [
            {"address": "Long", "type": "AudioClip", "fields": {"length": 30}},
            {"address": "Long2", "type": "AudioClip", "fields": {"length": 30}},
            {"address": "Short", "type": "AudioClip", "fields": {"length": 0.05}}]})"))
            << engine::ToString(engine::AssetDatabase::Problems());
        UseMemoryScenes({"Startup", "MainMenu", "Level 1", "Level 2"});
        IDeviceSettings::Provide(&settings);
    }
    void TearDown() override {
        // The provided settings are a member of this fixture, so the static pointer must be
        // dropped before the fixture is destroyed.
        IDeviceSettings::Provide(nullptr);
        StopMemoryScenes();
        engine::Engine::Reset(0);
        engine::Audio::SetBackend(nullptr);
        engine::AudioMixer::Main().ClearAll();
        engine::AssetDatabase::Clear();
    }

    // Loads the scene and runs its first frame (Start included).
    static void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(2);
    }
    static AudioClipRef Clip(const char* address) { return AudioClipRef{address}; }

    // Borrowed: the audio system owns the backend, and the pointer is good until TearDown replaces
    // it.
    engine::NullAudioBackend* audio = nullptr;
    FakeSettings settings;
};

}  // namespace game::testing
