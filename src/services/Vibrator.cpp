/*
 * Logs each vibration request and keeps it in a bounded list instead of driving a device.
 */
#include "services/Vibrator.h"

#include "Common.h"

namespace game {

RecordingVibrator::RecordingVibrator() {
    calls_.reserve(kKept);
}

void RecordingVibrator::Vibrate(int64_t milliseconds) {
    Log::Debug("Vibrate {} ms", milliseconds);
    Record({milliseconds, 0, false});
}

void RecordingVibrator::VibrateOneShot(int64_t milliseconds, int strength) {
    Log::Debug("Vibrate {} ms at strength {}", milliseconds, strength);
    Record({milliseconds, strength, true});
}

void RecordingVibrator::Record(const VibrationCall& call) {
    // Dropping the oldest 128 at once means a full list shifts its entries only once per 128
    // calls.
    if (calls_.size() == kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept / 2);
    calls_.push_back(call);
}

}  // namespace game
