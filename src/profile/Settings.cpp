/*
 * Keeps one settings record in a function-local static, built with its defaults on the first
 * Current() call and handed out by reference.
 */
#include "profile/Settings.h"

namespace game {

Settings& Settings::Current() {
    static Settings current;
    return current;
}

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
