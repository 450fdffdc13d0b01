/*
 * Holds the settings in one process-wide object and mirrors them to keys in the settings file.
 * Load reads key by key, and a missing or unusable entry is replaced by its default both in memory
 * and in the file, so one bad entry does not cost the others. A new setting has to be added to
 * Load, Save and Reflect under the same key.
 */
#include "profile/Settings.h"

#include "profile/Consts.h"
#include "profile/LocalDataManager.h"

namespace game {

Settings& Settings::Current() {
    // Built on first use and shared by all callers; Load and Save both work on it.
    static Settings current;
    return current;
}

template <class T>
T Settings::SafeLoad(const std::string& key, T defaultValue) {
    // A missing key is filled in without a warning; one that exists but cannot be read is logged
    // first. Both then fall through to writing the default.
    if (LocalDataManager::CheckKeyExist(key, Consts::SettingFile)) {
        std::string error;
        if (std::optional<T> v = LocalDataManager::LoadData<T>(key, Consts::SettingFile, &error)) return *v;
        Log::Warning("خطا در لود {}. مقدار پیشفرض جایگزین شد. Error: {}", key, error);
    }
    LocalDataManager::SaveData(key, defaultValue, Consts::SettingFile);
    return defaultValue;
}

namespace {

// An enumeration's stored number must name one of its `count` values.
template <class E>
E SafeLoadEnum(const std::string& key, E defaultValue, int count) {
    // The number may read correctly and still name no value. With count 4, 0 to 3 pass, while 4 or
    // -1 is logged and overwritten with the default. The count must grow with the enumeration, or
    // a new value would be reset on each load.
    const E v = Settings::SafeLoad(key, defaultValue);
    if (int(v) >= 0 && int(v) < count) return v;
    Log::Warning("خطا در لود {}. مقدار پیشفرض جایگزین شد. Error: {} is not one of its {} values", key, int(v), count);
    LocalDataManager::SaveData(key, defaultValue, Consts::SettingFile);
    return defaultValue;
}

}  // namespace

void Settings::Load() {
    Settings& s = Current();
    // Without a file the object keeps its present values and they are written out, which creates
    // the entries.
    if (!LocalDataManager::CheckFileExist(Consts::SettingFile)) {
        Save();
        return;
    }
    // A fresh object supplies the defaults, so they come from the class itself and not from values
    // changed since.
    const Settings d;
    s.Language = SafeLoadEnum("Language", d.Language, 9);
    s.Quality = SafeLoadEnum("Quality", d.Quality, 4);
    s.MenuMusic = SafeLoad("MenuMusic", d.MenuMusic);
    s.MissionMusic = SafeLoad("MissionMusic", d.MissionMusic);
    s.SFX = SafeLoad("SFX", d.SFX);
    s.InvertX = SafeLoad("InvertX", d.InvertX);
    s.InvertY = SafeLoad("InvertY", d.InvertY);
    s.PinchToZoom = SafeLoad("PinchToZoom", d.PinchToZoom);
    s.Vibration = SafeLoadEnum("Vibration", d.Vibration, 3);
    s.AimingSensitivity = SafeLoad("AimingSensitivity", d.AimingSensitivity);
}

void Settings::Save() {
    const Settings& s = Current();
    LocalDataManager::SaveData("Language", s.Language, Consts::SettingFile);
    LocalDataManager::SaveData("Quality", s.Quality, Consts::SettingFile);
    LocalDataManager::SaveData("MenuMusic", s.MenuMusic, Consts::SettingFile);
    LocalDataManager::SaveData("MissionMusic", s.MissionMusic, Consts::SettingFile);
    LocalDataManager::SaveData("SFX", s.SFX, Consts::SettingFile);
    LocalDataManager::SaveData("InvertX", s.InvertX, Consts::SettingFile);
    LocalDataManager::SaveData("InvertY", s.InvertY, Consts::SettingFile);
    LocalDataManager::SaveData("PinchToZoom", s.PinchToZoom, Consts::SettingFile);
    LocalDataManager::SaveData("Vibration", s.Vibration, Consts::SettingFile);
    LocalDataManager::SaveData("AimingSensitivity", s.AimingSensitivity, Consts::SettingFile);
}

// The template's body is in this file, so other files can link only to the types listed here. A
// setting of a new type loaded from elsewhere needs its own line.
template game::Language Settings::SafeLoad(const std::string&, game::Language);
template game::Quality Settings::SafeLoad(const std::string&, game::Quality);
template VibrateMode Settings::SafeLoad(const std::string&, VibrateMode);
template bool Settings::SafeLoad(const std::string&, bool);
template float Settings::SafeLoad(const std::string&, float);

void Settings::Reflect(Fields& f) {
    f("Language", Language);
    f("Quality", Quality);
    f("MenuMusic", MenuMusic);
    f("MissionMusic", MissionMusic);
    f("SFX", SFX);
    f("InvertX", InvertX);
    f("InvertY", InvertY);
    f("PinchToZoom", PinchToZoom);
    f("Vibration", Vibration);
    f("AimingSensitivity", AimingSensitivity);
}

}  // namespace game
