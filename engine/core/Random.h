#pragma once
// The one seedable generator of the game. Its own distributions, so that a seed gives the same
// numbers on every compiler and platform.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint32_t NextUInt();

    // Integer in [lo, hi): hi is exclusive; returns lo when hi <= lo.
    static int Range(int lo, int hi);
    // Float in [lo, hi], both ends included.
    static float Range(float lo, float hi);
    // Float in [0, 1], both ends included.
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static glm::vec2 insideUnitCircle();
};

}  // namespace engine
