#pragma once
// Small services other parts use: timed self-hiding, a contact forwarder and two faders.

#include <functional>
#include <string_view>

#include "Common.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace game {

// Hides its object `TimeToDisable` seconds after it starts.
class DisableAfterTime : public Component {
public:
    float TimeToDisable = 1.f;

    void Disable();
    void Start() override;

    std::string_view ClassName() const override { return "DisableAfterTime"; }
    void Reflect(Fields& f) override;
};

// Forwards its object's contacts.
class TriggerEnterHelper : public Component {
public:
    std::function<void(engine::Collider&)> Call;

    void OnTriggerEnter(engine::Collider& other) override;

    std::string_view ClassName() const override { return "TriggerEnterHelper"; }
};

// Fades its renderer's colour out over `time`, 3 seconds after each activation.
class MaterialFader : public Component {
public:
    Ref<engine::Renderer> mesh;
    float time = 2.f;

    void FadeOut();
    void OnEnable() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "MaterialFader"; }
    void Reflect(Fields& f) override;
};

// Dissolves its renderer over `time` (the sinking destroyer), then hides the renderer's object.
class UnlitParticleMaterialFader : public Component {
public:
    Ref<engine::Renderer> mesh;
    float time = 2.f;

    void Fade();

    std::string_view ClassName() const override { return "UnlitParticleMaterialFader"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
