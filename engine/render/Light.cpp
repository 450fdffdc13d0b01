#include "engine/render/Light.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"

namespace engine {

float Light::IntensityAt(double now) const {
    if (flashSeconds <= 0.f) return intensity;
    const float t = float(now - enabledAt_) / flashSeconds;
    if (t < 0.f || t >= 1.f) return 0.f;
    // A sharp flash: most of its light in the first moments.
    const float left = 1.f - t;
    return intensity * left * left;
}

void Light::OnEnable() {
    enabledAt_ = Time::timeAsDouble;
}

void Light::Reflect(Fields& f) {
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("flashSeconds", flashSeconds);
    f("shadows", shadows);
}

}  // namespace engine
