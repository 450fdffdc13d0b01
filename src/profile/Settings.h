#pragma once
// The player's device settings, kept apart from the profile. One record serves the whole run;
// until the stored settings are read it holds the defaults.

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

    // Field names are the stored keys.
    void Reflect(Fields& f);
};

}  // namespace game
