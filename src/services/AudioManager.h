#pragma once
// The game's sound entry points. Minimal for now: it forwards to the engine's audio layer
// once that exists and records nothing of its own; volumes and the mixer come later.

#include "Common.h"

namespace engine {
class AudioClip;
}

namespace game {

// A sound clip named by address in the content ("$address").
using AudioClipRef = AssetRef<engine::AudioClip>;

class AudioManager {
public:
    static void PlayMusic(const AudioClipRef& clip, float volume, bool loop);
    static void PlaySFX(const AudioClipRef& clip, float volume, float minPitch, float maxPitch, bool loop);
};

}  // namespace game
