/*
 * Lists the fields of a particle preset and its layers for reflection; a layer field missing from
 * the list would keep its default.
 */
#include "engine/render/ParticlePreset.h"

namespace engine {

void ParticleLayer::Reflect(Fields& f) {
    f("continuous", continuous);
    f("count", count);
    f("lifeMin", lifeMin);
    f("lifeMax", lifeMax);
    f("speedMin", speedMin);
    f("speedMax", speedMax);
    f("sizeStart", sizeStart);
    f("sizeEnd", sizeEnd);
    f("gravity", gravity);
    f("drag", drag);
    f("spray", spray);
    f("spread", spread);
    f("emitSpan", emitSpan);
    f("delay", delay);
    f("colorStart", colorStart);
    f("colorEnd", colorEnd);
    f("heatStart", heatStart);
    f("heatEnd", heatEnd);
    f("blend", blend);
}

void ParticlePreset::Reflect(Fields& f) {
    // The whole list passes through here; kMaxLayers isn't applied at this point.
    f("layers", layers);
}

}  // namespace engine
