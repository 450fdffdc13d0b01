#pragma once
// One unit of a wave: the placed, hidden unit to activate, with an optional wait before it
// and an optional message.

#include <cstdint>
#include <string>

#include "Common.h"

namespace game {

class Entity;

struct WaveEntity {
    Ref<Entity> entity;
    bool hasDelay = false;
    float Delay = 0.f;  // seconds after the previous unit of the wave was activated
    bool hasMessage = false;
    std::string Message;
    int32_t MessageDelay = 0;  // seconds

    void Reflect(Fields& f);
};

}  // namespace game
