#pragma once
// The headless backend: draws nothing, counts everything, keeps the totals.

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    std::string_view Name() const override { return "null"; }
    void Render(const RenderFrame& frame, RenderStats& stats) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool HasScreenShader(std::string_view name) const override;

    int framesRendered() const { return frames_; }
    long long totalDrawCalls() const { return totalDrawCalls_; }
    const RenderStats& last() const { return last_; }
    // Passes of the last frame, in order.
    int lastPassCount() const { return passCount_; }
    ScreenPassKind lastPass(int i) const { return passes_[size_t(i)]; }

private:
    RenderStats last_;
    std::array<ScreenPassKind, 6> passes_{};
    int passCount_ = 0;
    int frames_ = 0;
    long long totalDrawCalls_ = 0;
};

}  // namespace engine
