#pragma once
// A stationary target with a health bar and nothing else (a building, a ship, a wounded
// soldier to protect).

#include <memory>
#include <string_view>

#include "Common.h"
#include "core/Entity.h"
#include "engine/assets/AssetDatabase.h"

namespace game {

class HealthUi;

class TargetEntity : public Entity {
public:
    Ref<HealthUi> healthUi;
    Vec3 healthUiOffset{0.f, 1.3f, 0.f};
    TemplateRef DieVFX;  // spawned where the target died; may be none

    void Start() override;
    void Die() override;

    std::string_view ClassName() const override { return "TargetEntity"; }
    void Reflect(Fields& f) override;

private:
    void OnHealthBarLoaded(engine::AssetLoad<TemplateRef>& load);
};

}  // namespace game
