#include "engine/ui/Text.h"

namespace engine {

void Text::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("text", text);
    f("fontSize", fontSize);
    f("alignment", alignment);
}

}  // namespace engine
