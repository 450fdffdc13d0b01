#pragma once
// Makes the phone vibrate for weapon fire and support calls, scaled by the vibration setting:
// nothing when it is Off, 0.3 of the length and strength when Reduced, all of it when ON.
// The first one created is the one used and lives for the whole program.

#include <cstdint>
#include <functional>
#include <memory>

#include "Common.h"
#include "services/Vibrator.h"

namespace game {

class VibrateManager : public Component {
public:
    static inline Ref<VibrateManager> instance;

    // What the game asks for.
    static constexpr int64_t kShotMilliseconds = 250;  // each weapon shot, the settings test
    static constexpr int kShotAmplitude = 90;
    static constexpr int64_t kSupportMilliseconds = 150;  // a support used
    static constexpr int kSupportAmplitude = 70;
    static constexpr int kOneShotApiLevel = 26;  // first API level with one-shot effects

    // What the platform hands the service when it connects. Unset: the desktop stand-in, a
    // RecordingVibrator at API level 26. A connection without a vibrator leaves it silent.
    struct Connection {
        std::unique_ptr<IVibrator> vibrator;
        int sdkVersion = 0;
    };
    static inline std::function<Connection()> connectPlatform;

    std::unique_ptr<IVibrator> vibrator;  // null: no vibrator, nothing vibrates
    int sdkVersion = 0;                   // the device's API level

    void Vibrate(int64_t milliseconds, int amplitude);
    // The factor a mode scales vibrations by (0 when Off).
    static float Factor(VibrateMode mode);

    void Awake() override;

    std::string_view ClassName() const override { return "VibrateManager"; }
};

}  // namespace game
