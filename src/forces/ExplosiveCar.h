#pragma once
// A parked car that blows up when shot, with its own explosion effect, and goes at once.

#include <string_view>

#include "forces/ExplosiveProp.h"

namespace game {

class ExplosiveCar : public ExplosiveProp {
public:
    TemplateRef VFX;

    std::string_view ClassName() const override { return "ExplosiveCar"; }
    void Reflect(Fields& f) override;

protected:
    void BeforeBlast() override;
    float DestroyDelay() const override { return 0.f; }
};

}  // namespace game
