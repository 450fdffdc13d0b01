/*
 * Works out every live particle afresh on each call and appends it as a billboard. Emit keeps one
 * Track per system, keyed by instance id, holding what a play began with: seed, origin, forward,
 * preset and a ring of recent positions. A changed play count restarts the track; each layer then
 * visits just the indices that may be alive and reseeds from play, layer and index. Sweep drops
 * the tracks of systems that are gone.
 */
#include "engine/render/ParticleSimulator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ParticlePreset.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

using Layer = ParticleLayer;
using Spray = ParticleSpray;

// A system without a look (or whose preset is not loaded) draws this small burst.
const Layer& GenericBurst() {
    static const Layer burst = [] {
        Layer l;
        l.colorStart = {1.f, 1.f, 1.f, 0.9f};
        return l;
    }();
    return burst;
}

// Every step is reversible, so distinct inputs never give the same output; 0 stays 0.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Advances the state and keeps its top 24 bits, which a float holds exactly, so the result is in
// [0, 1) and never rounds up to 1.
float Unit(uint32_t& state) {
    state = Hash(state + 0x9e3779b9U);
    return float(state >> 8) * (1.f / 16777216.f);
}

// Returns a unit vector, provided `forward` is one. Both random values are drawn before the
// branch, so later draws do not depend on the spray.
Vec3 Direction(Spray spray, float spread, const Vec3& forward, uint32_t& rng) {
    const float u = Unit(rng), v = Unit(rng);
    const float azimuth = 2.f * math::kPi * u;
    if (spray == Spray::Sphere || spray == Spray::UpperHalf) {
        float y = 2.f * v - 1.f;
        // Folds the lower half up and lifts it off the horizon: y = -0.5 becomes 0.6, and the
        // range is 0.2 to 1.
        if (spray == Spray::UpperHalf) y = std::abs(y) * 0.8f + 0.2f;
        const float r = std::sqrt(std::max(0.f, 1.f - y * y));
        return {r * std::cos(azimuth), y, r * std::sin(azimuth)};
    }
    const Vec3 axis = spray == Spray::Up ? math::Up : forward;
    // A spread of 0 gives the axis itself, 0.5 a cone of 45 degrees around it and 1 a half sphere.
    const float cosMax = std::cos(spread * 0.5f * math::kPi);
    const float c = 1.f - v * (1.f - cosMax), s = std::sqrt(std::max(0.f, 1.f - c * c));
    // The helper must not be parallel to the axis, or the cross product is zero and cannot be
    // normalised.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? math::Up : math::Right;
    const Vec3 t = glm::normalize(glm::cross(axis, helper)), b = glm::cross(axis, t);
    return axis * c + (t * std::cos(azimuth) + b * std::sin(azimuth)) * s;
}

}  // namespace

ParticleSimulator::ParticleSimulator() {
    tracks_.reserve(256);
}

void ParticleSimulator::Emit(ParticleSystem& system, const ParticleLook* look, const Mat4& world, double now,
                             std::vector<BillboardDraw>& out) {
    Track& t = tracks_[system.InstanceId()];
    const Vec3 position = Vec3(world[3]);
    if (t.handle.slot == 0) {
        t.handle = system.Handle();
        // A system seen for the first time replays only a play that happened this frame or
        // later, never a burst long gone.
        t.playCount = system.playCount() - (system.isPlaying() ? 1 : 0);
    }
    if (system.playCount() != t.playCount) {
        t.playCount = system.playCount();
        t.seed = Hash(++plays_ * 0x27d4eb2dU);
        t.start = now;
        t.stopped = -1.0;
        t.origin = position;
        const Vec3 f = Vec3(world[2]);
        t.forward = glm::length(f) > 1e-6f ? glm::normalize(f) : math::Forward;
        // Fills the whole ring, so looking back past the samples taken so far finds the place of
        // the play.
        t.trail.fill(position);
        t.lastSample = now;
        // The look's preset is looked up once a play, not every frame.
        t.preset = look && !look->preset.empty() ? AssetDatabase::Get<ParticlePreset>(look->preset) : nullptr;
    }
    if (t.start < 0.0) return;
    if (t.stopped < 0.0 && !system.isPlaying()) t.stopped = now;
    if (now - t.lastSample >= kTrailStep) {
        t.trailHead = (t.trailHead + 1) % kTrail;
        t.trail[size_t(t.trailHead)] = position;
        t.lastSample = now;
    }

    const ParticlePreset* preset = t.preset.Get();
    const size_t layerCount =
        preset && !preset->layers.empty() ? std::min(preset->layers.size(), ParticlePreset::kMaxLayers) : 1;
    const float scale = look && look->scale > 0.f ? look->scale : 1.f;
    const Material* material = system.materials.empty() ? nullptr : &system.materials.front();
    const Vec4 tint =
        material ? Vec4(material->color.r, material->color.g, material->color.b, material->color.a) : Vec4(1.f);
    const float age = float(now - t.start);
    int emitted = 0;
    for (int li = 0; li < int(layerCount); ++li) {
        Layer layer = preset && !preset->layers.empty() ? preset->layers[size_t(li)] : GenericBurst();
        if (look) {
            if (look->count > 0) layer.count = look->count;
            if (look->lifetime > 0.f) layer.lifeMax = look->lifetime, layer.lifeMin = 0.6f * look->lifetime;
            if (look->speed > 0.f) layer.speedMax = look->speed, layer.speedMin = 0.4f * look->speed;
            if (look->size > 0.f) {
                // The end size grows by the same ratio, so it must change before sizeStart is
                // overwritten: 0.5 to 1 with a look size of 2 becomes 2 to 4.
                layer.sizeEnd *= look->size / layer.sizeStart;
                layer.sizeStart = look->size;
            }
        }
        // Particle k of a continuous layer is born k / count seconds after the play, until
        // emission stops; a burst's particles all at once, within emitSpan.
        int first = 0, last = layer.count;
        if (layer.continuous) {
            const float emitEnd = t.stopped >= 0.0 ? float(t.stopped - t.start) : age;
            // Here count is a rate per second: at age 3, still emitting, with count 10 and lifeMax
            // 0.5, the loop covers k = 25 to 30.
            first = std::max(0, int(std::floor((age - layer.lifeMax) * float(layer.count))));
            last = int(std::floor(emitEnd * float(layer.count))) + 1;
        } else if (age > layer.delay + layer.emitSpan + layer.lifeMax) {
            continue;
        }
        // The cap is shared by all layers and counts live particles only, so earlier layers are
        // served first.
        for (int k = first; k < last && emitted < kMaxPerSystem; ++k) {
            // The same particle gets the same numbers in every frame. This relies on the order of
            // the Unit calls below: one added in between shifts all that follow.
            uint32_t rng = Hash(t.seed ^ Hash(uint32_t(li) * 131071u + uint32_t(k)));
            // A burst is seen the frame it was played in, so its spread of birth times reaches
            // back from the play rather than forward.
            const float spread = layer.emitSpan * Unit(rng);
            const float born = layer.continuous    ? float(k) / float(layer.count)
                               : layer.delay > 0.f ? layer.delay + spread
                                                   : -spread;
            const float life = layer.lifeMin + (layer.lifeMax - layer.lifeMin) * Unit(rng);
            const float a = age - born;
            if (a < 0.f || a >= life) continue;
            const float x = a / life;
            Vec3 origin = t.origin;
            if (layer.continuous) {
                // A particle starts where the emitter was at its birth: an age of 0.12 s looks 2
                // samples back. Ages beyond the ring use its oldest slot.
                const int back = std::min(kTrail - 1, int(a / kTrailStep));
                origin = t.trail[size_t((t.trailHead - back + kTrail) % kTrail)];
            }
            const Vec3 dir = Direction(layer.spray, layer.spread, t.forward, rng);
            const float speed = (layer.speedMin + (layer.speedMax - layer.speedMin) * Unit(rng)) * scale;
            // The distance covered under exponential slowing, which approaches speed / drag: 10
            // with drag 2 never gets past 5. Zero drag needs its own branch to avoid the division.
            const float travel = layer.drag > 0.f ? speed * (1.f - std::exp(-layer.drag * a)) / layer.drag : speed * a;
            BillboardDraw& b = out.emplace_back();
            b.position = origin + dir * travel - math::Up * (0.5f * layer.gravity * a * a);
            b.size =
                math::LerpUnclamped(layer.sizeStart, layer.sizeEnd, std::sqrt(x)) * scale * (0.75f + 0.5f * Unit(rng));
            b.color = glm::mix(layer.colorStart, layer.colorEnd, x) * tint;
            b.heat = math::LerpUnclamped(layer.heatStart, layer.heatEnd, x);
            const float angle = 2.f * math::kPi * Unit(rng);
            const float spin = 2.f * (Unit(rng) - 0.5f);
            b.rotation = angle + a * spin;
            b.blend = layer.blend;
            ++emitted;
        }
    }
}

void ParticleSimulator::Sweep() {
    // erase returns the next valid iterator, so the loop must not advance again after it.
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = it->second.handle.Alive() ? std::next(it) : tracks_.erase(it);
}

}  // namespace engine
