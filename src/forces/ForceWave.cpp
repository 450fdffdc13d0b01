#include "forces/ForceWave.h"

#include "core/Entity.h"

namespace game {

void ForceWave::Reflect(Fields& f) {
    f("Type", Type);
    f("WaveDiuration", WaveDiuration);
    f("WaveEntities", WaveEntities);
    f("hasMessage", hasMessage);
    f("MessageDelay", MessageDelay);
    f("Message", Message);
    f("CustomEvent", CustomEvent);
    f("OnAllEnemiesDiedCustomEvent", OnAllEnemiesDiedCustomEvent);
    f("TargetForce", TargetForce);
}

}  // namespace game
