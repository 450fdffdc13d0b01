#pragma once
// The attack helicopter's missile. Its death, however it comes, makes the helicopter's hit land.

#include <string_view>

#include "forces/MissleBase.h"

namespace game {

// What a launcher does when one of its missiles ends (the helicopter's hit on its target).
class IMissleShooter {
public:
    virtual ~IMissleShooter() = default;
    virtual void Explode() = 0;

protected:
    IMissleShooter() = default;
    IMissleShooter(const IMissleShooter&) = default;
    IMissleShooter& operator=(const IMissleShooter&) = default;
};

class ApacheMissle : public MissleBase {
public:
    Ref<Entity> Apache;  // the launcher; carries IMissleShooter

    void Awake() override;
    void Die() override;

    std::string_view ClassName() const override { return "Apache_missle"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
