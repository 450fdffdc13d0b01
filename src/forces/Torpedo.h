#pragma once
// A torpedo that sinks the protected friend when it reaches it; shot on the way, it explodes
// where it dies.

#include <string_view>

#include "forces/RammingForce.h"

namespace game {

class Torpedo : public RammingForce {
public:
    AudioClipRef EXP_SFX;
    TemplateRef EXP_VFX;

    Torpedo() {
        blast.damageArea = 4.f;
        DamageAmount = 500.f;
    }

    std::string_view ClassName() const override { return "Torpedo"; }
    void Reflect(Fields& f) override;

protected:
    void Ram(Entity& target) override;
    void AfterRam() override;
    void BlowUp(const Vec3& at) override;
};

}  // namespace game
