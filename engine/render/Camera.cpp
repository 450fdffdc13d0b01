/*
 * Caches the search for the main camera, including the result that there is none. Enabling or
 * disabling a camera raises one counter, and main() compares it and the tag counter with the
 * values stored beside the result. A difference in either starts a new search.
 */
#include "engine/render/Camera.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
struct MainCache {
    Ref<Camera> camera;
    bool found = false;    // `camera` was found (it may have died since)
    uint64_t cameras = 0;  // camerasChanged when it was taken
    uint64_t tags = 0;     // GameObject::tagsChanged() when it was taken
    bool taken = false;
};
MainCache& Cache() {
    static MainCache cache;
    return cache;
}
uint64_t camerasChanged = 0;
}  // namespace

Camera* Camera::main() {
    MainCache& m = Cache();
    if (m.taken && m.cameras == camerasChanged && m.tags == GameObject::tagsChanged()) {
        if (!m.found) return nullptr;
        // A camera can die with both counters unchanged; the lookup then falls through to a new
        // search.
        if (Camera* c = m.camera.Get()) return c;
    }
    m = MainCache{};
    // Set before the loop so that a miss is remembered too.
    m.taken = true;
    m.cameras = camerasChanged;
    m.tags = GameObject::tagsChanged();
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->gameObject()->CompareTag("MainCamera")) {
            m.camera = c;
            m.found = true;
            return c;
        }
    return nullptr;
}

void Camera::OnEnable() {
    ++camerasChanged;
}
void Camera::OnDisable() {
    ++camerasChanged;
}

void Camera::Reflect(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
    f("depth", depth);
}

}  // namespace engine
