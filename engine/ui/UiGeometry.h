#pragma once
// Matrix helpers shared by the UI pass and the rect utilities.

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

class Transform;

namespace ui_detail {

glm::mat4 LocalMatrix(const Transform& t);
glm::mat4 WorldMatrix(const Transform* t);  // identity for null
// Inverse of the matrix's projection onto the screen plane: the local point under a screen
// point. False when the element is collapsed (zero scale) or seen edge-on.
bool ScreenToLocal(const glm::mat4& m, const Vec2& screenPoint, Vec2& local);

}  // namespace ui_detail
}  // namespace engine
