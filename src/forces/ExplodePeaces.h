#pragma once
// Debris: each time it appears its pieces fly apart, with an effect and a sound; it goes after
// five seconds.

#include <string_view>
#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace game {

class ExplodePeaces : public Component {
public:
    static constexpr float kLifetime = 5.f;

    float peaceExplosionForce = 10.f;
    float peaceExplosionRadius = 3.f;
    TemplateRef VFX;
    std::vector<AudioClipRef> VFX_ExplosionSound;

    void OnEnable() override;

    std::string_view ClassName() const override { return "ExplodePeaces"; }
    void Reflect(Fields& f) override;

private:
    Routine PushPieces();
};

}  // namespace game
