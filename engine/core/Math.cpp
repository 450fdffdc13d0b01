/*
 * Builds, reads back and blends rotations, and supplies scalar and vector helpers, with no mutable
 * shared state. Angles enter and leave in degrees and become radians only around the trigonometric
 * calls. LookRotation, Slerp and RotateTowards normalise what they compute, so rounding does not
 * build up over repeated use. Some helpers lean on others: RotateTowards on Angle, DeltaAngle on
 * Repeat.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Quat Identity() {
    return Quat(1, 0, 0, 0);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward);
}

Quat Euler(const Vec3& d) {
    return Euler(d.x, d.y, d.z);
}

static float Positive(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360, which would fall outside
    // the half-open range.
    if (r >= 360.f) r -= 360.f;
    return r;
}

Vec3 EulerAngles(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: M[row][col] == m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto M = [&](int r, int c) { return m[c][r]; };
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = std::clamp(-M(1, 2), -1.f, 1.f);
    const float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 or 270 both arguments of each atan2 below approach zero, so yaw and roll
    // can't be told apart.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(M(0, 2), M(2, 2));
        z = std::atan2(M(1, 0), M(1, 1));
    } else {
        // Looking straight up or down: roll folds into yaw.
        y = std::atan2(-M(2, 0), M(0, 0));
        z = 0;
    }
    return {Positive(x * Rad2Deg), Positive(y * Rad2Deg), Positive(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: keep the world's right axis where it can be kept, so that
        // looking straight down reads back as a pure pitch of 90 (and straight up as 270).
        r = Right - f * glm::dot(f, Right);
        // Forward lies along the X axis too, so the projection of Right vanishes and the Z axis
        // stands in.
        if (glm::length(r) < 1e-3f) r = Forward - f * glm::dot(f, Forward);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the abs; the cap keeps acos in its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    // Nearly equal rotations give exactly 0, which RotateTowards tests before dividing by the
    // angle.
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a 30 degree step, t is 1/3; a longer step is capped at the target.
    return glm::normalize(glm::slerp(from, to, std::min(1.f, maxDegrees / angle)));
}

float Angle(const Vec3& a, const Vec3& b) {
    const float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0.f;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)) * Rad2Deg;
}

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
float Repeat(float t, float length) {
    // For t = -30 and length 360 the floor is -1, giving 330. The clamp absorbs rounding at the
    // ends.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, the raw -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDistance || dist == 0.f) return target;
    return current + d / dist * maxDistance;
}

int RoundToInt(float v) {
    return int(std::nearbyint(v));
}  // default FP mode rounds half to even

float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

}  // namespace math
}  // namespace engine
