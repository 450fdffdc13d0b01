/*
 * Checks playback rules of audio sources against a backend that records what is started, then
 * checks the arithmetic of the software mixer on raw samples. In the first part a source asks the
 * backend for a voice, simulated frames move time on, and the tests compare source state with the
 * backend's records. Backend, mixer levels and listener settings are global, so the fixture sets
 * them before each test. The last test uses a mixing backend directly and needs no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixingBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Core.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset(5);
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // Taken before the move, since the unique_ptr is empty afterwards. Audio owns the backend,
        // so this pointer is good only until TearDown replaces it.
        rec = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        AudioMixer::Main().ClearAll();
        engine::AudioListener::volume = 1.f;
        engine::AudioListener::pause = false;
    }
    // The world is reset while the backend is still set, so sources go away before the thing that
    // plays them. The clips are fixture members and outlive both steps.
    void TearDown() override {
        engine::Engine::Reset(0);
        engine::Audio::SetBackend(nullptr);
        AudioMixer::Main().ClearAll();
        engine::AudioListener::pause = false;
    }

    // A source plays on enabling by default. Adding it to an inactive object leaves time to turn
    // that off, so the test itself decides when sound starts.
    static AudioSource* Source(const char* name, bool playOnAwake = false) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);  // fields first, as a template would set them
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(playOnAwake);
        go->SetActive(true);
        return s;
    }
    // Runs simulated frames of 1/60 s, about 0.0167 s each. The usual tolerance of 0.02 s in the
    // tests allows for one frame of rounding.
    static void Seconds(float s) { engine::Engine::RunFor(s, 1.f / 60.f); }

    engine::NullAudioBackend* rec = nullptr;
    AudioClip shot{"shot", 0.5f};
    AudioClip boom{"boom", 2.f};
    AudioClip music{"music", 3.f};
};

TEST_F(AudioTest, OneShotsOverlapOnOneSource) {
    AudioSource* gun = Source("gun");
    gun->SetVolume(0.5f);
    gun->SetPitch(1.1f);
    gun->PlayOneShot(&shot, 0.8f);
    Seconds(0.25f);
    gun->PlayOneShot(&boom);
    ASSERT_EQ(rec->played().size(), 2u);
    EXPECT_EQ(rec->activeVoices(), 2);  // the first shot still sounds under the second
    const engine::PlayRecord& first = rec->played()[0];
    EXPECT_EQ(first.clip, "shot");
    EXPECT_EQ(first.source, "gun");
    EXPECT_TRUE(first.oneShot);
    EXPECT_FALSE(first.loop);
    // Source volume times the scale of the shot: 0.5 * 0.8.
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    EXPECT_FLOAT_EQ(first.pitch, 1.1f);
    EXPECT_NEAR(rec->played()[1].time, 0.25f, 0.02f);
    EXPECT_TRUE(gun->isPlaying());

    // 0.5 s at pitch 1.1 ends after ~0.45 s; the 2 s boom keeps the source busy.
    Seconds(0.3f);
    EXPECT_EQ(rec->activeVoices(), 1);
    EXPECT_TRUE(gun->isPlaying());
    // The boom began at 0.25 s and lasts 2 / 1.1, about 1.82 s, so it is over near 2.07 s, well
    // before the 2.55 s reached here.
    Seconds(2.f);
    EXPECT_EQ(rec->activeVoices(), 0);
    EXPECT_FALSE(gun->isPlaying());
}

TEST_F(AudioTest, ANonLoopingClipStopsAfterItsLengthAndALoopGoesOn) {
    AudioSource* once = Source("once");
    once->SetClip(&boom);
    AudioSource* looped = Source("loop");
    looped->SetClip(&shot);
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    Seconds(1.9f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 1.9f, 0.02f);
    Seconds(0.2f);
    EXPECT_FALSE(once->isPlaying());
    // Running out puts the position back to the start instead of leaving it at the clip's length.
    EXPECT_FLOAT_EQ(once->time(), 0.f);
    EXPECT_TRUE(looped->isPlaying());
    // The position wraps: 2.1 s into a 0.5 s clip is about 0.1 s into its fifth lap.
    EXPECT_LT(looped->time(), 0.5f);
    EXPECT_EQ(rec->played().size(), 2u);  // the loop is one voice, not one per lap
    EXPECT_TRUE(rec->played()[1].loop);

    Seconds(5.f);
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_EQ(rec->activeVoices(), 0);
}

TEST_F(AudioTest, SourceTimeIsRealTimeAndPausingHoldsIt) {
    AudioSource* src = Source("src");
    src->SetClip(&music);
    src->Play();
    engine::Time::timeScale = 0.f;  // the pause menu: sounds go on
    Seconds(1.f);
    EXPECT_NEAR(src->time(), 1.f, 0.02f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    Seconds(1.f);
    EXPECT_NEAR(src->time(), 1.f, 0.02f);
    // The source's own pause is lifted first, so in the next second only the listener's pause can
    // be holding the time.
    src->UnPause();
    engine::AudioListener::pause = true;
    Seconds(1.f);
    EXPECT_NEAR(src->time(), 1.f, 0.02f);
    EXPECT_TRUE(rec->paused());
    engine::AudioListener::pause = false;
    Seconds(0.5f);
    EXPECT_NEAR(src->time(), 1.5f, 0.02f);
    // Pitch runs the clip faster.
    src->SetPitch(2.f);
    // Half a second at double pitch adds 1 s, from 1.5 to 2.5, still short of the 3 s clip. The
    // tolerance is doubled too, as one frame now moves the clip by 1/30 s.
    Seconds(0.5f);
    EXPECT_NEAR(src->time(), 2.5f, 0.04f);
    // Time scale is a global, so it is put back by hand for the tests that follow.
    engine::Time::timeScale = 1.f;
}

TEST_F(AudioTest, PlayOnAwakeDisablingAndMissingClips) {
    GameObject* go = GameObject::Create("ambience");
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(&music);
    src->SetLoop(true);
    go->SetActive(true);  // plays on enabling (the default)
    EXPECT_TRUE(src->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(rec->activeVoices(), 0);
    src->Play();  // inactive sources do not play
    EXPECT_EQ(rec->played().size(), 1u);
    // Enabling starts a new voice instead of resuming the old one, hence a second record. The
    // refused Play above left none.
    go->SetActive(true);
    EXPECT_EQ(rec->played().size(), 2u);

    AudioSource* empty = Source("empty");
    empty->Play();
    empty->PlayOneShot(nullptr);
    EXPECT_FALSE(empty->isPlaying());
    // A clip that goes away stops what plays it.
    {
        // The clip is destroyed at the end of the block while its voice is still sounding. At 5 s
        // long it cannot have run out after 0.1 s, so the stop must come from the clip being gone.
        AudioClip temp("temp", 5.f);
        empty->PlayOneShot(&temp);
        EXPECT_TRUE(empty->isPlaying());
    }
    Seconds(0.1f);
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AudioTest, MixerLevelsAreDecibelsOnTheGroups) {
    AudioMixer& mixer = AudioMixer::Main();
    engine::AudioMixerGroup* musicGroup = mixer.FindGroup("Music");
    engine::AudioMixerGroup* sfxGroup = mixer.FindGroup("SFX");
    ASSERT_TRUE(musicGroup && sfxGroup);
    EXPECT_EQ(musicGroup->parent(), mixer.FindGroup("Master"));

    // Starts at a value that differs from the expected 0, so a getter that wrote nothing would be
    // noticed.
    float db = 1.f;
    ASSERT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, 0.f);
    EXPECT_TRUE(mixer.SetFloat("Music", -80.f));
    ASSERT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, -80.f);
    EXPECT_FALSE(mixer.SetFloat("Voices", 0.f));
    EXPECT_FALSE(mixer.GetFloat("Voices", db));
    // NaN is refused, whereas the finite -200 on the next line is accepted and clamped to the
    // floor of -80.
    EXPECT_FALSE(mixer.SetFloat("SFX", std::nanf("")));
    mixer.SetFloat("SFX", -200.f);
    mixer.GetFloat("SFX", db);
    EXPECT_FLOAT_EQ(db, -80.f);

    struct Case {
        float db;
        float gain;
    };
    // Gain is 10^(dB / 20), so -20 gives 0.1 and about 6.02 doubles it. The floor is an exception:
    // the formula would give 0.0001 at -80, but the gain there is a true 0.
    for (const Case c :
         {Case{0.f, 1.f}, Case{-6.0206f, 0.5f}, Case{-20.f, 0.1f}, Case{-80.f, 0.f}, Case{6.0206f, 2.f}}) {
        mixer.SetFloat("SFX", c.db);
        EXPECT_NEAR(sfxGroup->Gain(), c.gain, 1e-4f) << c.db;
    }
    mixer.SetFloat("SFX", 0.f);
    // Gains multiply down the group tree, so SFX at 0 dB under a Master of 0.5 is heard at 0.5.
    mixer.SetFloat("Master", -6.0206f);
    EXPECT_NEAR(sfxGroup->Gain(), 0.5f, 1e-4f);

    // What the sources routed there are heard at.
    AudioSource* song = Source("song");
    song->SetOutputAudioMixerGroup(musicGroup);
    song->SetClip(&music);
    song->Play();
    AudioSource* fx = Source("fx");
    fx->SetOutputAudioMixerGroup(sfxGroup);
    fx->PlayOneShot(&boom, 0.6f);
    ASSERT_EQ(rec->played().size(), 2u);
    EXPECT_EQ(rec->played()[0].group, "Music");
    EXPECT_FLOAT_EQ(rec->played()[0].gain, 0.f);
    EXPECT_EQ(rec->played()[1].group, "SFX");
    // The shot's 0.6 times the 0.5 from Master. The recorded volume below stays at 0.6, because it
    // leaves the groups out.
    EXPECT_NEAR(rec->played()[1].gain, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(rec->played()[1].volume, 0.6f);
}

TEST_F(AudioTest, DistanceFadesThreeDimensionalSources) {
    GameObject* ears = GameObject::Create("camera");
    ears->AddComponent<engine::AudioListener>();
    AudioSource* near = Source("near");
    AudioSource* far = Source("far");
    far->transform().SetPosition(engine::Vec3(0, 0, 40));
    for (AudioSource* s : {near, far}) {
        s->SetSpatialBlend(1.f);
        s->SetDistances(10.f, 100.f);
        s->PlayOneShot(&boom);
    }
    // This source sits where the listener is, within the minimum distance of 10, where nothing is
    // taken off. Beyond it the gain is the minimum divided by the distance.
    EXPECT_FLOAT_EQ(rec->played()[0].gain, 1.f);
    EXPECT_NEAR(rec->played()[1].gain, 0.25f, 1e-4f);  // 10 / 40
}

TEST(MixingBackendTest, MixesVoicesWithGainPitchAndLooping) {
    // One second of a constant 0.5 at 100 Hz, mixed to stereo at 100 Hz.
    auto clip = AudioClip::FromSamples("tone", std::vector<float>(100, 0.5f), 100, 1);
    ASSERT_FLOAT_EQ(clip->length(), 1.f);
    engine::MixingBackend mixer(100, 2);
    engine::AudioVoice v;
    v.id = 1;
    v.clip = clip.get();
    v.gain = 0.5f;
    v.pitch = 2.f;
    mixer.Start(v);
    // The same struct is changed and passed again for the second voice. The id tells the two apart
    // in later Update and Stop calls.
    v.id = 2;
    v.gain = 1.f;
    v.pitch = 1.f;
    v.loop = true;
    mixer.Start(v);

    // Two interleaved channels of 50 frames, so out[99] is the last frame's second channel. At
    // pitch 2 those 50 frames use up all 100 samples of the first voice, while the second is only
    // halfway.
    std::vector<float> out(2 * 50);
    mixer.Mix(out.data(), 50);
    EXPECT_FLOAT_EQ(out[0], 0.75f);  // 0.5 * 0.5 + 0.5 * 1
    EXPECT_FLOAT_EQ(out[99], 0.75f);
    // The buffer is reused without clearing, so a result of 0.5 also shows that Mix overwrites it
    // instead of adding to it.
    mixer.Mix(out.data(), 50);  // the double-speed voice has run out
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    mixer.Mix(out.data(), 50);  // the loop goes on past its end
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // The last argument pauses the voice, which then adds nothing to the mix although its gain is
    // still 1.
    mixer.Update(2, 1.f, 1.f, true);
    mixer.Mix(out.data(), 50);
    EXPECT_FLOAT_EQ(out[0], 0.f);
    // This voice has already run out, so stopping a finished voice is covered as well.
    mixer.Stop(1);
    mixer.Stop(2);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
