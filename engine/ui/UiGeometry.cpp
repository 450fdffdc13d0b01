/*
 * Composes transforms into matrices, parent on the left, and maps screen points back into an
 * element's plane.
 */
#include "engine/ui/UiGeometry.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine::ui_detail {

glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.LocalRotation());
    const Vec3& s = t.LocalScale();
    // Scaling the rotation's columns applies scale first, then rotation, then the translation set
    // below.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t.LocalPosition(), 1.f);
    return m;
}

glm::mat4 WorldMatrix(const Transform* t) {
    return t ? WorldMatrix(t->Parent()) * LocalMatrix(*t) : glm::mat4(1.f);
}

bool ScreenToLocal(const glm::mat4& m, const Vec2& screenPoint, Vec2& local) {
    const Vec2 a(m[0].x, m[0].y), b(m[1].x, m[1].y);
    const Vec2 p = screenPoint - Vec2(m[3].x, m[3].y);
    // Cramer's rule: axes (2,0) and (0,2) with offset (4,6) give (2,3).
    const float det = a.x * b.y - b.x * a.y;
    if (std::fabs(det) < 1e-12f) return false;
    local = Vec2((p.x * b.y - b.x * p.y) / det, (a.x * p.y - p.x * a.y) / det);
    return true;
}

}  // namespace engine::ui_detail
