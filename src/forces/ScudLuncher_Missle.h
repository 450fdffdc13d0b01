#pragma once
// The Scud launcher's missile: arriving, it destroys its target outright. Shot down first, the
// target is saved.

#include <string_view>

#include "forces/MissleBase.h"

namespace game {

class ScudLuncherMissle : public MissleBase {
public:
    TemplateRef EXP2;  // the second, larger explosion

    Entity* Target() const { return Target_.Get(); }
    void SetTarget(Entity* target) { Target_ = target; }

    void Awake() override;
    void OnReachDestination() override;
    void Die() override;

    std::string_view ClassName() const override { return "ScudLuncher_Missle"; }
    void Reflect(Fields& f) override;

private:
    Ref<Entity> Target_;
};

}  // namespace game
