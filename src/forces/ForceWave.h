#pragma once
// One wave of a level: its units in release order and the rule that releases it.

#include <cstdint>
#include <string>
#include <vector>

#include "Common.h"
#include "engine/assets/SceneEvent.h"
#include "forces/WaveEntity.h"

namespace game {

class Entity;

struct ForceWave {
    ForceWaveType Type = ForceWaveType::TimeBased;
    float WaveDiuration = 0.f;  // TimeBased: seconds until the next wave
    std::vector<WaveEntity> WaveEntities;
    bool hasMessage = false;
    int32_t MessageDelay = 0;  // seconds; 0 leaves the wait to the message system
    std::string Message;
    engine::SceneEventList CustomEvent;                  // run when the wave is released
    engine::SceneEventList OnAllEnemiesDiedCustomEvent;  // run once no unit of the wave exists
    // ASpeceficEnemyDie: the unit whose death releases the wave. Any entity for now; a Force
    // once the unit classes exist.
    Ref<Entity> TargetForce;

    void Reflect(Fields& f);
};

}  // namespace game
