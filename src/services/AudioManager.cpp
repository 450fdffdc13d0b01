/*
 * Plays music and effects through two pools of audio sources, so that sounds can overlap without a
 * new source for each. The static calls forward to the one live instance and return null without
 * it; the instance picks a source with GetSource, sets it up and starts it. Sources are reused, so
 * each play must set again whatever an earlier one may have changed. The on and off switches act
 * on the mixer and not on the sources, so a muted sound still plays, unheard.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "services/IDeviceSettings.h"

namespace game {

using engine::AudioClip;
using engine::AudioSource;

// The first manager stays; a later one destroys itself before it builds any sources.
void AudioManager::Awake() {
    if (instance && instance.Get() != this) {
        Destroy(this);
        return;
    }
    instance = this;
    if (!musicParent) musicParent = gameObject();
    if (!sfxParent) sfxParent = gameObject();
    // Room for the most sources up front: growing a pool later never allocates the list.
    musicPool.reserve(size_t(std::max({0, musicPoolSize, maxMusicSources})));
    // Clamping to 0 before the cast keeps a negative setting from turning into a huge size_t.
    sfxPool.reserve(size_t(std::max({0, sfxPoolSize, maxSfxSources})));
    // A start size above the limit does no harm: with 5 asked for and a limit of 3, the last two
    // calls add nothing.
    for (int i = 0; i < musicPoolSize; ++i) MakeSource(true);
    for (int i = 0; i < sfxPoolSize; ++i) MakeSource(false);
}

// A duplicate may still reach Start, and must not touch the mixer.
void AudioManager::Start() {
    if (instance.Get() == this) ApplySettings();
}

// Every request is traced in the debug log, heard or not: headless runs and tests read the
// sound cues from it.
AudioSource* AudioManager::PlayMusic(const AudioClipRef& clip, float volume, bool loop) {
    Log::Debug("PlayMusic {} volume {} loop {}", clip.address, volume, loop);
    AudioManager* m = instance.Get();
    return m ? m->PlayMusicClip(clip.Get(), volume, loop) : nullptr;
}

AudioSource* AudioManager::PlaySFX(const AudioClipRef& clip, float volume, float minPitch, float maxPitch, bool loop) {
    Log::Debug("PlaySFX {} volume {} pitch {}..{} loop {}", clip.address, volume, minPitch, maxPitch, loop);
    AudioManager* m = instance.Get();
    return m ? m->PlaySFXClip(clip.Get(), volume, minPitch, maxPitch, loop) : nullptr;
}

// The choice is passed to the single-clip overload, so the log names the clip picked. Without a
// manager or clips nothing is picked or logged.
AudioSource* AudioManager::PlaySFX(const std::vector<AudioClipRef>& clips, float volume, float minPitch, float maxPitch,
                                   bool loop) {
    if (!instance || clips.empty()) return nullptr;
    return PlaySFX(clips[size_t(Random::Range(0, int(clips.size())))], volume, minPitch, maxPitch, loop);
}

AudioSource* AudioManager::PlayUiSound(const AudioClipRef& clip, float volume) {
    Log::Debug("PlayUiSound {} volume {}", clip.address, volume);
    AudioManager* m = instance.Get();
    // The last false turns random pitch off, so interface sounds play at exactly 1.
    return m ? m->PlaySFXClip(clip.Get(), volume, 1.f, 1.f, false, false) : nullptr;
}

void AudioManager::StopMusic() {
    AudioManager* m = instance.Get();
    if (!m) return;
    for (const Ref<AudioSource>& s : m->musicPool)
        if (AudioSource* src = s.Get()) src->Stop();
}

void AudioManager::LoadSetting() {
    if (AudioManager* m = instance.Get()) m->ApplySettings();
}

// Tracks already playing go on while the pool has a source to spare; a caller that wants just one
// track calls StopMusic first.
AudioSource* AudioManager::PlayMusicClip(AudioClip* clip, float volume, bool loop) {
    if (!clip) return nullptr;
    AudioSource* src = GetSource(true);
    if (!src) return nullptr;
    src->SetClip(clip);
    src->SetVolume(volume);
    src->SetLoop(loop);
    src->Play();
    return src;
}

AudioSource* AudioManager::PlaySFXClip(AudioClip* clip, float volume, float minPitch, float maxPitch, bool loop,
                                       bool randomPitch) {
    if (!clip) return nullptr;
    AudioSource* src = GetSource(false);
    if (!src) return nullptr;
    // Ends whatever the source still plays before its volume and pitch change.
    src->Stop();
    src->SetVolume(volume);
    // Set on every play, since the source may keep a random pitch from its last effect.
    src->SetPitch(randomPitch ? Random::Range(minPitch, maxPitch) : minPitch);
    src->SetLoop(loop);
    if (!loop) {
        // The source already carries the volume; scaling the shot by it again would square it.
        src->PlayOneShot(clip, 1.f);
    } else {
        src->SetClip(clip);
        src->Play();
    }
    return src;
}

// The menu and the missions have separate music switches, chosen by the scene active now. After a
// change of scene or setting this has to run again, through LoadSetting.
void AudioManager::ApplySettings() {
    const IDeviceSettings* settings = IDeviceSettings::Current();
    // Without a settings service the switches have their defaults: everything on.
    const bool inMenu = SceneManager::GetActiveScene().name() == "MainMenu";
    const bool music = !settings || (inMenu ? settings->IsMenuMusicOn() : settings->IsMissionMusicOn());
    const bool sfx = !settings || settings->IsSfxOn();
    Mixer(true).SetFloat("Music", music ? kOnDb : kOffDb);
    Mixer(false).SetFloat("SFX", sfx ? kOnDb : kOffDb);
}

// Prefers an idle source, then a new one while the pool is below its limit, and at last cuts off
// the one at the front. Null comes back only when the limit leaves the pool empty.
AudioSource* AudioManager::GetSource(bool music) {
    std::vector<Ref<AudioSource>>& pool = music ? musicPool : sfxPool;
    // A source whose object was destroyed behind our back leaves the pool.
    std::erase_if(pool, [](const Ref<AudioSource>& s) { return !s; });
    // The pruning above is what allows s-> here without a null check.
    for (const Ref<AudioSource>& s : pool)
        if (!s->isPlaying()) return s.Get();
    if (int(pool.size()) < (music ? maxMusicSources : maxSfxSources)) return MakeSource(music);
    if (pool.empty()) return nullptr;
    AudioSource* oldest = pool.front().Get();
    oldest->Stop();
    return oldest;
}

// At the limit this returns the front source as it is, possibly still playing; GetSource checks
// the limit first and so gets a new one.
AudioSource* AudioManager::MakeSource(bool music) {
    std::vector<Ref<AudioSource>>& pool = music ? musicPool : sfxPool;
    if (int(pool.size()) >= (music ? maxMusicSources : maxSfxSources))
        return pool.empty() ? nullptr : pool.front().Get();
    GameObject* parent = (music ? musicParent : sfxParent).Get();
    if (!parent) parent = gameObject();
    // Numbered by the pool's size before the addition, so the first is "MusicSource_0". Numbers
    // can repeat once destroyed sources have left the pool.
    GameObject* go =
        GameObject::Create((music ? "MusicSource_" : "SFXSource_") + std::to_string(pool.size()), &parent->transform());
    AudioSource* src = go->AddComponent<AudioSource>();
    src->SetPlayOnAwake(false);
    src->SetLoop(music);
    src->SetOutputAudioMixerGroup(Group(music));
    pool.emplace_back(src);
    return src;
}

// A group assigned in the data wins over the main mixer's group of that name.
engine::AudioMixerGroup* AudioManager::Group(bool music) const {
    if (engine::AudioMixerGroup* g = (music ? musicMixerGroup : sfxMixerGroup).Get()) return g;
    return engine::AudioMixer::Main().FindGroup(music ? "Music" : "SFX");
}

// Follows the group's own mixer, so the switches act on the mixer the sources play through.
engine::AudioMixer& AudioManager::Mixer(bool music) const {
    const engine::AudioMixerGroup* g = Group(music);
    return g && g->audioMixer() ? *g->audioMixer() : engine::AudioMixer::Main();
}

void AudioManager::Reflect(Fields& f) {
    f("musicPoolSize", musicPoolSize);
    f("maxMusicSources", maxMusicSources);
    f("sfxPoolSize", sfxPoolSize);
    f("maxSfxSources", maxSfxSources);
    f("musicMixerGroup", musicMixerGroup);
    f("sfxMixerGroup", sfxMixerGroup);
    f("musicParent", musicParent);
    f("sfxParent", sfxParent);
}

}  // namespace game
