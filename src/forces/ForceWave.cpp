/*
 * Ties each field of a wave to its name in content files, holding both times to 0 to 3600 and the
 * unit list to 1 to 200 entries.
 */
#include "forces/ForceWave.h"

#include "core/Entity.h"

namespace game {

void ForceWave::Reflect(Fields& f) {
    f("Type", Type);
    f("WaveDiuration", WaveDiuration, engine::Within(0, 3600));
    f("WaveEntities", WaveEntities, engine::Count(1, 200));
    f("hasMessage", hasMessage);
    f("MessageDelay", MessageDelay, engine::Within(0, 3600));
    f("Message", Message);
    f("CustomEvent", CustomEvent);
    f("OnAllEnemiesDiedCustomEvent", OnAllEnemiesDiedCustomEvent);
    f("TargetForce", TargetForce);
}

}  // namespace game
