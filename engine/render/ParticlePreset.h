#pragma once
// A particle look stored as content (a data asset): one or more layers, each a burst or a
// continuous emitter. A ParticleLook names one by address in its `preset` field; a system
// without a look, or whose preset is not loaded, draws a small generic burst.
//
// `spray`: 0 a sphere, 1 the upper half, 2 up within `spread`, 3 along the emitter's forward
// within `spread` (0..1 of 90 degrees). `blend`: 0 additive, 1 alpha.

#include <string_view>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/render/RenderFrame.h"

namespace engine {

enum class ParticleSpray : uint8_t { Sphere, UpperHalf, Up, Forward };

struct ParticleLayer {
    bool continuous = false;  // emits `count` per second while playing, else a burst at play
    int count = 12;
    float lifeMin = 0.4f, lifeMax = 0.8f;
    float speedMin = 1.f, speedMax = 3.f;
    float sizeStart = 0.5f, sizeEnd = 1.f;
    float gravity = 0.f;  // units/s² downward; negative rises
    float drag = 0.f;     // 1/s
    ParticleSpray spray = ParticleSpray::Sphere;
    float spread = 1.f;
    float emitSpan = 0.f;
    float delay = 0.f;  // a burst's layer starts this long after the play
    Vec4 colorStart{1.f}, colorEnd{1.f, 1.f, 1.f, 0.f};
    float heatStart = 0.5f, heatEnd = 0.f;
    BillboardBlend blend = BillboardBlend::Alpha;

    void Reflect(Fields& f);
};

class ParticlePreset : public DataAsset {
public:
    static constexpr size_t kMaxLayers = 4;  // more are ignored

    std::vector<ParticleLayer> layers;

    std::string_view ClassName() const override { return "ParticlePreset"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
