/*
 * Lists a wave unit's settings for reflection, giving both delays a range of 0 to 3600 seconds.
 */
#include "forces/WaveEntity.h"

#include "core/Entity.h"

namespace game {

void WaveEntity::Reflect(Fields& f) {
    f("entity", entity);
    f("hasDelay", hasDelay);
    f("Delay", Delay, engine::Within(0, 3600));
    f("hasMessage", hasMessage);
    f("Message", Message);
    f("MessageDelay", MessageDelay, engine::Within(0, 3600));
}

}  // namespace game
