#pragma once
// A player of named animation clips. There are no authored curves in the game: a clip is a short
// procedural motion of the object's own transform (a punch of its scale or position, a turn, a
// spin), described in content and played with the tween layer on unscaled time, so HUD clips
// keep playing while the battle is paused. Play restarts a clip from its beginning; playing
// another clip first puts the transform back where the last one started.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class ClipMotion : uint8_t {
    PunchScale = 0,     // the local scale shakes by `amount` and settles back
    PunchPosition = 1,  // the local position shakes by `amount` and settles back
    Turn = 2,           // the local rotation turns by `amount` degrees and stays
    Spin = 3,           // turns by `amount` degrees every `duration`, for ever
};

struct AnimationClip {
    std::string name;
    ClipMotion motion = ClipMotion::PunchScale;
    Vec3 amount{0.2f, 0.2f, 0.2f};
    float duration = 0.25f;
    int vibrato = 6;

    void Reflect(Fields& f);
};

class Animation final : public Component {
public:
    std::string clip;  // the default clip; also the one playing after Play
    std::vector<AnimationClip> clips;
    bool playAutomatically = false;  // plays `clip` when enabled

    void Play(std::string_view clipName);
    void Stop();
    // Times Play was called; lets callers and tests see that a clip restarted.
    int playCount() const { return playCount_; }
    // The clip last played, while its motion runs; a clip content gives no motion stays the
    // current one until another is played.
    bool isPlaying(std::string_view clipName) const {
        return playCount_ > 0 && clip == clipName && (motion_.IsActive() || !FindClip(clipName));
    }
    const AnimationClip* FindClip(std::string_view clipName) const;

    void OnEnable() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "Animation"; }
    void Reflect(Fields& f) override;

private:
    void Restore();

    int playCount_ = 0;
    Tween motion_;
    bool saved_ = false;
    Vec3 restScale_{1.f};
    Vec3 restPosition_{0.f};
};

}  // namespace engine
