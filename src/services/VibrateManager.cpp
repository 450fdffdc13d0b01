/*
 * Connects to a vibrator once, in Awake, and turns each request into a platform call scaled by the
 * player's setting. The mode is read anew on every request, so a changed setting applies from the
 * next one.
 */
#include "services/VibrateManager.h"

#include <algorithm>

#include "services/IDeviceSettings.h"

namespace game {

void VibrateManager::Awake() {
    if (instance) return;  // the first one is the one used
    instance = this;
    DontDestroyOnLoad(gameObject());
    Connection c;
    // Read only here, so the hook has to be set before the first manager awakes.
    if (connectPlatform) {
        c = connectPlatform();
    } else {
        c.vibrator = std::make_unique<RecordingVibrator>();
        c.sdkVersion = kOneShotApiLevel;
    }
    vibrator = std::move(c.vibrator);
    sdkVersion = c.sdkVersion;
}

float VibrateManager::Factor(VibrateMode mode) {
    switch (mode) {
        case VibrateMode::Off:
            return 0.f;
        case VibrateMode::Reduced:
            return 0.3f;
        default:
            return 1.f;
    }
}

void VibrateManager::Vibrate(int64_t milliseconds, int amplitude) {
    const IDeviceSettings* settings = IDeviceSettings::Current();
    if (!settings || !vibrator) return;
    const VibrateMode mode = settings->GetVibrateMode();
    if (mode == VibrateMode::Off) return;
    const float factor = Factor(mode);
    // Truncates: Reduced turns 250 ms into 75, but 3 ms into 0, which is dropped below.
    const auto duration = int64_t(factor * float(milliseconds));
    // The platform refuses an effect of no length.
    if (duration <= 0) return;
    if (sdkVersion >= kOneShotApiLevel) {
        // The lower bound keeps a weak scaled amplitude within the 1..255 the effect accepts.
        const int strength = std::clamp(int(factor * float(amplitude)), 1, 255);
        vibrator->VibrateOneShot(duration, strength);
    } else {
        vibrator->Vibrate(duration);
    }
}

}  // namespace game
