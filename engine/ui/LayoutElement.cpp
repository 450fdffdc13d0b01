/*
 * Passes the layout overrides to a Fields visitor by name, without clamping, so a negative size
 * keeps meaning "not given".
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

void LayoutElement::Reflect(Fields& f) {
    f("ignoreLayout", ignoreLayout);
    f("minWidth", minWidth);
    f("minHeight", minHeight);
    f("preferredWidth", preferredWidth);
    f("preferredHeight", preferredHeight);
    f("flexibleWidth", flexibleWidth);
    f("flexibleHeight", flexibleHeight);
    f("layoutPriority", layoutPriority);
}

}  // namespace engine
