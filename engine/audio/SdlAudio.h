#pragma once
// The sound device: SDL's audio output pulling from the software mixer, and WAV loading for
// the clips' samples. Window mode only; headless runs keep the null backend.
//
//     if (auto device = SdlAudioBackend::Open()) Audio::SetBackend(std::move(device));
//     LoadWavFiles(dataDir + "/sounds", AssetDatabase::GetAll<AudioClip>());

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MixingBackend.h"

namespace engine {

class AudioClip;

class SdlAudioBackend final : public MixingBackend {
public:
    // The default output device as interleaved float (SDL converts to whatever the hardware
    // takes); null, with the reason logged, when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(int sampleRate = 48000, int channels = 2,
                                                 std::string* error = nullptr);
    ~SdlAudioBackend() override;

    // Frames mixed since the device opened (the device thread writes it).
    uint64_t framesMixed() const;

private:
    SdlAudioBackend(int sampleRate, int channels) : MixingBackend(sampleRate, channels) {}
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    std::atomic<uint64_t> frames_{0};
};

// Reads a PCM (8, 16, 32-bit) or float WAV file into the clip: samples, rate and channels.
// False (logged) when the file is missing or unreadable; the clip is then left as it was.
bool LoadWavInto(AudioClip& clip, const std::string& path);
// Fills each clip from "<folder>/<clip name>.wav" where that file exists; returns how many.
int LoadWavFiles(const std::string& folder, const std::vector<AudioClip*>& clips);

}  // namespace engine
