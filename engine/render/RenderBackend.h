#pragma once
// Where frames go: the GL backend in a window, the null backend headless.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;
    // Draws the frame and fills in its counts (stats arrive zeroed but for frames and gatherMs).
    virtual void Render(const RenderFrame& frame, RenderStats& stats) = 0;
    // The last frame's pixels, RGBA rows bottom first; false when there are none to read.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // True when a custom screen material of that shader name can be drawn.
    virtual bool HasScreenShader(std::string_view name) const = 0;
};

// Full-screen materials every backend provides: "Screen/Copy", "Screen/Monitor" (a video feed:
// muted colour, scan lines, dark corners), "Screen/Vignette", "Screen/Scanlines".
bool IsBuiltInScreenShader(std::string_view name);
const std::vector<std::string_view>& BuiltInScreenShaders();
// A screen material's place in BuiltInScreenShaders(), the id a screen pass carries; -1 for none.
int ScreenShaderId(std::string_view name);

// Counts what a GPU backend would draw for the frame (shared so headless counts match).
void CountFrame(const RenderFrame& frame, RenderStats& stats);

}  // namespace engine
