#pragma once
// Sounds whenever its object is shown: every activation plays one of `AudioClips`, chosen at
// random, once on the object's own audio source.

#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace game {

class AudioPlayer : public Component {
public:
    std::vector<AudioClipRef> AudioClips;

    void Awake() override;
    void OnEnable() override;

    std::string_view ClassName() const override { return "AudioPlayer"; }
    void Reflect(Fields& f) override;

private:
    Ref<engine::AudioSource> source_;
};

}  // namespace game
