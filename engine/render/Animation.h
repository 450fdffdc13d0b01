#pragma once
// A player of named animation clips, as data: Play starts a clip from its beginning; the window
// backend animates whatever is playing.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Animation final : public Component {
public:
    std::string clip;  // the default clip; also the one playing after Play

    void Play(std::string_view clipName);
    // Times Play was called; lets callers and tests see that a clip restarted.
    int playCount() const { return playCount_; }
    bool isPlaying(std::string_view clipName) const { return playCount_ > 0 && clip == clipName; }

    std::string_view ClassName() const override { return "Animation"; }
    void Reflect(Fields& f) override;

private:
    int playCount_ = 0;
};

}  // namespace engine
