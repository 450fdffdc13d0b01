#pragma once
// A corpse cools down: 1.5 seconds after it appears, its body's glow (the heat the thermal view
// reads) fades to none over two seconds.

#include <string_view>

#include "Common.h"

namespace engine {
class Renderer;
}

namespace game {

class DeadSoldierMaterialFadeEffect : public Component {
public:
    static constexpr float kDelay = 1.5f;
    static constexpr float kFadeSeconds = 2.f;

    Ref<engine::Renderer> mesh;

    void Start() override;

    std::string_view ClassName() const override { return "DeadSoldierMaterialFadeEffect"; }
    void Reflect(Fields& f) override;

private:
    Routine Fade(float delay);
};

}  // namespace game
