#pragma once
// The missile-carrying attack helicopter: every shot also launches a missile at the target,
// whose end makes a second hit land.

#include <string_view>

#include "forces/Apache_missle.h"
#include "forces/ShooterCopterBase.h"

namespace game {

class Apache : public ShooterCopterBase, public IMissleShooter {
public:
    TemplateRef Misssle;  // an ApacheMissle

    void Fire() override;
    void Explode() override;

    std::string_view ClassName() const override { return "Apache"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
