/*
 * Guards access to the points of a line strip by index and lists the line's fields for reflection.
 */
#include "engine/render/LineRenderer.h"

#include "engine/assets/Reflect.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vec3& p) {
    // The lower bound matters as much as the upper: cast to size_t, -1 would become a huge index.
    if (index >= 0 && index < positionCount()) positions[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vec3(0.f);
}

void LineRenderer::Reflect(Fields& f) {
    f("positions", positions);
    f("color", color);
    f("width", width);
    f("texture", texture);
    f("textureOffset", textureOffset);
}

}  // namespace engine
