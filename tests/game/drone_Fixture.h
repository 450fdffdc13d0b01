#pragma once
// A fresh world with the tween runner, a recording audio backend with a few clips, the default
// settings, and builders for a drone rig and a test weapon. Tests build what they need and step
// frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common.h"
#include "World_Fixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Input.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "profile/Player.h"
#include "profile/Settings.h"
#include "services/AudioManager.h"
#include "services/ServicesClasses.h"
#include "weapons/BattleCards.h"
#include "weapons/Drone.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponsClasses.h"

namespace game::testing {

// A weapon with the gun's blast values that records the impacts it is told about.
class TestWeapon : public Weapon {
public:
    std::vector<std::string> impacts;  // tags

    TestWeapon() { blast_ = {3.f, 0.7f, 2.f, 2.f}; }
    void HitImpactFX(const std::string& tag, Vec3, Quat) override { impacts.push_back(tag); }

    bool Shoot() { return TryShoot(); }
};

class DroneFixture : public WorldFixture {
protected:
    void SetUp() override {
        OpenWorld(3);
        engine::Tweens::Install();
        engine::Tweens::KillAll();
        engine::Input::Reset();
        Settings::Current() = Settings{};
        RegisterServicesClasses();
        RegisterWeaponsClasses();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        engine::AudioMixer::Main().ClearAll();
        engine::AssetDatabase::Clear();
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/drone.json", R"({"assets": [
            {"address": "ZoomIn", "type": "AudioClip", "fields": {"length": 0.2}},
            {"address": "ZoomOut", "type": "AudioClip", "fields": {"length": 0.2}},
            {"address": "Empty", "type": "AudioClip", "fields": {"length": 0.2}},
            {"address": "Select", "type": "AudioClip", "fields": {"length": 0.2}}],
            "templates": [
            {"address": "SupportButton", "object": {"name": "SupportButton"}},
            {"address": "Bullet", "object": {"name": "Bullet"}}]})"))
            << engine::ToString(engine::AssetDatabase::Problems());
        Player::CreateNew();
        GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    }

    void TearDown() override {
        BattleCards::Provide(nullptr);
        engine::Input::Reset();
        Settings::Current() = Settings{};
        // The world is emptied while the backend is still installed, so objects that touch audio
        // as they go still have one. After the next line the audio pointer must not be used.
        engine::Engine::Reset(0);
        engine::Audio::SetBackend(nullptr);
        engine::AudioMixer::Main().ClearAll();
        engine::AssetDatabase::Clear();
        Log::SetQuiet(false);
    }

    static void Seconds(float s) { engine::Engine::RunFor(s, kFrame); }

    // The drone rig: drone, pivot, main camera under the pivot, overlay camera, laser beam, dot,
    // hit marker and crosshair. Fields are for the test to set before the first frame.
    Drone* MakeDrone() {
        GameObject* go = GameObject::Create("Drone");
        drone = go->AddComponent<Drone>();
        GameObject* pivot = GameObject::Create("Pivot", &go->transform());
        GameObject* camera = GameObject::Create("MainCamera", &pivot->transform());
        // DroneEffectsTest creates its own camera with this name and tag, so calling MakeDrone
        // there would put two in the world.
        camera->SetTag("MainCamera");
        mainCamera = camera->AddComponent<engine::Camera>();
        mainCamera->fieldOfView = 60.f;
        uiCamera = GameObject::Create("UiCamera", &pivot->transform())->AddComponent<engine::Camera>();
        uiCamera->fieldOfView = 60.f;
        drone->CameraPivot = pivot;
        drone->UiCamera = uiCamera;
        drone->LaserLine = go->AddComponent<engine::LineRenderer>();
        drone->LaserStartPos = GameObject::Create("LaserStart", &go->transform());
        drone->LaserStartPos->transform().SetLocalPosition(Vec3(0.f, -1.f, 0.f));
        // The dot, the hit marker and the crosshair are created without a parent, so they do not
        // move with the drone as the pivot and cameras do.
        drone->LaserPoint = GameObject::Create("LaserDot");
        drone->LaserPoint->SetActive(false);
        drone->Hit = GameObject::Create("HitMarker");
        drone->Hit->SetActive(false);
        drone->CurserAnimator = GameObject::Create("Crosshair")->AddComponent<engine::Animation>();
        drone->ZoomSoundIn = AudioClipRef{"ZoomIn"};
        drone->ZoomSoundOut = AudioClipRef{"ZoomOut"};
        return drone;
    }

    // Clip names and volumes heard so far, as "clip@volume".
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        // Records are listed in the order the backend holds them, so comparing whole lists also
        // checks the order of sounds.
        for (const engine::PlayRecord& r : audio->played()) out.push_back(r.clip + "@" + std::to_string(r.volume));
        return out;
    }
    static std::string At(const char* clip, float volume) { return std::string(clip) + "@" + std::to_string(volume); }

    engine::NullAudioBackend* audio = nullptr;
    // This and the two cameras stay null until MakeDrone runs, and a second call points them at
    // the newer rig.
    Drone* drone = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
};

}  // namespace game::testing
