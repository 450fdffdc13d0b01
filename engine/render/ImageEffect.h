#pragma once
// A full-screen pass of the camera on the same object, named by the effect it draws ("Glitch",
// "NightVision", "GrayScale", ...). It is applied while the component is enabled.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class RectTransform;

class ImageEffect final : public Component {
public:
    std::string effect;
    // Optional full-screen material the pass draws through; empty: the effect's own.
    std::string material;
    // The gray-scale view's frame follows this UI element's screen rect, so the HUD can lay its
    // parts out around it; none: the frame's own inset.
    Ref<RectTransform> maskRect;

    // The first effect of that name on the object (enabled or not), or null.
    static ImageEffect* Find(const GameObject* object, std::string_view effect);

    std::string_view ClassName() const override { return "ImageEffect"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
