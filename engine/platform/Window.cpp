/*
 * Opens the SDL window with an OpenGL context and runs its side of a frame. Create tries two kinds
 * of context in order of preference and keeps the first that works, then sets up input, vsync,
 * sizes and the frame clock. PumpEvents deals with quit, resize and the fullscreen keys itself and
 * passes the other events to SdlInput between its Begin and End calls. RefreshSize is the one
 * place that copies the window's size to the input and to Screen, so each size change has to go
 * through it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlInput.h"

namespace engine {
namespace {

struct ContextKind {
    int profile, major, minor;
    bool gles;
};

constexpr ContextKind kCore{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false};
constexpr ContextKind kGles{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true};

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    // Logs before moving the text into the caller's string, since the move may leave it empty. The
    // caller may pass a null error.
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        Log::Error("Window: {}", why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no video: ") + SDL_GetError());
    // Controllers are optional, so a failure here is only a warning.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning("Window: no game controllers ({})", SDL_GetError());

    std::unique_ptr<Window> w(new Window);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string reasons;
    const ContextKind order[2] = {options.preferGles ? kGles : kCore, options.preferGles ? kCore : kGles};
    for (const ContextKind& kind : order) {
        // Clears what the first attempt set, so that it cannot affect the second. The attributes
        // must be in place before the window is created, which is why each attempt makes its own
        // window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              std::max(1, options.width), std::max(1, options.height), flags);
        if (!window) {
            // Collects the reason of each failed attempt, so the final message can explain both.
            reasons += std::string(kind.gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError() + ";";
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            reasons += std::string(kind.gles ? " GLES 3.0: " : " GL 3.3 core: ") + SDL_GetError() + ";";
            SDL_DestroyWindow(window);
            continue;
        }
        w->window_ = window;
        w->context_ = context;
        w->gles_ = kind.gles;
        break;
    }
    if (!w->window_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("no OpenGL context:" + reasons);
    }
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(w->window_), static_cast<SDL_GLContext>(w->context_));
    w->fullscreen_ = options.fullscreen;
    // Must exist before RefreshSize, which passes the sizes on to it.
    w->input_ = std::make_unique<SdlInput>();
    if (!w->SetVsync(options.vsync) && options.vsync) Log::Warning("Window: vsync is not available");
    w->RefreshSize();
    // Set last, so the time spent on setup does not count towards the first frame.
    w->lastFrame_ = Now();
    return w;
}

Window::~Window() {
    input_.reset();  // closes controllers while SDL is still up
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RefreshSize() {
    auto* window = static_cast<SDL_Window*>(window_);
    SDL_GetWindowSize(window, &width_, &height_);
    SDL_GL_GetDrawableSize(window, &drawableWidth_, &drawableHeight_);
    input_->SetWindowSize(width_, height_, drawableWidth_, drawableHeight_);
    // The UI lays out in drawable pixels, as pointers report them.
    Screen::width = std::max(1, drawableWidth_);
    Screen::height = std::max(1, drawableHeight_);
    float ddpi = 0.f;
    // Screen::dpi keeps its earlier value when the display's density is unknown.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f)
        Screen::dpi = ddpi;
}

void Window::PumpEvents() {
    input_->BeginEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            Engine::RequestQuit();
            // The loop goes on after a quit, so the queue is emptied and EndEvents still runs for
            // this frame.
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                RefreshSize();
            continue;
        }
        // Taken before input sees it, so this Alt+Enter press does not submit a focused text
        // field. Repeats are excluded, or holding F11 would keep switching back and forth.
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
            SetFullscreen(!fullscreen_);
            continue;
        }
        input_->Handle(e);
    }
    input_->EndEvents();
}

void Window::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// The flag changes only on success, so the next toggle starts from the real state. Sizes are
// refreshed at once instead of waiting for the resize event.
void Window::SetFullscreen(bool on) {
    auto* window = static_cast<SDL_Window*>(window_);
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window: cannot switch fullscreen ({})", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    RefreshSize();
}

// Returns whether the driver accepted a setting. An interval of -1 is adaptive, 1 waits for each
// refresh and 0 does not wait; a driver that refuses -1 is asked for 1.
bool Window::SetVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive vsync first: a late frame tears instead of waiting a whole refresh.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetTitle(std::string_view title) {
    // Copied into a string because a string_view need not end in a zero byte, which SDL relies on.
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), std::string(title).c_str());
}

// Seconds from an arbitrary start, so only differences between two calls mean anything.
double Window::Now() {
    static const double frequency = double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter()) / frequency;
}

double Window::FrameSeconds() {
    const double now = Now();
    // After a stall of 3 seconds this returns 0.25, so the game does not take one huge step.
    // lastFrame_ still moves to the real time, and the other 2.75 seconds are dropped, not made up
    // later.
    const double dt = std::clamp(now - lastFrame_, 0.0, 0.25);
    lastFrame_ = now;
    return dt;
}

}  // namespace engine
