#pragma once
// The player's device settings, kept apart from the profile in the encrypted "setting.txt",
// one key per setting (the field names). One record serves the whole run; until Load() it holds
// the defaults.

#include <string>

#include "Common.h"

namespace game {

struct Settings {
    game::Language Language = game::Language::Persian;
    game::Quality Quality = game::Quality::Medium;
    bool MenuMusic = true;
    bool MissionMusic = true;
    bool SFX = true;
    bool InvertX = false;
    bool InvertY = false;
    bool PinchToZoom = true;
    VibrateMode Vibration = VibrateMode::Reduced;
    float AimingSensitivity = 0.5f;

    // The settings in use.
    static Settings& Current();

    // Reads every setting of "setting.txt" into Current(); a fresh install writes the defaults.
    // A setting that is missing or cannot be read takes its default, which is written back.
    static void Load();
    // Writes every setting of Current().
    static void Save();
    // The stored value of `key`, or `defaultValue` (then stored) when it is missing or unreadable.
    template <class T>
    static T SafeLoad(const std::string& key, T defaultValue);

    // Field names are the stored keys.
    void Reflect(Fields& f);
};

}  // namespace game
