/*
 * Keeps three things in step: an effect's name, the kind looked up from it, and the cached shader
 * id of its material. Setting a name or passing through Reflect refreshes whatever depends on it,
 * so drawing can use the kind and the cached id without comparing strings.
 */
#include "engine/render/ImageEffect.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ImageEffect* ImageEffect::Find(const GameObject* object, std::string_view effect) {
    if (!object) return nullptr;
    // An effect waiting to be destroyed is skipped, so it can't hide a live one of the same name
    // further down the list.
    for (const auto& c : object->Components())
        if (auto* e = dynamic_cast<ImageEffect*>(c.get()); e && e->effect_ == effect && !e->IsDestroyPending())
            return e;
    return nullptr;
}

namespace {
ImageEffectKind KindOf(std::string_view name) {
    if (name == "NightVision") return ImageEffectKind::NightVision;
    if (name == "GrayScale") return ImageEffectKind::GrayScale;
    if (name == "Glitch") return ImageEffectKind::Glitch;
    return ImageEffectKind::Other;
}
}  // namespace

void ImageEffect::SetEffect(std::string_view name) {
    effect_ = name;
    kind_ = KindOf(effect_);
}

void ImageEffect::SetMaterial(std::string_view name) {
    material_ = name;
    shaderCache = {};
}

void ImageEffect::Reflect(Fields& f) {
    f("effect", effect_);
    f("maskRect", maskRect);
    f("material", material_);
    // A load writes the names straight in: resolve them again.
    kind_ = KindOf(effect_);
    shaderCache = {};
}

}  // namespace engine
