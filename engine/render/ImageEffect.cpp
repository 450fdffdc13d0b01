#include "engine/render/ImageEffect.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ImageEffect* ImageEffect::Find(const GameObject* object, std::string_view effect) {
    if (!object) return nullptr;
    for (const auto& c : object->Components())
        if (auto* e = dynamic_cast<ImageEffect*>(c.get()); e && e->effect == effect && !e->IsDestroyPending()) return e;
    return nullptr;
}

void ImageEffect::Reflect(Fields& f) {
    f("effect", effect);
    f("maskRect", maskRect);
    f("material", material);
}

}  // namespace engine
