#pragma once
// Enemy jamming as the drone sees it: while at least one jammer is active the view glitches,
// the scene's main light turns brighter and takes OnColor, and enemy forces are told. Jammers are
// counted, so the effect starts with the first and ends with the last.

#include <string_view>

#include "Common.h"

namespace engine {
class Light;
}

namespace game {

class JammerEffect : public Component {
public:
    static inline Ref<JammerEffect> Instance;

    static constexpr float kJammedIntensity = 1.7f;

    Color DefColor{1.f, 1.f, 1.f, 1.f};
    Color OnColor{1.f, 1.f, 1.f, 1.f};
    bool isActive = false;
    Event<> ShowEvent;
    Event<> EndEvent;
    int jammersCount = 0;
    Ref<engine::Light> MainLight;  // the scene's first light when not set
    float lightStreghnth = 1.f;    // the light's intensity before any jamming

    void Show();
    void End();

    void Awake() override;
    void Start() override;

    std::string_view ClassName() const override { return "JammerEffect"; }
    void Reflect(Fields& f) override;

private:
    void TellEnemies(bool isJamming);
};

}  // namespace game
