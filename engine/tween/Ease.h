#pragma once
// Easing curves: map normalized time 0..1 to progress (Back and Elastic overshoot 0..1).
// Ease::Unset is what a tween has when nobody chose one; it evaluates as OutQuad.

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What Ease::Unset means. Game timings were tuned against it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Back eases' overshoot (about 10% beyond the end for OutBack).
inline constexpr float kDefaultOvershoot = 1.70158f;

using EaseFunction = float (*)(float t);

// t is clamped to [0, 1]; every curve gives 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
