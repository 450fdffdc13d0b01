#include "forces/WaveEntity.h"

#include "core/Entity.h"

namespace game {

void WaveEntity::Reflect(Fields& f) {
    f("entity", entity);
    f("hasDelay", hasDelay);
    f("Delay", Delay);
    f("hasMessage", hasMessage);
    f("Message", Message);
    f("MessageDelay", MessageDelay);
}

}  // namespace game
