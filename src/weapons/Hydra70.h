#pragma once
// The Hydra 70 rocket pod: one pooled rocket per press, unguided unless a buff gives it the
// laser.

#include <string>
#include <string_view>
#include <vector>

#include "weapons/MissileWeapon.h"

namespace game {

class Hydra70 : public MissileWeapon {
public:
    static constexpr std::string_view kRocketPool = "Missle_hydra";

    std::vector<AudioClipRef> LunchSounds;

    Hydra70();

    void Fire() override;

    std::string_view ClassName() const override { return "Hydra70"; }
    void Reflect(Fields& f) override;

protected:
    std::string_view FireKey() const override { return "X"; }
    // A rocket's speed is tuned per physics step; it bursts at the end of its life wherever it is.
    bool LearnRounds(float& reach, float& muzzleSpeed) const override;

private:
};

}  // namespace game
