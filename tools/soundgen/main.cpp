// Writes the game's sound clips: data/sounds/<name>.wav and data/sounds/sounds.json (the
// AudioClip records, so headless runs know every clip's length without reading audio).
//
//   overhawk_soundgen [OUTPUT_DIR] [--only NAME]
//
// The output is the same on every run and machine: noise comes from a seed per clip.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Clips.h"
#include "WavWriter.h"

namespace {

// Hashing the name ties a clip's noise to that name alone, so adding or reordering clips leaves
// the others unchanged, while renaming one changes its sound.
uint32_t Seed(const char* name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char* p = name; *p; ++p) h = (h ^ uint8_t(*p)) * 16777619u;
    return h;
}

}  // namespace

// Returns 2 for bad arguments and 1 when a clip cannot be written. A trailing --only with no name
// falls through to the usage message.
int main(int argc, char** argv) {
    std::string out = "data/sounds", only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (argv[i][0] != '-')
            out = argv[i];
        else {
            std::fprintf(stderr, "usage: overhawk_soundgen [OUTPUT_DIR] [--only NAME]\n");
            return 2;
        }
    }
    std::error_code ec;
    // The error code keeps this call from throwing; a missing directory shows up when the first
    // clip fails to open.
    std::filesystem::create_directories(out, ec);
    std::string json = "{\n  \"assets\": [\n";
    bool first = true;
    size_t bytes = 0;
    for (const soundgen::Clip& c : soundgen::AllClips()) {
        // A fresh generator per clip stops one clip's draws from shifting the next one's noise.
        soundgen::Noise noise(Seed(c.name));
        const soundgen::Buffer samples = c.make(noise);
        const float seconds = float(samples.size()) / float(soundgen::kRate);
        if (only.empty() || only == c.name) {
            const std::string path = out + "/" + c.name + ".wav";
            if (!soundgen::WriteWav(path, samples)) {
                std::fprintf(stderr, "overhawk_soundgen: cannot write %s\n", path.c_str());
                return 1;
            }
            // 44 is the size of the WAV header, and each sample takes two bytes.
            bytes += 44 + samples.size() * 2;
            std::printf("%-20s %6.2f s%s  %s\n", c.name, seconds, c.loop ? " loop" : "     ", c.use);
        }
        char record[256];
        // The separator goes before every record except the first, so the JSON list has no
        // trailing comma.
        std::snprintf(record, sizeof record,
                      "%s    {\"address\": \"%s\", \"type\": \"AudioClip\", \"fields\": "
                      "{\"length\": %.4f, \"frequency\": %d, \"channels\": 1}}",
                      first ? "" : ",\n", c.name, seconds, soundgen::kRate);
        json += record;
        first = false;
    }
    json += "\n  ]\n}\n";
    // A run with --only leaves sounds.json as it was.
    if (only.empty()) {
        std::ofstream(out + "/sounds.json") << json;
        std::printf("%zu clips, %.1f MB\n", soundgen::AllClips().size(), double(bytes) / 1e6);
    }
    return 0;
}
