#pragma once
// Turns playing ParticleSystems into billboards. Nothing is simulated step by step: every
// particle is a closed-form function of its birth time and a hash of (system, play, index), so
// a frame costs only the live particles, pausing freezes them, and the game's random sequence
// is never touched.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ParticlePreset.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class ParticleSystem;
class ParticleLook;

class ParticleSimulator {
public:
    ParticleSimulator();
    // Appends the system's live particles; `world` is its object's transform, `now` scaled time.
    void Emit(ParticleSystem& system, const ParticleLook* look, const Mat4& world, double now,
              std::vector<BillboardDraw>& out);
    // Forgets systems that no longer exist (call now and then).
    void Sweep();
    void Clear() {
        tracks_.clear();
        plays_ = 0;
    }
    size_t trackedSystems() const { return tracks_.size(); }

    static constexpr int kMaxPerSystem = 256;

private:
    static constexpr int kTrail = 32;  // emitter positions kept for continuous emission
    static constexpr float kTrailStep = 0.05f;
    struct Track {
        ObjectHandle handle;
        int playCount = 0;
        double start = -1.0;    // last play
        double stopped = -1.0;  // when emission ended, < 0 while emitting
        Vec3 origin{0.f}, forward{0.f, 0.f, 1.f};
        uint32_t seed = 0;  // of the current play
        std::array<Vec3, kTrail> trail{};
        double lastSample = -1.0;
        int trailHead = 0;
        Ref<ParticlePreset> preset;  // of the current play; none draws the generic burst
    };
    std::unordered_map<uint64_t, Track> tracks_;
    // Plays seen so far: seeds follow the order plays happen in, which a run repeats exactly.
    uint32_t plays_ = 0;
};

}  // namespace engine
