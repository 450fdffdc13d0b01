/*
 * Turns a quality level into a render resolution and a limit on scene pixels, and keeps a single
 * instance alive across scenes. Awake records the native size first, because applying the loaded
 * quality at its end scales from it.
 */
#include "screens/SettingManager.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"

namespace game {

float SettingManager::Scale(Quality q) {
    switch (q) {
        case Quality::Low:
            return 0.6f;
        case Quality::Medium:
            return 0.7f;
        case Quality::High:
            return 0.82f;
        case Quality::Ultra:
            return 1.f;
    }
    return 1.f;
}

SettingManager::Size SettingManager::Scaled(Size native, Quality q) {
    // For example, 1920 x 1080 at Medium (0.7) gives 1344 x 756.
    const float s = Scale(q);
    // nearbyint rounds halves to even under the default rounding mode.
    return {int(std::nearbyint(float(native.x) * s)), int(std::nearbyint(float(native.y) * s))};
}

int SettingManager::ScenePixelBudget(Quality q) {
    if (q == Quality::Ultra) return 0;
    constexpr double kMediumPixels = 1280.0 * 720.0;
    const double side = double(Scale(q)) / double(Scale(Quality::Medium));
    // The fraction applies to each side, so the pixel count follows its square: Low gets (0.6 /
    // 0.7)² of 921,600, about 677,000.
    return int(std::lround(kMediumPixels * side * side));
}

void SettingManager::Awake() {
    if (hasInitialzied) return;
    hasInitialzied = true;
    NativeResolution = {engine::Screen::width, engine::Screen::height};
    // A later copy removes itself here, before it can provide the service or load settings.
    if (instance && instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    IDeviceSettings::Provide(this, this);
    LoadData();
    ApplyQualitySetting(Settings::Current().Quality);
}

void SettingManager::OnDestroy() {
    // A destroyed duplicate must leave the surviving instance registered.
    if (instance.Get() == this) instance = nullptr;
    IDeviceSettings::Withdraw(this);
}

void SettingManager::LoadData() {
    Settings::Load();
}

void SettingManager::SaveData() {
    Settings::Save();
}

void SettingManager::ApplyQualitySetting(Quality quality) {
    Resolution = Scaled(NativeResolution, quality);
    engine::RenderSystem::SetScenePixelBudget(ScenePixelBudget(quality));
    Settings::Current().Quality = quality;
    SaveData();
}

}  // namespace game
