#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Reflect(Fields& f) {
    bool on = enabled();
    f("enabled", on);
    if (f.Reading()) SetEnabled(on);
    f("color", color);
}

}  // namespace engine
