/*
 * Checks the easing curves as pure functions of normalised time, first against values worked out
 * by hand and then by sweeping the enum for the end points and the midpoint that the curves share.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownPoints) {
    const float pi = 3.14159265358979f;
    // The bounce rows hit two different arcs: 0.2 lies before 1/2.75, where the curve is 7.5625 *
    // t * t, and 0.5 lies in the second arc.
    const EaseCase cases[] = {
        {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InSine, 0.5f, 1.f - std::cos(pi / 4.f)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4.f)},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::InBack, 0.5f, -0.0876975f},  // pulls back first
        {Ease::InExpo, 0.5f, 1.f / 32.f},
        {Ease::OutElastic, 0.5f, 1.f + std::pow(2.f, -5.f) * std::sin(4.25f * 2.f * pi / 3.f)},
        {Ease::OutQuad, -1.f, 0.f},  // time is clamped
        {Ease::OutQuad, 2.f, 1.f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndInOutCurvesPassTheMiddle) {
    // The sweep needs contiguous enumerators with InOutBounce last; a curve added after it is not
    // covered until the bound moves.
    for (int e = int(Ease::Unset); e <= int(Ease::InOutBounce); ++e) {
        const Ease ease = Ease(e);
        // A bare InExpo formula gives 2^-10, about 0.001, at time 0, which this tolerance rejects,
        // so the ends have to be exact.
        EXPECT_NEAR(EaseValue(ease, 0.f), 0.f, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(ease, 1.f), 1.f, 1e-5f) << e;
    }
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                      Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f) << int(ease);
}

}  // namespace
}  // namespace engine
