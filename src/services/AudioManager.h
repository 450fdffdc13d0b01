#pragma once
// The scene's sound service: background music and sound effects through two small pools of
// audio sources, routed to the mixer's "Music" and "SFX" channels, whose levels follow the
// player's sound switches. One per scene; the first created stays, later ones remove
// themselves. Every call goes to the scene's service and does nothing in a scene without one.

#include <vector>

#include "Common.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace game {

// A sound clip named by address in the content ("$address").
using AudioClipRef = AssetRef<engine::AudioClip>;

class AudioManager : public Component {
public:
    static inline Ref<AudioManager> instance;

    int musicPoolSize = 2;  // music sources made at creation
    int maxMusicSources = 3;
    int sfxPoolSize = 5;  // effect sources made at creation
    int maxSfxSources = 15;
    // The mixer's channels; the main mixer's "Music" and "SFX" groups when not set.
    Ref<engine::AudioMixerGroup> musicMixerGroup;
    Ref<engine::AudioMixerGroup> sfxMixerGroup;
    // Where the source objects go; the service's own object when not set.
    Ref<GameObject> musicParent;
    Ref<GameObject> sfxParent;
    // The sources, in creation order.
    std::vector<Ref<engine::AudioSource>> musicPool;
    std::vector<Ref<engine::AudioSource>> sfxPool;

    // The source that plays, or null (no service, no clip). A missing clip is ignored.
    static engine::AudioSource* PlayMusic(const AudioClipRef& clip, float volume, bool loop);
    static engine::AudioSource* PlaySFX(const AudioClipRef& clip, float volume, float minPitch, float maxPitch,
                                        bool loop);
    // One clip of the list, chosen uniformly at random; nothing for an empty list.
    static engine::AudioSource* PlaySFX(const std::vector<AudioClipRef>& clips, float volume, float minPitch,
                                        float maxPitch, bool loop);
    // A menu sound (a click, a toast, a pop-up) at its own pitch. It never draws from the
    // game's random numbers, so screens shown during a battle leave its course unchanged.
    static engine::AudioSource* PlayUiSound(const AudioClipRef& clip, float volume);
    static void StopMusic();
    // Applies the sound switches to the mixer: "Music" follows the menu-music switch in the
    // scene "MainMenu" and the battle-music switch elsewhere, "SFX" the effects switch; 0 dB
    // when on, -80 dB when off.
    static void LoadSetting();

    static constexpr float kOnDb = 0.f;
    static constexpr float kOffDb = -80.f;

    void Awake() override;
    void Start() override;

    std::string_view ClassName() const override { return "AudioManager"; }
    void Reflect(Fields& f) override;

private:
    engine::AudioSource* PlayMusicClip(engine::AudioClip* clip, float volume, bool loop);
    engine::AudioSource* PlaySFXClip(engine::AudioClip* clip, float volume, float minPitch, float maxPitch, bool loop,
                                     bool randomPitch = true);
    void ApplySettings();
    engine::AudioSource* GetSource(bool music);
    engine::AudioSource* MakeSource(bool music);
    engine::AudioMixerGroup* Group(bool music) const;
    engine::AudioMixer& Mixer(bool music) const;
};

}  // namespace game
