#pragma once
// The settings service: the player's device settings of "setting.txt", applied as soon as they
// change (quality to the render scale and the renderer's scene pixel budget, the sound switches to the mixer, the
// vibration mode to the vibration service; the drone reads sensitivity and inversion when a battle starts). The first
// one made lives for the whole program.

#include <string_view>

#include "Common.h"
#include "profile/Settings.h"
#include "services/IDeviceSettings.h"

namespace game {

class SettingManager : public Component, public IDeviceSettings {
public:
    static inline Ref<SettingManager> instance;

    struct Size {
        int x = 0;
        int y = 0;
        bool operator==(const Size&) const = default;
    };
    Size Resolution;
    Size NativeResolution;
    bool hasInitialzied = false;

    // The screen's fraction each quality renders at.
    static float Scale(Quality q);
    // scale × size, each side to the nearest whole pixel (halves to even).
    static Size Scaled(Size native, Quality q);
    // The pixels the window's 3-D view is drawn within (0: the window's own size). Medium is a
    // phone's 720p frame; the others scale it by their fraction on each side, and Ultra, the
    // whole screen, has no limit. The HUD is drawn at full size whatever the quality.
    static int ScenePixelBudget(Quality q);

    void LoadData();
    void SaveData();
    void ApplyQualitySetting(Quality quality);

    bool IsMenuMusicOn() const override { return Settings::Current().MenuMusic; }
    bool IsMissionMusicOn() const override { return Settings::Current().MissionMusic; }
    bool IsSfxOn() const override { return Settings::Current().SFX; }
    VibrateMode GetVibrateMode() const override { return Settings::Current().Vibration; }

    void Awake() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "SettingManager"; }
};

}  // namespace game
