#pragma once
// The OpenGL backend (GL 3.3 core or GLES 3.0). It needs a current context (the window makes
// one) and includes no GL header here, so callers stay free of GL.
//
// A frame: the scene into an offscreen target (colour plus a heat channel for the thermal
// view; meshes instanced by mesh, lines and billboards as CPU-built quads), then the screen
// passes ping-ponging between targets, the overlay camera on top, and a blit to the window.

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine::gl {

// Null, with the reason in `error` (also logged), when the context is missing or too old or a
// shader does not build.
std::unique_ptr<RenderBackend> CreateGlRenderBackend(std::string* error = nullptr);

}  // namespace engine::gl
