#pragma once
// Draws the loaded scenes through the backend in use, once per frame (the frame loop's Render
// phase), and keeps the frame's counts.
//
// What is drawn: the enabled Camera of lowest depth is the scene camera; its enabled
// ImageEffects ("NightVision", "GrayScale", "Glitch", or any effect with a material) become
// screen passes in that order: vision, then materials, then glitch. Another enabled camera of
// higher depth is the overlay camera: it alone draws objects on the UI layer, over the
// processed image. The first enabled Light is the main light. MeshRenderers, TerrainRenderers,
// enabled LineRenderers (laser beams) and playing ParticleSystems are drawn by the scene camera.
//
//     RenderSystem::SetBackend(gl::CreateGlRenderBackend());   // window mode; headless keeps null
//     RenderSystem::Install();
//     RenderSystem::SetViewport(w, h);                          // drawable size, on every resize
//     RenderSystem::LoadFonts();                                // UI text (once)
//
// The UI (UiSystem's draw list) is drawn too: world-space canvases in the 3-D pass, screen
// canvases over the processed image and the overlay camera. See UiBatcher.h and
// SpriteAtlas.h for how texts and sprites look.

#include <memory>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class GameObject;
class FontCollection;
class UiBatcher;

class RenderSystem {
public:
    // Null selects a fresh NullRenderBackend (the default).
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& backend();
    // Idempotent; installs again after Engine::ClearHooks.
    static void Install();
    static void Uninstall();

    static void SetViewport(int width, int height);
    static int width();
    static int height();

    // The default Persian and Latin faces for UI text, also installed as the UI's text
    // measure. False, logged with the reason (it names the Debian package to install), when
    // they are missing; rects still draw, texts do not.
    static bool LoadFonts(std::string* error = nullptr);
    static void SetFonts(std::shared_ptr<const FontCollection> fonts);
    static bool HasFonts();
    // Off: the UI is left out of frames (on by default).
    static void SetDrawUi(bool on);
    // Not empty: only these roots (and what is under them) are drawn, with the cameras and
    // lights among them, whatever else is loaded (a picture drawn alone); empty draws the world.
    static void SetStage(std::span<GameObject* const> roots);
    // See RenderFrame::scenePixelBudget; 0 (the default) draws the 3-D view at the screen's size.
    static void SetScenePixelBudget(int pixels);
    static UiBatcher& ui();

    // Gathers and draws one frame now (the Render hook calls this).
    static void RenderNow();
    static const RenderStats& stats();
    static const RenderFrame& lastFrame();

    // Written right after the next frame is drawn (false from the write is logged).
    static void RequestScreenshot(std::string path);
    static bool HasPendingScreenshot();
    // The last drawn frame, now; false without pixels (the null backend) or when writing fails.
    static bool SaveScreenshot(const std::string& path);

    // Camera helpers for the current viewport. Screen points are pixels from the bottom left
    // with z the distance in front of the camera; viewport points run 0..1.
    static ViewSetup MakeView(const Camera& camera);
    static Vec3 WorldToScreenPoint(const Camera& camera, const Vec3& world);
    static Vec3 WorldToViewportPoint(const Camera& camera, const Vec3& world);

    // Drops particle state and pending screenshots (fresh worlds in tests).
    static void Reset();
};

}  // namespace engine
