#pragma once
// A perspective (or parallel) camera as data: the window backend draws through the enabled ones. "The main
// camera" is the first enabled camera on an active object tagged "MainCamera".

#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Camera final : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    // Parallel projection instead, `orthographicSize` metres from the view's middle to its top:
    // things keep their size whatever their distance (side-by-side comparisons).
    bool orthographic = false;
    float orthographicSize = 5.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    int depth = 0;  // drawn in rising order: overlays above the scene

    // Null when there is none. Kept between calls; any camera enabled or disabled, or any
    // object's tag changed, makes the next call look again.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "Camera"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
