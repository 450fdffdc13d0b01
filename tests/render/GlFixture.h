#pragma once
// The GL test fixture: a hidden window with the GL backend for the whole suite, a fresh world
// per test, and a screenshot read back through a PNG file. Without a display, or without a
// usable GL context, every test skips. OVERHAWK_KEEP_SHOTS=DIR keeps each test's last
// screenshot there, named after the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PngDecode.h"
#include "RenderFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace render_test {

using engine::Engine;
using engine::RenderSystem;

constexpr int kW = 320, kH = 240;

struct Rgb {
    int r, g, b;
};

class GlRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            why_ = "no display (run under xvfb-run -a)";
            return;
        }
        engine::WindowOptions options;
        options.width = kW;
        options.height = kH;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        window_ = engine::Window::Create(options, &error).release();
        if (!window_) {
            why_ = "no window: " + error;
            return;
        }
        auto backend = engine::gl::CreateGlRenderBackend(&error);
        if (!backend) {
            why_ = "no GL backend: " + error;
            delete window_;
            window_ = nullptr;
            return;
        }
        RenderSystem::SetBackend(std::move(backend));
    }
    static void TearDownTestSuite() {
        RenderSystem::SetBackend(nullptr);  // GL objects go while the context lives
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << why_;
        Engine::Reset(3);
        RenderSystem::Reset();
        RenderSystem::SetViewport(kW, kH);
        RenderSystem::Uninstall();
    }
    void TearDown() override { Engine::Reset(0); }

    // Draws one frame and reads it back through a PNG file, as a screenshot would.
    Decoded Shoot() {
        RenderSystem::RenderNow();
        const auto path =
            std::filesystem::temp_directory_path() / ("overhawk_gl_test_" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(RenderSystem::SaveScreenshot(path.string()));
        Decoded d = DecodePngFile(path.string());
        if (const char* keep = std::getenv("OVERHAWK_KEEP_SHOTS"))
            std::filesystem::rename(
                path, std::string(keep) + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        else
            std::filesystem::remove(path);
        EXPECT_TRUE(d.ok) << d.error;
        return d;
    }
    static Rgb At(const Decoded& d, int x, int y) {
        const uint8_t* p = d.At(x, y);
        return {p[0], p[1], p[2]};
    }
    static int DistinctColours(const Decoded& d) {
        std::vector<uint32_t> seen;
        for (int y = 0; y < d.height; y += 4)
            for (int x = 0; x < d.width; x += 4) {
                const uint8_t* p = d.At(x, y);
                const uint32_t c = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        return int(seen.size());
    }

    static inline engine::Window* window_ = nullptr;
    static inline std::string why_;
};

}  // namespace render_test
