/*
 * Turns particle systems into billboards for the current frame without storing any particle. Emit
 * keeps one Track per system, with the seed, start, stop and recent positions of its latest play,
 * and works out each particle anew from these, the preset's layers and the time. It needs calling
 * every frame, with now never running backwards, or plays, stops and trail samples are noted late.
 * Sweep drops the tracks of systems that are gone.
 */
#include "engine/render/ParticleSimulator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

enum class Spray : uint8_t { Sphere, UpperHalf, Up, Forward };

// The recipe for one group of like particles. Burst uses these defaults for all but its starting
// colour, so changing one here changes Burst and any preset that leaves it unset.
struct Layer {
    bool continuous = false;  // emits `count` per second while playing, else a burst at play
    int count = 12;
    float lifeMin = 0.4f, lifeMax = 0.8f;
    float speedMin = 1.f, speedMax = 3.f;
    float sizeStart = 0.5f, sizeEnd = 1.f;
    float gravity = 0.f;  // units/s² downward; negative rises
    float drag = 0.f;     // 1/s
    Spray spray = Spray::Sphere;
    float spread = 1.f;  // cone half-angle for Up/Forward, as 0..1 of 90°
    float emitSpan = 0.f;
    float delay = 0.f;  // a burst's layer starts this long after the play
    Vec4 colorStart{1.f}, colorEnd{1.f, 1.f, 1.f, 0.f};
    float heatStart = 0.5f, heatEnd = 0.f;
    BillboardBlend blend = BillboardBlend::Alpha;
};

struct Preset {
    std::string_view name;
    std::array<Layer, 2> layers;
    int layerCount = 1;
};

const std::array<Preset, 5>& Presets() {
    static const std::array<Preset, 5> presets = [] {
        std::array<Preset, 5> p;
        Layer flash;
        flash.count = 7;
        flash.lifeMin = 0.05f, flash.lifeMax = 0.09f;
        flash.speedMin = 2.f, flash.speedMax = 7.f;
        flash.sizeStart = 0.45f, flash.sizeEnd = 0.15f;
        flash.spray = Spray::Forward, flash.spread = 0.3f;
        flash.colorStart = {1.f, 0.9f, 0.55f, 1.f}, flash.colorEnd = {1.f, 0.45f, 0.1f, 0.f};
        flash.heatStart = 1.f, flash.heatEnd = 0.6f;
        flash.blend = BillboardBlend::Additive;
        p[0] = {"MuzzleFlash", {flash}, 1};

        Layer fire;
        fire.count = 22;
        fire.lifeMin = 0.35f, fire.lifeMax = 0.75f;
        fire.speedMin = 3.f, fire.speedMax = 9.f;
        fire.sizeStart = 1.4f, fire.sizeEnd = 3.f;
        fire.drag = 3.f;
        fire.spray = Spray::UpperHalf;
        fire.emitSpan = 0.06f;
        fire.colorStart = {1.f, 0.7f, 0.3f, 0.8f}, fire.colorEnd = {0.9f, 0.25f, 0.05f, 0.f};
        fire.heatStart = 1.f, fire.heatEnd = 0.7f;
        fire.blend = BillboardBlend::Additive;
        Layer smoke;
        smoke.count = 14;
        smoke.lifeMin = 1.6f, smoke.lifeMax = 2.8f;
        smoke.speedMin = 1.f, smoke.speedMax = 3.5f;
        smoke.sizeStart = 1.6f, smoke.sizeEnd = 5.f;
        smoke.gravity = -0.6f, smoke.drag = 1.2f;
        smoke.spray = Spray::UpperHalf;
        smoke.emitSpan = 0.2f;
        smoke.delay = 0.12f;
        smoke.colorStart = {0.22f, 0.2f, 0.19f, 0.75f}, smoke.colorEnd = {0.35f, 0.34f, 0.33f, 0.f};
        smoke.heatStart = 0.6f, smoke.heatEnd = 0.f;
        p[1] = {"Explosion", {fire, smoke}, 2};

        Layer puff;
        puff.continuous = true;
        puff.count = 10;
        puff.lifeMin = 1.5f, puff.lifeMax = 2.5f;
        puff.speedMin = 0.3f, puff.speedMax = 1.f;
        puff.sizeStart = 0.6f, puff.sizeEnd = 2.4f;
        puff.gravity = -0.8f, puff.drag = 0.5f;
        puff.spray = Spray::Up, puff.spread = 0.5f;
        puff.colorStart = {0.4f, 0.4f, 0.4f, 0.55f}, puff.colorEnd = {0.55f, 0.55f, 0.55f, 0.f};
        puff.heatStart = 0.35f, puff.heatEnd = 0.f;
        p[2] = {"Smoke", {puff}, 1};

        Layer spray;
        spray.count = 20;
        spray.lifeMin = 0.5f, spray.lifeMax = 0.95f;
        spray.speedMin = 3.f, spray.speedMax = 8.f;
        spray.sizeStart = 0.35f, spray.sizeEnd = 0.9f;
        spray.gravity = 9.8f;
        spray.spray = Spray::Up, spray.spread = 0.25f;
        spray.emitSpan = 0.05f;
        spray.colorStart = {0.85f, 0.92f, 1.f, 0.85f}, spray.colorEnd = {0.8f, 0.88f, 0.95f, 0.f};
        spray.heatStart = 0.1f, spray.heatEnd = 0.f;
        p[3] = {"WaterImpact", {spray}, 1};

        Layer burst;
        burst.colorStart = {1.f, 1.f, 1.f, 0.9f};
        // Stays last: FindPreset falls back to the final entry for an unknown name.
        p[4] = {"Burst", {burst}, 1};
        return p;
    }();
    return presets;
}

const Preset& FindPreset(std::string_view name) {
    for (const Preset& p : Presets())
        if (p.name == name) return p;
    return Presets().back();
}

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

float Unit(uint32_t& state) {
    state = Hash(state + 0x9e3779b9U);
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never reached.
    return float(state >> 8) * (1.f / 16777216.f);
}

// Returns a unit vector, given a unit forward, and draws two numbers from rng whatever the spray.
Vec3 Direction(Spray spray, float spread, const Vec3& forward, uint32_t& rng) {
    const float u = Unit(rng), v = Unit(rng);
    const float azimuth = 2.f * math::kPi * u;
    if (spray == Spray::Sphere || spray == Spray::UpperHalf) {
        float y = 2.f * v - 1.f;
        // Lifts y into 0.2..1, at least about 11.5 degrees above the horizon.
        if (spray == Spray::UpperHalf) y = std::abs(y) * 0.8f + 0.2f;
        const float r = std::sqrt(std::max(0.f, 1.f - y * y));
        return {r * std::cos(azimuth), y, r * std::sin(azimuth)};
    }
    const Vec3 axis = spray == Spray::Up ? math::Up : forward;
    const float cosMax = std::cos(spread * 0.5f * math::kPi);
    // Spreads directions evenly over the cone's cap, with v = 0 on the axis. Spread 0.3 is a
    // half-angle of 27 degrees, cosMax 0.891; v = 0.5 then gives c = 0.946, 19 degrees off the
    // axis.
    const float c = 1.f - v * (1.f - cosMax), s = std::sqrt(std::max(0.f, 1.f - c * c));
    // Crossing a steep axis with Up would leave next to no length to normalise, so it takes Right.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? math::Up : math::Right;
    const Vec3 t = glm::normalize(glm::cross(axis, helper)), b = glm::cross(axis, t);
    return axis * c + (t * std::cos(azimuth) + b * std::sin(azimuth)) * s;
}

}  // namespace

ParticleSimulator::ParticleSimulator() { tracks_.reserve(256); }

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
    // First seen at playCount 3 while playing, the track holds 2 and a play starts now; if not
    // playing it holds 3 and nothing starts.
    if (system.playCount() != t.playCount) {
        t.playCount = system.playCount();
        t.seed = Hash(++plays_ * 0x27d4eb2dU);
        t.start = now;
        t.stopped = -1.0;
        t.origin = position;
        const Vec3 f = Vec3(world[2]);
        t.forward = glm::length(f) > 1e-6f ? glm::normalize(f) : math::Forward;
        // Filled throughout, so looking back past the first samples finds the place of the play.
        t.trail.fill(position);
        t.lastSample = now;
    }
    if (t.start < 0.0) return;
    // Noted once per play; particles already born live out their time.
    if (t.stopped < 0.0 && !system.isPlaying()) t.stopped = now;
    if (now - t.lastSample >= kTrailStep) {
        t.trailHead = (t.trailHead + 1) % kTrail;
        t.trail[size_t(t.trailHead)] = position;
        t.lastSample = now;
    }

    const Preset& preset = FindPreset(look ? std::string_view(look->preset) : std::string_view("Burst"));
    const float scale = look && look->scale > 0.f ? look->scale : 1.f;
    const Material* material = system.materials.empty() ? nullptr : &system.materials.front();
    const Vec4 tint = material ? Vec4(material->color.r, material->color.g, material->color.b, material->color.a)
                               : Vec4(1.f);
    const float age = float(now - t.start);
    int emitted = 0;
    for (int li = 0; li < preset.layerCount; ++li) {
        // A copy, since the overrides must not reach the shared preset. They apply to each layer,
        // so a count of 10 on Explosion gives 10 of fire and 10 of smoke.
        Layer layer = preset.layers[size_t(li)];
        if (look) {
            if (look->count > 0) layer.count = look->count;
            if (look->lifetime > 0.f) layer.lifeMax = look->lifetime, layer.lifeMin = 0.6f * look->lifetime;
            if (look->speed > 0.f) layer.speedMax = look->speed, layer.speedMin = 0.4f * look->speed;
            if (look->size > 0.f) {
                // Comes before sizeStart is overwritten, as the ratio needs the old value:
                // MuzzleFlash at size 0.9 shrinks from 0.9 to 0.3 where the preset goes from 0.45
                // to 0.15.
                layer.sizeEnd *= look->size / layer.sizeStart;
                layer.sizeStart = look->size;
            }
        }
        // Particle k of a continuous layer is born k / count seconds after the play, until
        // emission stops; a burst's particles all at once, within emitSpan.
        int first = 0, last = layer.count;
        // Only indices that can still be alive are visited. Smoke, 10 per second with lives up to
        // 2.5, visits 25 to 50 at age 5; had it stopped at 3 seconds, last would be 31 and the
        // visit would end at 30.
        if (layer.continuous) {
            const float emitEnd = t.stopped >= 0.0 ? float(t.stopped - t.start) : age;
            first = std::max(0, int(std::floor((age - layer.lifeMax) * float(layer.count))));
            last = int(std::floor(emitEnd * float(layer.count))) + 1;
        } else if (age > layer.delay + layer.emitSpan + layer.lifeMax) {
            // Past this age the whole layer is dead: 0.81 seconds for Explosion's fire and 3.12
            // for its smoke, without overrides.
            continue;
        }
        // The limit covers all layers together and counts live particles, so earlier layers have
        // first claim on it.
        for (int k = first; k < last && emitted < kMaxPerSystem; ++k) {
            // Seeded by play, layer and index, so a particle draws the same numbers every frame.
            // The order of the draws below is part of that: one made only under a changing
            // condition would make particles jump.
            uint32_t rng = Hash(t.seed ^ Hash(uint32_t(li) * 131071u + uint32_t(k)));
            // A burst is seen the frame it was played in, so its spread of birth times reaches
            // back from the play rather than forward.
            const float spread = layer.emitSpan * Unit(rng);
            // Smoke's particle 15 is born at 1.5 seconds, Explosion's smoke between 0.12 and 0.32,
            // and its fire between -0.06 and 0.
            const float born = layer.continuous ? float(k) / float(layer.count)
                               : layer.delay > 0.f ? layer.delay + spread
                                                   : -spread;
            const float life = layer.lifeMin + (layer.lifeMax - layer.lifeMin) * Unit(rng);
            const float a = age - born;
            if (a < 0.f || a >= life) continue;
            const float x = a / life;
            Vec3 origin = t.origin;
            if (layer.continuous) {
                // Starts the particle about where the system was at its birth, so a moving source
                // leaves its smoke behind; births older than the trail use its oldest sample.
                const int back = std::min(kTrail - 1, int(a / kTrailStep));
                origin = t.trail[size_t((t.trailHead - back + kTrail) % kTrail)];
            }
            const Vec3 dir = Direction(layer.spray, layer.spread, t.forward, rng);
            const float speed = (layer.speedMin + (layer.speedMax - layer.speedMin) * Unit(rng)) * scale;
            // The distance covered when speed decays as exp(-drag * a). Speed 9 with drag 3 covers
            // 2.33 units in 0.5 seconds and never reaches 3; the other branch avoids dividing by
            // zero.
            const float travel = layer.drag > 0.f ? speed * (1.f - std::exp(-layer.drag * a)) / layer.drag : speed * a;
            BillboardDraw& b = out.emplace_back();
            // Gravity is neither scaled nor dragged: WaterImpact drops 1.225 units in 0.5 seconds,
            // and a negative value rises.
            b.position = origin + dir * travel - math::Up * (0.5f * layer.gravity * a * a);
            // The square root puts most of the change early: at a quarter of its life a particle
            // is halfway between its sizes. The last factor varies it by up to a quarter either
            // way.
            b.size = math::LerpUnclamped(layer.sizeStart, layer.sizeEnd, std::sqrt(x)) * scale *
                     (0.75f + 0.5f * Unit(rng));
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

// Emit adds tracks but never removes one, so without this call the table would keep growing as
// systems come and go.
void ParticleSimulator::Sweep() {
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = it->second.handle.Alive() ? std::next(it) : tracks_.erase(it);
}

}  // namespace engine
