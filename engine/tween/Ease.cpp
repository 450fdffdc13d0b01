/*
 * Computes easing curves by formula. EaseValue clamps the time and picks the curve; the power and
 * bounce families go through small helpers, where an Out curve is its In curve mirrored in time
 * and value, and an InOut curve joins two half-size copies at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between them. For x
// = 0.5 the second applies: x shifts to about -0.045 and the result is about 0.766.
float OutBounce(float x) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (x < 1.f / d1) return n1 * x * x;
    if (x < 2.f / d1) {
        x -= 1.5f / d1;
        return n1 * x * x + 0.75f;
    }
    if (x < 2.5f / d1) {
        x -= 2.25f / d1;
        return n1 * x * x + 0.9375f;
    }
    x -= 2.625f / d1;
    return n1 * x * x + 0.984375f;
}

// Plain multiplication; an n of 0 or less gives 1.
float Pow(float x, int n) {
    float r = 1.f;
    while (n-- > 0) r *= x;
    return r;
}

float InPow(float x, int n) {
    return Pow(x, n);
}
float OutPow(float x, int n) {
    return 1.f - Pow(1.f - x, n);
}
float InOutPow(float x, int n) {
    return x < 0.5f ? Pow(2.f, n - 1) * Pow(x, n) : 1.f - Pow(-2.f * x + 2.f, n) / 2.f;
}

}  // namespace

// Only the Back curves read s.
float EaseValue(Ease ease, float x, float s) {
    x = x < 0.f ? 0.f : (x > 1.f ? 1.f : x);
    switch (ease) {
        case Ease::Unset:
            // Recurses just once, because kDefaultEase is a real curve; it must never be set to
            // Unset.
            return EaseValue(kDefaultEase, x, s);
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return 1.f - std::cos(x * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(x * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * x) - 1.f) / 2.f;
        case Ease::InQuad:
            return InPow(x, 2);
        case Ease::OutQuad:
            return OutPow(x, 2);
        case Ease::InOutQuad:
            return InOutPow(x, 2);
        case Ease::InCubic:
            return InPow(x, 3);
        case Ease::OutCubic:
            return OutPow(x, 3);
        case Ease::InOutCubic:
            return InOutPow(x, 3);
        case Ease::InQuart:
            return InPow(x, 4);
        case Ease::OutQuart:
            return OutPow(x, 4);
        case Ease::InOutQuart:
            return InOutPow(x, 4);
        case Ease::InQuint:
            return InPow(x, 5);
        case Ease::OutQuint:
            return OutPow(x, 5);
        case Ease::InOutQuint:
            return InOutPow(x, 5);
        case Ease::InExpo:
            // The formula alone would start at 2^-10, about 0.001, so the end point is returned
            // exactly. The other exponential and elastic cases do likewise.
            return x == 0.f ? 0.f : std::pow(2.f, 10.f * x - 10.f);
        case Ease::OutExpo:
            return x == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * x);
        case Ease::InOutExpo:
            if (x == 0.f || x == 1.f) return x;
            return x < 0.5f ? std::pow(2.f, 20.f * x - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * x + 10.f)) / 2.f;
        case Ease::InCirc:
            // The clamp above keeps the value under the root from going negative.
            return 1.f - std::sqrt(1.f - x * x);
        case Ease::OutCirc:
            return std::sqrt(1.f - (x - 1.f) * (x - 1.f));
        case Ease::InOutCirc:
            return x < 0.5f ? (1.f - std::sqrt(1.f - 4.f * x * x)) / 2.f
                            : (std::sqrt(1.f - Pow(-2.f * x + 2.f, 2)) + 1.f) / 2.f;
        case Ease::InBack:
            return (s + 1.f) * x * x * x - s * x * x;
        case Ease::OutBack: {
            // u runs from -1 to 0. At x = 0.5 with the default overshoot the result is already
            // about 1.088, past the target.
            const float u = x - 1.f;
            return 1.f + (s + 1.f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Both halves give 0.5 at the middle whatever c is, so changing s cannot open a jump
            // there.
            const float c = s * 1.525f;
            return x < 0.5f ? (4.f * x * x * ((c + 1.f) * 2.f * x - c)) / 2.f
                            : (Pow(2.f * x - 2.f, 2) * ((c + 1.f) * (x * 2.f - 2.f) + c) + 2.f) / 2.f;
        }
        case Ease::InElastic:
            if (x == 0.f || x == 1.f) return x;
            return -std::pow(2.f, 10.f * x - 10.f) * std::sin((x * 10.f - 10.75f) * (2.f * kPi / 3.f));
        case Ease::OutElastic:
            if (x == 0.f || x == 1.f) return x;
            return std::pow(2.f, -10.f * x) * std::sin((x * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
        case Ease::InOutElastic: {
            if (x == 0.f || x == 1.f) return x;
            const float c = 2.f * kPi / 4.5f;
            // At x = 0.5 the sine is -1 and the power 1, so both branches give 0.5.
            return x < 0.5f ? -(std::pow(2.f, 20.f * x - 10.f) * std::sin((20.f * x - 11.125f) * c)) / 2.f
                            : (std::pow(2.f, -20.f * x + 10.f) * std::sin((20.f * x - 11.125f) * c)) / 2.f + 1.f;
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height: x = 0.25 gives (1 -
            // 0.766) / 2, about 0.117.
            return x < 0.5f ? (1.f - OutBounce(1.f - 2.f * x)) / 2.f : (1.f + OutBounce(2.f * x - 1.f)) / 2.f;
    }
    // Reached only for a value that is no enumerator; it then acts as linear.
    return x;
}

}  // namespace engine
