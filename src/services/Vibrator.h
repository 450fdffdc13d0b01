#pragma once
// The device's vibrator as the vibration service drives it. On Android it is the "vibrator"
// system service; the desktop build has a stand-in that logs and records each call.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    // Platforms before API level 26: a plain vibration of this length.
    virtual void Vibrate(int64_t milliseconds) = 0;
    // API level 26 and later: a one-shot effect of this length and strength (1..255).
    virtual void VibrateOneShot(int64_t milliseconds, int strength) = 0;
};

struct VibrationCall {
    int64_t milliseconds = 0;
    int strength = 0;  // 0 for a plain vibration
    bool oneShot = false;
    bool operator==(const VibrationCall&) const = default;
};

class RecordingVibrator final : public IVibrator {
public:
    RecordingVibrator();
    void Vibrate(int64_t milliseconds) override;
    void VibrateOneShot(int64_t milliseconds, int strength) override;

    // The latest calls, oldest first (a long session keeps only the most recent ones).
    const std::vector<VibrationCall>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    static constexpr size_t kKept = 256;

private:
    void Record(const VibrationCall& call);
    std::vector<VibrationCall> calls_;
};

}  // namespace game
