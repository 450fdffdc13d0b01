#pragma once
// Small services other parts use: timed self-hiding, a contact forwarder, two faders, a
// scrolling smoke line and a copy of one object's stored fields onto another.

#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "Common.h"
#include "engine/assets/JsonFields.h"

namespace engine {
class Collider;
class LineRenderer;
class Renderer;
}  // namespace engine

namespace game {

class ObjectHelpers {
public:
    // Copies every stored field of `source` (what its Reflect declares, the fields content
    // sets) onto `target` of the same class; references keep pointing where the source's do,
    // and what is not stored (run-time state, the owning object) stays the target's own.
    // False, with the reason logged, when either is missing or their classes differ; the
    // target is then untouched.
    template <class T>
    static bool CopyValues(T* source, T* target) {
        if (!source || !target) return Refuse("Source or target is null.");
        if constexpr (std::is_polymorphic_v<T>)
            if (typeid(*source) != typeid(*target)) return Refuse("Source and target are of different classes.");
        engine::CopyFields(*source, *target);
        return true;
    }

private:
    static bool Refuse(std::string_view why);
};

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

// Scrolls its line's texture backwards along the line, `speed` texture units a second (smoke
// drifting away from the line's start).
class SmokeScroller : public Component {
public:
    Ref<engine::LineRenderer> lineRenderer;
    float speed = 1.f;

    void Update() override;

    std::string_view ClassName() const override { return "SmokeScroller"; }
    void Reflect(Fields& f) override;

private:
    float offset_ = 0.f;  // kept within one unit: the texture repeats, and floats stay exact
};

}  // namespace game
