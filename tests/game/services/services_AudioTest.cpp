/*
 * Checks how sounds are given to a limited set of sources and how the sound switches set the
 * mixer's levels. Loading a scene builds an AudioManager, which fills a static slot; the static
 * play calls go through that slot and return null when it is empty. The tests then read what was
 * heard from the audio recorder, and levels from the mixer. Sources count as busy until their clip
 * ends, so frames are stepped where a sound has to finish.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "services/AudioManager.h"
#include "services/AudioPlayer.h"
#include "services_Fixture.h"

namespace game::testing {
namespace {

using engine::AudioSource;

class AudioManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // "Startup" gets no manager, which gives the tests a scene without the audio service.
        for (const char* scene : {"MainMenu", "Level 1", "Level 2"})
            OnBuild(scene, [] { GameObject::Create("AudioManager")->AddComponent<AudioManager>(); });
    }
    static float Db(const char* parameter) {
        // Starts at 1, a level no test expects, so a failed read that leaves it alone cannot pass
        // for 0 dB.
        float db = 1.f;
        EXPECT_TRUE(engine::AudioMixer::Main().GetFloat(parameter, db));
        return db;
    }
};

TEST_F(AudioManagerTest, CreationMakesTwoMusicAndFiveEffectSourcesRoutedToTheirChannels) {
    Load("Level 1");
    AudioManager* m = AudioManager::instance.Get();
    ASSERT_TRUE(m);
    // Children come in the order they were made, so this list also fixes that music sources are
    // created before effect sources.
    std::vector<std::string> names;
    for (const Transform* t : m->transform().Children()) names.push_back(t->gameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"MusicSource_0", "MusicSource_1", "SFXSource_0", "SFXSource_1",
                                               "SFXSource_2", "SFXSource_3", "SFXSource_4"}));
    for (const auto& s : m->musicPool) {
        EXPECT_TRUE(s->loop());
        EXPECT_FALSE(s->playOnAwake());
        EXPECT_EQ(s->outputAudioMixerGroup()->Name(), "Music");
    }
    for (const auto& s : m->sfxPool) {
        EXPECT_FALSE(s->loop());
        EXPECT_FALSE(s->playOnAwake());
        EXPECT_EQ(s->outputAudioMixerGroup()->Name(), "SFX");
    }
    EXPECT_TRUE(audio->played().empty()) << "nothing plays by itself";
}

TEST_F(AudioManagerTest, BusySourcesGrowThePoolToItsMostThenTheFirstIsCutOff) {
    // Effects start with 5 sources and stop growing at 15, music with 2 and 3. The 16th effect
    // therefore cuts off SFXSource_0, and so does the 17th: the full pool goes back to its first
    // source each time and does not move on to the next.
    const struct {
        bool music;
        int requests;
        size_t poolSize;
        const char* lastSource;  // where the last request plays
        int stopped;             // sounds cut off
    } cases[] = {
        {false, 1, 5, "SFXSource_0", 0},    {false, 5, 5, "SFXSource_4", 0},   {false, 6, 6, "SFXSource_5", 0},
        {false, 15, 15, "SFXSource_14", 0}, {false, 16, 15, "SFXSource_0", 1}, {false, 17, 15, "SFXSource_0", 2},
        {true, 1, 2, "MusicSource_0", 0},   {true, 3, 3, "MusicSource_2", 0},  {true, 4, 3, "MusicSource_0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.music ? "music x" : "sfx x") + std::to_string(c.requests));
        Load("Level 1");
        // Cleared after the load, so the counts below belong to this case.
        audio->Clear();
        // No frame runs between the requests, so each source taken is still busy when the next
        // request comes.
        for (int i = 0; i < c.requests; ++i) {
            AudioSource* s = c.music ? AudioManager::PlayMusic(Clip("Long"), 0.4f, true)
                                     : AudioManager::PlaySFX(Clip("Long"), 1.f, 1.f, 1.f, false);
            ASSERT_TRUE(s);
        }
        AudioManager* m = AudioManager::instance.Get();
        EXPECT_EQ((c.music ? m->musicPool : m->sfxPool).size(), c.poolSize);
        ASSERT_EQ(audio->played().size(), size_t(c.requests));
        EXPECT_EQ(audio->played().back().source, c.lastSource);
        EXPECT_EQ(audio->stopped(), c.stopped);
        // Each cut-off sound gives its voice to the new one: 17 effects less 2 stopped leave 15,
        // the size of the full pool.
        EXPECT_EQ(audio->activeVoices(), c.requests - c.stopped);
    }
}

TEST_F(AudioManagerTest, TheFirstSourceNotPlayingIsReusedAndStopMusicStopsAllMusic) {
    Load("Level 1");
    AudioManager::PlaySFX(Clip("Long"), 1.f, 1.f, 1.f, false);
    AudioManager::PlaySFX(Clip("Short"), 1.f, 1.f, 1.f, false);
    AudioManager::PlaySFX(Clip("Long"), 1.f, 1.f, 1.f, false);
    // The three effects took sources 0, 1 and 2. Only number 1 has finished, so it is chosen ahead
    // of the unused 3 and 4.
    Frames(6);  // the short one has ended
    EXPECT_EQ(AudioManager::PlaySFX(Clip("Long"), 1.f, 1.f, 1.f, false)->gameObject()->Name(), "SFXSource_1");

    AudioManager::PlayMusic(Clip("Long"), 0.35f, true);
    AudioManager::PlayMusic(Clip("Long2"), 0.4f, true);
    // Counts the effects still sounding as well; a drop of exactly 2 shows that StopMusic leaves
    // them alone.
    const int before = audio->activeVoices();
    AudioManager::StopMusic();
    EXPECT_EQ(audio->activeVoices(), before - 2);
    for (const auto& s : AudioManager::instance->musicPool) EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioManagerTest, EffectsPlayOnceAtTheirVolumeWithARandomPitchOrLoopOnTheSource) {
    Load("Level 1");
    // The arguments after the clip are the volume, the lowest and highest pitch, and whether to
    // loop.
    AudioManager::PlaySFX(Clip("Long"), 0.6f, 0.8f, 1.1f, false);
    AudioSource* looping = AudioManager::PlaySFX(Clip("Long2"), 0.4f, 1.f, 1.f, true);
    ASSERT_EQ(audio->played().size(), 2u);
    const engine::PlayRecord& once = audio->played()[0];
    EXPECT_TRUE(once.oneShot);
    // Applying 0.6 both to the source and to the one-shot would be heard as 0.36.
    EXPECT_FLOAT_EQ(once.volume, 0.6f) << "heard at the volume asked for, not its square";
    EXPECT_GE(once.pitch, 0.8f);
    EXPECT_LE(once.pitch, 1.1f);
    EXPECT_EQ(once.group, "SFX");
    // A looping effect is set as the source's own clip and played from there, not as a one-shot,
    // so the caller can find it on the returned source.
    const engine::PlayRecord& loop = audio->played()[1];
    EXPECT_FALSE(loop.oneShot);
    EXPECT_TRUE(loop.loop);
    EXPECT_EQ(loop.clip, "Long2");
    EXPECT_EQ(looping->clip()->Name(), "Long2");

    // Nothing for a missing clip or an empty list; a list plays one of its clips at random.
    EXPECT_EQ(AudioManager::PlaySFX(Clip("NoSuchClip"), 1.f, 1.f, 1.f, false), nullptr);
    EXPECT_EQ(AudioManager::PlaySFX(AudioClipRef{}, 1.f, 1.f, 1.f, false), nullptr);
    EXPECT_EQ(AudioManager::PlaySFX(std::vector<AudioClipRef>{}, 1.f, 1.f, 1.f, false), nullptr);
    EXPECT_EQ(AudioManager::PlayMusic(AudioClipRef{}, 1.f, true), nullptr);
    EXPECT_EQ(audio->played().size(), 2u);
    std::set<std::string> heard;
    // With two equally likely clips, 20 draws miss one of them about once in 500,000 runs.
    for (int i = 0; i < 20; ++i) AudioManager::PlaySFX({Clip("Long"), Clip("Long2")}, 1.f, 1.f, 1.f, false);
    // Starts at 2 to pass over the two effects recorded at the top of the test.
    for (size_t i = 2; i < audio->played().size(); ++i) heard.insert(audio->played()[i].clip);
    EXPECT_EQ(heard, (std::set<std::string>{"Long", "Long2"}));
}

TEST_F(AudioManagerTest, OnePerSceneTheFirstStaysAndTheSlotFollowsTheScene) {
    OnBuild("Level 1", [] {
        // Creation order decides: First takes the slot, and Second finds it taken. Second loses
        // its component but keeps its object.
        GameObject::Create("First")->AddComponent<AudioManager>();
        GameObject::Create("Second")->AddComponent<AudioManager>();
    });
    Load("Level 1");
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_EQ(AudioManager::instance->gameObject()->Name(), "First");
    GameObject* second = GameObject::Find("Second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetComponent<AudioManager>(), nullptr) << "the later one removed itself";
    EXPECT_EQ(second->transform().ChildCount(), 0) << "and made no sources";

    Load("Startup");  // no audio service here
    EXPECT_FALSE(AudioManager::instance);
    // With the slot empty, playing returns null and the two calls after it do nothing.
    EXPECT_EQ(AudioManager::PlayMusic(Clip("Long"), 1.f, true), nullptr);
    AudioManager::StopMusic();
    AudioManager::LoadSetting();

    Load("Level 2");
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_EQ(AudioManager::instance->gameObject()->scene()->name(), "Level 2");
}

TEST_F(AudioManagerTest, ChannelLevelsFollowTheSoundSwitchesOfTheScene) {
    // The menu obeys menuMusic and the levels obey missionMusic; on is 0 dB and off is -80 dB. The
    // two music switches are opposite in every row, so reading the wrong one would show.
    const struct {
        const char* scene;
        bool menuMusic, missionMusic, sfx;
        float musicDb, sfxDb;
    } cases[] = {
        {"MainMenu", false, true, true, -80.f, 0.f},  // the menu is silent ...
        {"Level 1", false, true, true, 0.f, 0.f},     // ... and a battle has music
        {"MainMenu", true, false, false, 0.f, -80.f},
        {"Level 2", true, false, false, -80.f, -80.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        settings.menuMusic = c.menuMusic;
        settings.missionMusic = c.missionMusic;
        settings.sfx = c.sfx;
        Load(c.scene);
        EXPECT_EQ(Db("Music"), c.musicDb);
        EXPECT_EQ(Db("SFX"), c.sfxDb);
    }

    // The settings screen changes a switch, then re-applies.
    settings.missionMusic = true;
    settings.sfx = true;
    AudioManager::LoadSetting();
    EXPECT_EQ(Db("Music"), 0.f);
    EXPECT_EQ(Db("SFX"), 0.f);

    // Without a settings service every switch has its default: on.
    settings.missionMusic = settings.sfx = false;
    IDeviceSettings::Provide(nullptr);
    AudioManager::LoadSetting();
    EXPECT_EQ(Db("Music"), 0.f);
    EXPECT_EQ(Db("SFX"), 0.f);
}

TEST_F(AudioManagerTest, AudioPlayerPlaysOneRandomClipOnceEachTimeItIsShown) {
    Load("Level 1");
    GameObject* boom = GameObject::Create("Boom");
    // Inactive while the component is added, so the clips are in place before the first showing
    // plays one.
    boom->SetActive(false);
    boom->AddComponent<AudioPlayer>()->AudioClips = {Clip("Long"), Clip("Long2")};
    GameObject* mute = GameObject::Create("Mute");
    mute->SetActive(false);
    // Has no clips; shown along with Boom each round, it must add nothing, or the count would run
    // ahead of i + 1.
    mute->AddComponent<AudioPlayer>();
    audio->Clear();

    std::set<std::string> heard;
    for (int i = 0; i < 12; ++i) {
        boom->SetActive(true);
        mute->SetActive(true);
        ASSERT_EQ(audio->played().size(), size_t(i + 1));
        const engine::PlayRecord& r = audio->played().back();
        EXPECT_EQ(r.source, "Boom");
        EXPECT_TRUE(r.oneShot);
        EXPECT_EQ(r.group, "SFX") << "follows the effects switch";
        heard.insert(r.clip);
        Frames(1);
        boom->SetActive(false);
        mute->SetActive(false);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Long", "Long2"}));
}

}  // namespace
}  // namespace game::testing
