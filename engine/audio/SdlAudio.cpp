/*
 * Opens an SDL output device that pulls float frames from the inherited mixer, and decodes WAV
 * files into clips. Open hands SDL a raw pointer to the backend, which SDL's audio thread gives
 * back to Callback for each buffer, so the backend must outlive the device. Loading needs no open
 * device: LoadWavFiles picks the paths, and LoadWavInto converts the samples and stores them in
 * the clip.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int sampleRate, int channels, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<SdlAudioBackend> {
        Log::Warning("Audio: {}", why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio: ") + SDL_GetError());
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(sampleRate, channels));
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels);
    want.samples = 1024;  // about 21 ms at 48 kHz: short enough for gunfire, safe on phones
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    // The last argument allows SDL no changes, so it converts to the hardware's format itself and
    // the callback gets exactly the layout requested in want.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        std::string why = std::string("no output device: ") + SDL_GetError();
        // device_ is still 0 here, so the destructor leaves the subsystem alone and the quit below
        // is the one that balances the init.
        backend.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) {
        // Closing here, before the MixingBackend part is destroyed, keeps Callback from mixing
        // through a dead object.
        SDL_CloseAudioDevice(device_);  // waits for the callback to finish
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

uint64_t SdlAudioBackend::framesMixed() const {
    return frames_.load();
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo buffer of 8192 bytes holds 2048 floats, which makes 1024 frames.
    const int frames = bytes / int(sizeof(float)) / backend->channels();
    backend->Mix(reinterpret_cast<float*>(stream), frames);
    backend->frames_ += uint64_t(frames);
}

bool LoadWavInto(AudioClip& clip, const std::string& path) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        Log::Warning("Sound {}: {}", path, SDL_GetError());
        return false;
    }
    SDL_AudioCVT cvt;
    // Rate and channel count are the same on both sides, so just the sample format changes; the
    // mixer resamples during playback.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, format.channels,
                          format.freq) < 0) {
        Log::Warning("Sound {}: {}", path, SDL_GetError());
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer needs room for the growth: 1000 bytes of 16-bit samples
    // become 2000 bytes of float.
    std::vector<uint8_t> work(size_t(length) * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("Sound {}: {}", path, SDL_GetError());
        return false;
    }
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    clip.SetData(std::move(samples), format.freq, format.channels);
    return true;
}

int LoadWavFiles(const std::string& folder, const std::vector<AudioClip*>& clips) {
    int loaded = 0;
    for (AudioClip* clip : clips) {
        if (!clip) continue;
        // A clip's name is its content address; the content check refuses any that could lead
        // out of the sounds folder, and so does this.
        const std::string& name = clip->Name();
        if (name.empty() || name.find("..") != std::string::npos || name.find_first_of("/\\:") != std::string::npos) {
            Log::Warning("Sound '{}': not a plain name, not read", name);
            continue;
        }
        const std::string path = folder + "/" + name + ".wav";
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec) && LoadWavInto(*clip, path)) ++loaded;
    }
    return loaded;
}

}  // namespace engine
