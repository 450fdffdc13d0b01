/*
 * Holds the audio state shared by the whole program: the backend, the enabled sources and
 * listeners, and the voice id counter. Components add and remove themselves through Register and
 * Unregister, and registering a source makes sure the render hook is there. Each Update passes a
 * changed pause flag to the backend, then advances the sources, which send their own changes on.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::vector<AudioSource*> sources;  // enabled, in order of enabling
    std::vector<AudioListener*> listeners;
    uint64_t nextVoice = 0;
    int hook = 0;
    bool paused = false;
};

State& S() {
    // Never destroyed: sources released during exit still unregister safely.
    static State* s = new State;
    return *s;
}

void EnsureHook() {
    State& s = S();
    // The engine is asked too, so a hook it no longer has is installed again with the next source.
    if (s.hook != 0 && Engine::HasHook(s.hook)) return;
    s.hook = Engine::AddHook(FrameHook::Render, [] { Audio::Update(); });
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Makes the next Update tell the new backend about a pause that is still on.
    S().paused = false;
}

AudioBackend& Audio::backend() {
    return *S().backend;
}

AudioListener* Audio::listener() {
    return S().listeners.empty() ? nullptr : S().listeners.front();
}

void Audio::Update() {
    State& s = S();
    if (AudioListener::pause != s.paused) {
        s.paused = AudioListener::pause;
        s.backend->SetPaused(s.paused);
    }
    const float dt = s.paused ? 0.f : Time::unscaledDeltaTime;
    for (size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->Advance(dt, Time::frameCount);
}

void Audio::Register(AudioSource* src) {
    EnsureHook();
    S().sources.push_back(src);
}

void Audio::Unregister(AudioSource* src) {
    std::erase(S().sources, src);
}

void Audio::Register(AudioListener* l) {
    S().listeners.push_back(l);
}

void Audio::Unregister(AudioListener* l) {
    std::erase(S().listeners, l);
}

uint64_t Audio::NextVoiceId() {
    // Counts before returning, so the first id is 1; AudioSource uses 0 for a voice that is not
    // playing.
    return ++S().nextVoice;
}

}  // namespace engine
