#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudio.h"

namespace {

namespace fs = std::filesystem;

// Writes a plain 44-byte header and then the samples. Numbers go out in the host's byte order,
// which matches the WAV format on a little-endian machine.
void WriteWav16(const std::string& path, const std::vector<int16_t>& samples, int rate, int channels) {
    std::ofstream o(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = uint32_t(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data.
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    // Bytes per second: 22050 * 2 channels * 2 bytes = 88200.
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    o.write("data", 4);
    u32(bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(bytes));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test process: CTest runs the cases of this file side by side.
        dir =
            fs::temp_directory_path() /
            ("overhawk_sdl_audio_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SdlAudioTest, WavFilesFillClipsByName) {
    WriteWav16((dir / "Beep.wav").string(), {0, 16384, -32768, 32767, 8192, -8192}, 22050, 2);
    engine::AudioClip beep("Beep", 0.f), missing("Missing", 1.5f), broken("Broken", 2.f);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader runs.
    std::ofstream(dir / "Broken.wav") << "not a wave file";
    // The null entry must be passed over, and only the clip with a readable file counts as loaded.
    const int loaded = engine::LoadWavFiles(dir.string(), {&beep, &missing, &broken, nullptr});
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(beep.channels(), 2);
    EXPECT_EQ(beep.frequency(), 22050);
    // Six values in two channels are three sample frames, and the length is computed from frames
    // too.
    ASSERT_EQ(beep.samples(), 3);
    // Samples are divided by 32768, so 16384 becomes 0.5 and -32768 exactly -1, while 32767 stays
    // just below 1.
    const float expected[] = {0.f, 0.5f, -1.f, 32767.f / 32768.f, 0.25f, -0.25f};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(beep.data()[i], expected[i], 1e-4f) << i;
    EXPECT_FLOAT_EQ(beep.length(), 3.f / 22050.f);
    EXPECT_FLOAT_EQ(missing.length(), 1.5f) << "a clip without a file keeps its record";
    EXPECT_FLOAT_EQ(broken.length(), 2.f) << "an unreadable file leaves the clip alone";
}

TEST_F(SdlAudioTest, TheDeviceCallbackPlaysMixedVoices) {
    // SDL's disk driver writes the device output to a file instead of a speaker.
    const std::string out = (dir / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    std::string error;
    auto device = engine::SdlAudioBackend::Open(48000, 2, &error);
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) unsetenv(name);
    if (!device) GTEST_SKIP() << "no SDL disk audio driver: " << error;

    auto clip = engine::AudioClip::FromSamples("Tone", std::vector<float>(48000, 0.5f), 48000, 1);
    engine::AudioVoice voice;
    voice.id = 1;
    voice.clip = clip.get();
    voice.gain = 0.5f;
    voice.loop = true;
    // The device plays from the moment it opens, so what it mixed so far is silence, and so may
    // be the buffer it is on now: count from the first buffer finished after Start, which can
    // only have begun once the voice was in.
    device->Start(voice);
    // Waits for output, not for speed: the driver thread runs at its own pace.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto waitFor = [&](uint64_t frames) {
        while (device->framesMixed() < frames && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return device->framesMixed() >= frames;
    };
    ASSERT_TRUE(waitFor(device->framesMixed() + 1));
    EXPECT_TRUE(waitFor(device->framesMixed() + 8192));
    device.reset();

    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples((fs::file_size(out)) / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
    ASSERT_GE(samples.size(), 8192u);
    int heard = 0;
    for (float s : samples) heard += std::abs(s - 0.25f) < 1e-3f;
    EXPECT_GT(heard, 4096) << "the clip at half gain reaches both channels";
}

}  // namespace
