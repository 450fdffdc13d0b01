#include "services/AudioManager.h"

namespace game {

void AudioManager::PlayMusic(const AudioClipRef& clip, float volume, bool loop) {
    Log::Debug("PlayMusic {} volume {} loop {}", clip.address, volume, loop);
}

void AudioManager::PlaySFX(const AudioClipRef& clip, float volume, float minPitch, float maxPitch, bool loop) {
    Log::Debug("PlaySFX {} volume {} pitch {}..{} loop {}", clip.address, volume, minPitch, maxPitch, loop);
}

}  // namespace game
