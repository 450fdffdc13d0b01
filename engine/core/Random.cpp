/*
 * Draws all random values from one shared generator, with no lock. Integers, floats and points are
 * derived from NextUInt, so each draw advances the same sequence and an added or removed draw
 * changes the results after it. Without InitState the sequence starts from the fixed default
 * state.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// PCG32 (O'Neill): small state, good statistics, trivially reproducible.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        // Rotates right by rot; the mask turns a shift by 32, undefined when rot is 0, into a
        // shift by 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    void Seed(uint64_t seed) {
        state = 0;
        // The increment must be odd for the generator to reach its full period.
        inc = (seed << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};

Pcg32& Gen() {
    static Pcg32 g;
    return g;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().Seed(seed);
}

uint32_t Random::NextUInt() {
    return Gen().Next();
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, since hi - lo can overflow int.
    const uint32_t span = uint32_t(int64_t(hi) - int64_t(lo));
    // Rejection keeps the distribution exactly uniform.
    const uint32_t limit = uint32_t(-span) % span;
    uint32_t r;
    do {
        r = NextUInt();
    } while (r < limit);
    return int(int64_t(lo) + int64_t(r % span));
}

float Random::value() {
    return float(double(NextUInt()) / 4294967295.0);
}

float Random::Range(float lo, float hi) {
    const float t = value();
    if (t >= 1.f) return hi;  // lo + (hi - lo) need not round back to hi
    const float r = lo + (hi - lo) * t;
    // Rounding may step past an end; min and max also allow lo above hi.
    return std::clamp(r, std::min(lo, hi), std::max(lo, hi));
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len2 = glm::dot(p, p);
        // Near-zero vectors are redrawn, as their direction is imprecise and zero can't be
        // normalised.
        if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace engine
