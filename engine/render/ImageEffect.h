#pragma once
// A full-screen pass of the camera on the same object, named by the effect it draws ("Glitch",
// "NightVision", "GrayScale", ...). It is applied while the component is enabled.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class RectTransform;

// The effects the renderer knows by name; anything else draws only through a material.
enum class ImageEffectKind : uint8_t { Other, NightVision, GrayScale, Glitch };

class ImageEffect final : public Component {
public:
    const std::string& effect() const { return effect_; }
    void SetEffect(std::string_view name);
    ImageEffectKind kind() const { return kind_; }
    // Optional full-screen material the pass draws through; empty: the effect's own.
    const std::string& material() const { return material_; }
    void SetMaterial(std::string_view name);

    // The renderer's id of the material's shader, kept across frames so that drawing compares
    // no names: valid while `generation` matches the renderer's; reset when the material changes.
    struct ShaderCache {
        uint32_t generation = 0;
        int id = -1;
    };
    mutable ShaderCache shaderCache;

    // The gray-scale view's frame follows this UI element's screen rect, so the HUD can lay its
    // parts out around it; none: the frame's own inset.
    Ref<RectTransform> maskRect;

    // The first effect of that name on the object (enabled or not), or null.
    static ImageEffect* Find(const GameObject* object, std::string_view effect);

    std::string_view ClassName() const override { return "ImageEffect"; }
    void Reflect(Fields& f) override;

private:
    std::string effect_, material_;
    ImageEffectKind kind_ = ImageEffectKind::Other;
};

}  // namespace engine
