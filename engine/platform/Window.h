#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 where core is not offered),
// resizable, high-DPI aware, with a fullscreen toggle (F11 or Alt+Enter) and vsync. Headless
// runs never create one, so they never touch SDL video or GL.
//
//     auto window = Window::Create({.title = "Overhawk"});
//     while (!Engine::QuitRequested()) {
//         window->PumpEvents();               // input, resizes, quit
//         RenderSystem::SetViewport(window->drawableWidth(), window->drawableHeight());
//         Engine::Step(window->FrameSeconds());
//         window->Present();
//     }
//
// Everything GL made while the window lives must be released before it is destroyed.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SdlInput;

struct WindowOptions {
    std::string title = "Overhawk";
    int width = 1280, height = 720;  // in window points
    bool fullscreen = false;         // desktop-sized borderless
    bool vsync = true;
    bool resizable = true;
    bool highDpi = true;
    bool hidden = false;  // tests and screenshots: draw without showing
    bool preferGles = false;
};

class Window {
public:
    // Null, with the reason in `error` (also logged), when no window or context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: input goes to the SdlInput, a close asks the engine to quit.
    void PumpEvents();
    void Present();

    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    bool isGles() const { return gles_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // False when the driver refuses (the setting stays as it was).
    bool SetVsync(bool on);
    void SetTitle(std::string_view title);

    SdlInput& input() { return *input_; }

    // Seconds since the previous call (the first call: since the window was made), capped at
    // a quarter second so a stall does not become one huge step.
    double FrameSeconds();
    static double Now();

private:
    Window() = default;
    void RefreshSize();

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<SdlInput> input_;
    int width_ = 0, height_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
    bool gles_ = false;
    bool fullscreen_ = false;
    double lastFrame_ = 0.0;
};

}  // namespace engine
