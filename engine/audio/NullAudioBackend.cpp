/*
 * Stands in for a device by writing a record for each voice started and keeping the ids of those
 * not yet stopped.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

void NullAudioBackend::Start(const AudioVoice& v) {
    PlayRecord r;
    r.voice = v.id;
    // Names are copied as text, so a record outlives the objects it came from.
    if (v.clip) r.clip = v.clip->Name();
    if (v.source && v.source->gameObject()) r.source = v.source->gameObject()->Name();
    if (v.group) r.group = v.group->Name();
    r.volume = v.volume;
    r.gain = v.gain;
    r.pitch = v.pitch;
    r.time = Time::time;
    r.loop = v.loop;
    r.oneShot = v.oneShot;
    played_.push_back(std::move(r));
    active_.push_back(v.id);
}

void NullAudioBackend::Update(uint64_t, float, float, bool) {}

void NullAudioBackend::Stop(uint64_t id) {
    const auto it = std::find(active_.begin(), active_.end(), id);
    // An unknown or already stopped id does not count as a stop.
    if (it == active_.end()) return;
    active_.erase(it);
    ++stopped_;
}

bool NullAudioBackend::IsActive(uint64_t id) const {
    return std::find(active_.begin(), active_.end(), id) != active_.end();
}

// Leaves active voices and the pause flag alone, so voices still running can be stopped and
// counted afterwards.
void NullAudioBackend::Clear() {
    played_.clear();
    stopped_ = 0;
}

}  // namespace engine
