/*
 * Searches the cameras afresh for each call to main(), keeping no cached pointer, and hands the
 * four camera fields to Fields by name.
 */
#include "engine/render/Camera.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::Reflect(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("depth", depth);
}

}  // namespace engine
