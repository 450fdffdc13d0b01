#pragma once
// The audio service: the backend in use and the per-frame advance of every enabled
// AudioSource (installed in the frame loop's Render phase with the first source).

#include <memory>

namespace engine {

class AudioBackend;
class AudioListener;
class AudioSource;

class Audio {
public:
    // Null selects a fresh NullAudioBackend (the default). Playing voices are not moved over.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // The first enabled listener, or null.
    static AudioListener* listener();
    // Advances sources by the unscaled frame time, ends finished clips, updates gains.
    static void Update();

private:
    friend class AudioSource;
    friend class AudioListener;
    static void Register(AudioSource* s);
    static void Unregister(AudioSource* s);
    static void Register(AudioListener* l);
    static void Unregister(AudioListener* l);
    static uint64_t NextVoiceId();
};

}  // namespace engine
