/*
 * Keeps the listener in Audio's list from its enabling to its disabling.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioListener::OnEnable() {
    Audio::Register(this);
}

void AudioListener::OnDisable() {
    Audio::Unregister(this);
}

}  // namespace engine
