/*
 * Synthesises sound effects and music from tones and noise. Small building blocks turn these into
 * shaped buffers, and each clip function layers several buffers before taking one of two endings.
 * One-shots go through Finish, while loops are closed with MakeLoop or Steady and end in
 * Normalize, because faded edges would leave a dip at every repeat. The clip functions share no
 * state except the Noise generator passed in, so the number and order of draws affect how a clip
 * sounds. AllClips is the way in from outside: it pairs each name with its function and renders
 * nothing itself.
 */
#include "Clips.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace soundgen {
namespace {

// ---- Building blocks -----------------------------------------------------------------------

Buffer Thump(float seconds, float fromHz, float toHz, float halfLife) {
    // The pitch sweep takes half the buffer, so the drop is heard early, while the decay has not
    // yet hidden it.
    Buffer b = Tone(seconds, Wave::Sine, Exp(fromHz, toHz, seconds * 0.5f));
    Decay(b, 0.002f, halfLife);
    return b;
}

// The falling cutoff dulls the noise while Decay fades it, so the bright edge sits at the very
// start. Every call draws fresh noise from n, so two cracks with the same settings still differ in
// detail.
Buffer Crack(Noise& n, float seconds, float fromHz, float toHz, float halfLife) {
    Buffer b = WhiteNoise(seconds, n);
    LowPass(b, Exp(fromHz, toHz, seconds), 0.8f);
    Decay(b, 0.001f, halfLife);
    return b;
}

Buffer Rumble(Noise& n, float seconds, float cutoff, float halfLife) {
    Buffer b = BrownNoise(seconds, n);
    // The cutoff closes to 40 percent of its start over the buffer: 500 Hz ends at 200 Hz, so the
    // tail darkens as it fades.
    LowPass(b, Exp(cutoff, cutoff * 0.4f, seconds), 0.9f);
    Decay(b, 0.01f, halfLife);
    return b;
}

// Inharmonic partials of struck metal.
Buffer Ring(float seconds, float base, float halfLife) {
    Buffer out = Silence(seconds);
    const float ratios[] = {1.f, 1.59f, 2.14f, 2.92f, 3.6f};
    for (int i = 0; i < 5; ++i) {
        // With a base of 900 Hz the partials lie at 900, 1431, 1926, 2628 and 3240 Hz. They are
        // not whole multiples of the base, which is what keeps the result from sounding like a
        // musical note.
        Buffer p = Tone(seconds, Wave::Sine, Const(base * ratios[i]));
        // Higher partials die sooner: the divisor runs 1, 1.5, 2, 2.5, 3, so a half-life of 0.05 s
        // is down to about 0.017 s for the top one.
        Decay(p, 0.001f, halfLife / (1.f + 0.5f * float(i)));
        MixInto(out, p, 0.f, 0.5f / (1.f + float(i)));
    }
    return out;
}

// Scatters short cracks over a silent buffer. The length has to stay above 0.2 s, or the random
// offset turns negative.
Buffer Debris(Noise& n, float seconds, int count) {
    Buffer out = Silence(seconds);
    for (int i = 0; i < count; ++i) {
        Buffer tick = Crack(n, 0.03f, 6000.f, 1500.f, 0.006f);
        // The product of two draws leans towards small values, so ticks crowd near the start and
        // thin out later. For draws from 0 to 1 and a length of 0.8 s, starts fall between 0.15
        // and 0.75 s, and a 0.03 s tick still ends inside the buffer. The two draws may be
        // evaluated in either order, since their product is the same.
        const float at = 0.15f + n.Unit() * n.Unit() * (seconds - 0.2f);
        MixInto(out, tick, at, 0.15f + 0.25f * n.Unit());
    }
    return out;
}

// Plays the notes one after another, each ringing on under the next. Notes are semitones counted
// from A4, as in the music below, so 12 is an octave above it.
Buffer Chime(float seconds, std::initializer_list<int> notes, float spacing, float halfLife, Wave wave = Wave::Sine) {
    Buffer out = Silence(seconds);
    float at = 0.f;
    for (int note : notes) {
        // Each tone is only as long as what is left of the buffer, so it ends exactly at the end.
        // The last start, (notes - 1) * spacing, must therefore stay below the length: seven notes
        // at 0.06 s start the last one at 0.36 s.
        Buffer t = Tone(seconds - at, wave, Const(NoteHz(note)));
        // A partial at 2.76 times the note is off the harmonic series and gives a bell-like
        // strike. It decays in 0.3 of the note's half-life, leaving the plain tone to carry the
        // pitch.
        Buffer overtone = Tone(seconds - at, Wave::Sine, Const(NoteHz(note) * 2.76f));
        Decay(t, 0.003f, halfLife);
        Decay(overtone, 0.002f, halfLife * 0.3f);
        MixInto(out, t, at, 0.6f);
        MixInto(out, overtone, at, 0.15f);
        at += spacing;
    }
    return out;
}

Buffer Whoosh(Noise& n, float seconds, float fromHz, float toHz, float q) {
    Buffer b = WhiteNoise(seconds, n);
    BandPass(b, Exp(fromHz, toHz, seconds), q);
    // The three timed stages scale with the length and add up to 95 percent of it, so the swell
    // keeps its form at any duration.
    Adsr(b, seconds * 0.3f, seconds * 0.3f, 0.6f, seconds * 0.35f);
    return b;
}

// Common ending for one-shots. The order matters: reverb and filter both change the level and the
// edges, so the fades come after them and Normalize comes last to set the final peak. The buffer
// is taken by value, so the caller's copy is left as it was.
Buffer Finish(Buffer b, float reverb = 0.f) {
    if (reverb > 0.f) Reverb(b, 1.f, reverb);
    HighPass(b, Const(25.f));  // saturated rumbles drift off centre
    FadeEdges(b, 0.0005f, 0.01f);
    Normalize(b);
    return b;
}

// Periodic material for loops: rendered twice over and the first pass dropped, so filters
// have settled and the end leads into the start.
Buffer Steady(float seconds, const std::function<Buffer(float)>& make) {
    // make is called once, before Steady returns, so lambdas that capture locals by reference are
    // fine here. What it renders must repeat a whole number of times within the given seconds, or
    // the seam will click.
    Buffer b = make(2.f * seconds);
    b.erase(b.begin(), b.begin() + Samples(seconds));
    // Samples(2 * seconds) need not be exactly twice Samples(seconds) after rounding, so the
    // length is pinned here to match other layers of the same loop.
    b.resize(size_t(Samples(seconds)));
    return b;
}

float Snap(float hz, float seconds) {
    return std::round(hz * seconds) / seconds;
}

// ---- Weapons -------------------------------------------------------------------------------

Buffer GunShot(Noise& n, float pitch) {
    const float len = 0.55f;
    Buffer crack = Crack(n, len, 9000.f * pitch, 900.f, 0.018f);
    Buffer body = Thump(len, 140.f * pitch, 45.f, 0.05f);
    Buffer tail = Rumble(n, len, 900.f * pitch, 0.12f);
    Buffer b = Mix({{&crack, 1.f}, {&body, 0.9f}, {&tail, 0.6f}});
    // Drive works on the finished mix, so the layers are pushed together and fuse into one bang
    // instead of three separate sounds.
    Drive(b, 2.5f);
    return Finish(b, 0.12f);
}

Buffer Gun1(Noise& n) {
    return GunShot(n, 1.f);
}
Buffer Gun2(Noise& n) {
    return GunShot(n, 0.93f);
}
Buffer Gun3(Noise& n) {
    return GunShot(n, 1.07f);
}

Buffer Empty(Noise& n) {
    Buffer click = Crack(n, 0.12f, 7000.f, 3000.f, 0.004f);
    Buffer clack = WhiteNoise(0.12f, n);
    BandPass(clack, Const(2400.f), 4.f);
    Decay(clack, 0.001f, 0.012f);
    Buffer b = Silence(0.15f);
    MixInto(b, click, 0.f, 0.8f);
    // The clack follows the click by 35 ms, so the two are heard as separate parts of a mechanism.
    MixInto(b, clack, 0.035f, 1.f);
    return Finish(b);
}

Buffer HydraLaunch(Noise& n) {
    Buffer ignite = Crack(n, 0.3f, 5000.f, 800.f, 0.03f);
    Buffer roar = Whoosh(n, 1.3f, 400.f, 2800.f, 1.2f);
    Buffer hiss = WhiteNoise(1.3f, n);
    HighPass(hiss, Const(3000.f));
    Adsr(hiss, 0.05f, 0.4f, 0.3f, 0.6f);
    Buffer b = Silence(1.4f);
    MixInto(b, ignite, 0.f, 0.8f);
    MixInto(b, roar, 0.02f, 1.f);
    MixInto(b, hiss, 0.02f, 0.3f);
    return Finish(b, 0.15f);
}

Buffer HellfireRelease(Noise& n) {
    Buffer clunk = Thump(0.4f, 180.f, 70.f, 0.04f);
    Buffer latch = Ring(0.4f, 900.f, 0.05f);
    Buffer rattle = Crack(n, 0.2f, 4000.f, 2000.f, 0.015f);
    Buffer b = Mix({{&clunk, 1.f}, {&latch, 0.5f}, {&rattle, 0.4f}});
    return Finish(b, 0.1f);
}

Buffer HellfireIgnite(Noise& n) {
    Buffer pop = Crack(n, 0.2f, 8000.f, 1200.f, 0.02f);
    Buffer roar = BrownNoise(1.6f, n);
    // The cutoff opens upwards, from 300 to 2500 Hz in 0.6 s, so the motor seems to catch and
    // build up, the reverse of the closing filters in Crack and Rumble.
    LowPass(roar, Exp(300.f, 2500.f, 0.6f), 1.2f);
    Adsr(roar, 0.08f, 0.5f, 0.5f, 0.7f);
    Buffer b = Silence(1.6f);
    MixInto(b, pop, 0.f, 0.7f);
    MixInto(b, roar, 0.03f, 1.f);
    Drive(b, 1.8f);
    return Finish(b, 0.1f);
}

Buffer MissileEngine(Noise& n) {
    // Rendered at 2.3 s because the loop below needs 2 s of sound plus 0.3 s for the crossfade.
    // Change one of these lengths and the others must follow.
    Buffer roar = BrownNoise(2.3f, n);
    LowPass(roar, Const(1400.f), 0.9f);
    Buffer hiss = WhiteNoise(2.3f, n);
    BandPass(hiss, Const(3200.f), 0.8f);
    Buffer b = Mix({{&roar, 1.f}, {&hiss, 0.2f}});
    // The level wavers between 0.7 and 1 three times a second. That is six whole cycles in the 2 s
    // loop, so the 0.3 s beyond the loop is in step with its start when the two are blended.
    Shape(b, [](float t) { return 0.85f + 0.15f * std::sin(2.f * 3.14159f * 3.f * t); });
    MakeLoop(b, 2.f, 0.3f);
    Normalize(b, 0.7f);
    return b;
}

Buffer MissileFly(Noise& n) {
    Buffer b = Whoosh(n, 2.3f, 900.f, 1400.f, 2.f);
    Buffer w = WhiteNoise(2.3f, n);
    BandPass(w, Const(1200.f), 1.5f);
    // The whoosh swells and dies away within its buffer. This second noise has no envelope, so it
    // keeps the loop from falling silent where the whoosh fades.
    MixInto(b, w, 0.f, 0.6f);
    MakeLoop(b, 2.f, 0.3f);
    Normalize(b, 0.6f);
    return b;
}

// ---- Explosions and impacts ----------------------------------------------------------------

Buffer Explosion(Noise& n, float size, float brightness, bool metal) {
    const float len = 1.2f + 1.4f * size;
    Buffer crack = Crack(n, 0.4f, 7000.f * brightness, 600.f, 0.03f);
    Buffer boom = Thump(len, 75.f, 28.f, 0.25f + 0.25f * size);
    Buffer rumble = Rumble(n, len, 500.f * brightness, 0.35f + 0.4f * size);
    Buffer debris = Debris(n, len, int(10 + 20 * size));
    Buffer b = Mix({{&crack, 0.8f}, {&boom, 1.f}, {&rumble, 1.f}, {&debris, 0.7f}});
    if (metal) {
        // The ring takes no noise, so turning metal on leaves the random detail of the other
        // layers unchanged.
        Buffer ring = Ring(len, 310.f, 0.35f);
        MixInto(b, ring, 0.02f, 0.35f);
    }
    Drive(b, 2.f);
    return Finish(b, 0.25f);
}

Buffer ExplosionGround1(Noise& n) {
    return Explosion(n, 0.6f, 1.f, false);
}
Buffer ExplosionGround2(Noise& n) {
    return Explosion(n, 0.75f, 0.85f, false);
}
Buffer ExplosionVehicle(Noise& n) {
    return Explosion(n, 0.7f, 1.1f, true);
}
Buffer ExplosionAir(Noise& n) {
    return Explosion(n, 0.45f, 1.5f, false);
}
Buffer ExplosionBig(Noise& n) {
    return Explosion(n, 1.f, 0.7f, false);
}

Buffer Splash(Noise& n, float seconds) {
    Buffer spray = WhiteNoise(seconds, n);
    BandPass(spray, Exp(3500.f, 1200.f, seconds), 0.9f);
    Adsr(spray, 0.03f, 0.2f, 0.4f, seconds * 0.6f);
    // The spray itself becomes the output and the bubbles are mixed onto it, so the result keeps
    // the spray's length.
    Buffer out = spray;
    for (int i = 0; i < 14; ++i) {  // bubbles
        const float hz = 500.f + 900.f * n.Unit();
        // Each bubble rises to 1.8 times its random starting pitch, for example 500 to 900 Hz. Two
        // sweep ends come from one draw held in hz, so the ratio stays fixed.
        Buffer bub = Tone(0.06f, Wave::Sine, Exp(hz, hz * 1.8f, 0.06f));
        Decay(bub, 0.002f, 0.015f);
        MixInto(out, bub, 0.05f + n.Unit() * seconds * 0.7f, 0.15f);
    }
    return out;
}

Buffer ExplosionWater(Noise& n) {
    Buffer boom = Thump(1.6f, 70.f, 30.f, 0.2f);
    Buffer rumble = Rumble(n, 1.6f, 350.f, 0.3f);
    Buffer splash = Splash(n, 1.6f);
    Buffer b = Mix({{&boom, 1.f}, {&rumble, 0.7f}, {&splash, 0.9f}});
    return Finish(b, 0.2f);
}

Buffer ImpactGround(Noise& n) {
    Buffer thud = Thump(0.3f, 120.f, 60.f, 0.03f);
    Buffer dirt = Crack(n, 0.3f, 5000.f, 800.f, 0.04f);
    Buffer b = Mix({{&thud, 0.8f}, {&dirt, 1.f}});
    return Finish(b, 0.08f);
}

Buffer ImpactFlesh(Noise& n) {
    Buffer thud = Thump(0.25f, 95.f, 55.f, 0.035f);
    Buffer slap = Crack(n, 0.25f, 2200.f, 600.f, 0.02f);
    Buffer b = Mix({{&thud, 1.f}, {&slap, 0.6f}});
    return Finish(b);
}

Buffer ImpactVehicle(Noise& n) {
    // One draw places the base between 700 and 900 Hz, and all partials of the ring move with it.
    // It comes before the crack's noise, so it also shifts what the crack receives.
    Buffer ping = Ring(0.6f, 700.f + 200.f * n.Unit(), 0.08f);
    Buffer hit = Crack(n, 0.6f, 8000.f, 2000.f, 0.01f);
    Buffer b = Mix({{&ping, 1.f}, {&hit, 0.7f}});
    return Finish(b, 0.1f);
}

Buffer ImpactWater(Noise& n) {
    Buffer plop = Tone(0.5f, Wave::Sine, Exp(900.f, 250.f, 0.07f));
    Decay(plop, 0.002f, 0.03f);
    Buffer splash = Splash(n, 0.5f);
    Buffer b = Mix({{&plop, 0.7f}, {&splash, 0.8f}});
    return Finish(b);
}

// ---- Units ---------------------------------------------------------------------------------

Buffer Burst(Noise& n, int shots, float gap, float pitch, float weight) {
    // The extra half second leaves room for the last shot and its echo. Three shots at 0.09 s give
    // 0.77 s, and the last 0.3 s shot is over by about 0.48 s.
    Buffer out = Silence(float(shots) * gap + 0.5f);
    for (int i = 0; i < shots; ++i) {
        Buffer crack = Crack(n, 0.3f, 7000.f * pitch, 1200.f, 0.012f);
        // weight lengthens the body here and raises its gain below. At 1.6 the half-life is 0.032
        // s and the gain 0.96; at 0.7 they are 0.014 s and 0.42.
        Buffer body = Thump(0.3f, 220.f * pitch, 90.f, 0.02f * weight);
        // Only the crack is delayed, by up to 4 ms; the body stays on the grid. The burst sounds
        // less mechanical while its rate holds steady.
        MixInto(out, crack, float(i) * gap + 0.004f * n.Unit(), 1.f);
        MixInto(out, body, float(i) * gap, 0.6f * weight);
    }
    Drive(out, 2.f);
    return Finish(out, 0.2f);
}

Buffer RifleBurst(Noise& n) {
    return Burst(n, 3, 0.09f, 1.2f, 0.7f);
}
Buffer HeavyGun(Noise& n) {
    return Burst(n, 4, 0.16f, 0.8f, 1.6f);
}

// Builds a hum from two saws with a pulsing level and lays filtered noise over it. The two parts
// close their loops differently: the hum is exactly periodic and goes through Steady, while noise
// never repeats and needs a crossfade.
Buffer PeriodicLoop(float seconds, Noise& n, float hum, float pulse, float noiseCut, float noiseGain) {
    // Frequencies are whole multiples of 1 / seconds so the loop has no seam.
    const float h1 = Snap(hum, seconds), h2 = Snap(hum * 2.01f, seconds), p = Snap(pulse, seconds);
    Buffer out = Steady(seconds, [&](float len) {
        Buffer a = Tone(len, Wave::Saw, Const(h1));
        Buffer b = Tone(len, Wave::Saw, Const(h2));
        LowPass(a, Const(hum * 4.f), 0.9f);
        LowPass(b, Const(hum * 6.f), 0.9f);
        Buffer m = Mix({{&a, 0.6f}, {&b, 0.25f}});
        // Squaring the raised sine keeps the pulse in the range 0 to 1 but narrows its peaks, so
        // the level moves between 0.6 and 1 as beats more than as a smooth wobble.
        Shape(m, [p](float t) { return 0.6f + 0.4f * std::pow(0.5f + 0.5f * std::sin(2.f * 3.14159f * p * t), 2.f); });
        return m;
    });
    // The noise needs 0.3 s more than the loop, the same length that MakeLoop is given as its
    // fade.
    Buffer air = WhiteNoise(seconds + 0.3f, n);
    LowPass(air, Const(noiseCut), 0.7f);
    MakeLoop(air, seconds, 0.3f);
    MixInto(out, air, 0.f, noiseGain);
    Normalize(out, 0.7f);
    return out;
}

Buffer RotorHum(Noise& n) {
    return PeriodicLoop(2.f, n, 185.f, 47.f, 2500.f, 0.25f);
}
Buffer EngineIdle(Noise& n) {
    return PeriodicLoop(2.f, n, 38.f, 12.5f, 600.f, 0.3f);
}

Buffer HelicopterRotor(Noise& n) {
    const float len = 2.f;
    Buffer out = Silence(len);
    const int blades = 11;  // 5.5 blade passes per second, a whole number per loop
    for (int i = 0; i < blades; ++i) {
        Buffer chop = BrownNoise(0.18f, n);
        LowPass(chop, Const(500.f), 1.5f);
        Decay(chop, 0.01f, 0.04f);
        // With 11 chops in 2 s the last starts at about 1.818 s and lasts 0.18 s, so it ends just
        // before the seam.
        MixInto(out, chop, float(i) * len / float(blades), 1.f);
    }
    // No crossfade is asked for: the chops are evenly spaced and the silence between them already
    // leads into the first one.
    MakeLoop(out, len, 0.f);
    // The same rounding as Snap: 2900 Hz makes 5800 whole cycles in 2 s, so the whine passes the
    // seam unbroken.
    Buffer whine = Tone(len, Wave::Sine, Const(std::round(2900.f * len) / len));
    MixInto(out, whine, 0.f, 0.04f);
    Buffer turbine = WhiteNoise(len + 0.3f, n);
    BandPass(turbine, Const(1800.f), 1.f);
    MakeLoop(turbine, len, 0.3f);
    MixInto(out, turbine, 0.f, 0.15f);
    Normalize(out, 0.75f);
    return out;
}

Buffer JammerNoise(Noise& n) {
    const float len = 2.f;
    Buffer buzz = Steady(len, [](float l) {
        // 110 Hz and the 8 Hz gate below give 220 and 16 whole cycles in 2 s. They are not
        // snapped, so a new loop length has to keep both counts whole.
        Buffer b = Tone(l, Wave::Square, Const(110.f));
        LowPass(b, Const(1800.f));
        // A hard on-off gate: the level jumps between 1 and 0.65 eight times a second, never down
        // to silence.
        Shape(b, [](float t) { return 0.5f + 0.5f * (std::sin(2.f * 3.14159f * 8.f * t) > 0.f ? 1.f : 0.3f); });
        return b;
    });
    Buffer hash = WhiteNoise(len + 0.2f, n);
    Crush(hash, 6, 4);
    BandPass(hash, Const(2500.f), 0.8f);
    MakeLoop(hash, len, 0.2f);
    Buffer out = Mix({{&buzz, 0.5f}, {&hash, 0.5f}});
    Normalize(out, 0.7f);
    return out;
}

Buffer WarningBeep(Noise&) {
    Buffer out = Silence(1.f);
    for (int i = 0; i < 2; ++i) {
        // Each tone lasts 0.22 s in a 0.25 s slot, so the order is high, low, high, low with 30 ms
        // gaps, and the last one ends at 0.97 s of the 1 s buffer.
        Buffer hi = Tone(0.22f, Wave::Square, Const(988.f));
        Buffer lo = Tone(0.22f, Wave::Square, Const(740.f));
        LowPass(hi, Const(3000.f));
        LowPass(lo, Const(3000.f));
        Adsr(hi, 0.005f, 0.05f, 0.8f, 0.03f);
        Adsr(lo, 0.005f, 0.05f, 0.8f, 0.03f);
        MixInto(out, hi, float(i) * 0.5f, 0.5f);
        MixInto(out, lo, float(i) * 0.5f + 0.25f, 0.5f);
    }
    return Finish(out);
}

Buffer DieThud(Noise& n) {
    Buffer thud = Thump(0.6f, 80.f, 45.f, 0.06f);
    Buffer cloth = WhiteNoise(0.6f, n);
    BandPass(cloth, Const(1500.f), 0.7f);
    Adsr(cloth, 0.02f, 0.1f, 0.2f, 0.3f);
    Buffer gear = Crack(n, 0.6f, 5000.f, 2500.f, 0.01f);
    Buffer b = Silence(0.7f);
    MixInto(b, cloth, 0.f, 0.4f);
    // The cloth starts first, the body lands at 0.08 s and the gear rattles 20 ms later, which
    // gives the fall its order of events.
    MixInto(b, thud, 0.08f, 1.f);
    MixInto(b, gear, 0.1f, 0.3f);
    return Finish(b, 0.1f);
}

// ---- Drone and screen ----------------------------------------------------------------------

Buffer Servo(Noise& n, float from, float to) {
    Buffer whirr = Tone(0.32f, Wave::Saw, Exp(from, to, 0.3f));
    LowPass(whirr, Const(2000.f));
    Adsr(whirr, 0.02f, 0.1f, 0.7f, 0.08f);
    Buffer click = Crack(n, 0.05f, 8000.f, 4000.f, 0.004f);
    Buffer b = Silence(0.4f);
    MixInto(b, whirr, 0.f, 0.6f);
    // The click lands at 0.3 s, where the pitch sweep ends, as if the mechanism had reached its
    // stop.
    MixInto(b, click, 0.3f, 0.7f);
    return Finish(b);
}

Buffer ZoomIn(Noise& n) {
    return Servo(n, 320.f, 640.f);
}
Buffer ZoomOut(Noise& n) {
    return Servo(n, 640.f, 320.f);
}

Buffer GlitchBurst(Noise& n) {
    Buffer b = Silence(0.6f);
    float at = 0.f;
    // Pieces are laid end to end with small random gaps. Each pass moves on by at least 0.02 s, so
    // the loop is sure to end, after 28 pieces at most.
    while (at < 0.55f) {
        const float len = 0.02f + 0.06f * n.Unit();
        // The test draws first, then only the chosen branch draws. How much of the generator is
        // used up therefore depends on the branch and the length, and any change here alters every
        // later piece.
        Buffer piece = n.Unit() < 0.5f ? WhiteNoise(len, n) : Tone(len, Wave::Square, Const(200.f + 2000.f * n.Unit()));
        // One draw per statement: argument order is unspecified, and the clip must not
        // depend on the compiler.
        const int hold = 1 + int(8.f * n.Unit());
        const int levels = 3 + int(6.f * n.Unit());
        Crush(piece, hold, levels);
        MixInto(b, piece, at, 0.3f + 0.5f * n.Unit());
        at += len + 0.02f * n.Unit();
    }
    return Finish(b);
}

Buffer BattleAmbience(Noise& n) {
    const float len = 8.f;
    Buffer wind = PinkNoise(len + 1.f, n);
    BandPass(
        wind, [](float t) { return 500.f + 300.f * std::sin(t * 0.9f) + 150.f * std::sin(t * 2.3f); }, 0.7f);
    Shape(wind, [](float t) { return 0.7f + 0.3f * std::sin(t * 0.6f); });
    Buffer distant = BrownNoise(len + 1.f, n);
    LowPass(distant, Const(180.f), 0.8f);
    Buffer radio = WhiteNoise(len + 1.f, n);
    BandPass(radio, Const(2500.f), 2.f);
    Shape(radio, [](float t) { return 0.15f + 0.1f * std::sin(t * 3.7f); });
    Buffer out = Mix({{&wind, 1.f}, {&distant, 0.6f}, {&radio, 0.25f}});
    // The slow waves above do not fit a whole number of times into 8 s, so start and end differ in
    // level and colour. The ninth second that was rendered serves as a long crossfade to hide
    // this.
    MakeLoop(out, len, 1.f);
    Normalize(out, 0.6f);
    return out;
}

// ---- Interface -----------------------------------------------------------------------------

Buffer UiClick(Noise& n) {
    Buffer tick = Tone(0.06f, Wave::Sine, Exp(2200.f, 1400.f, 0.03f));
    Decay(tick, 0.001f, 0.008f);
    Buffer snap = Crack(n, 0.06f, 9000.f, 5000.f, 0.002f);
    Buffer b = Mix({{&tick, 1.f}, {&snap, 0.4f}});
    return Finish(b);
}

Buffer UiBack(Noise& n) {
    // Lower and slightly longer than UiClick, with the sweep ending at 800 Hz instead of 1400, so
    // the two buttons can be told apart by ear.
    Buffer tick = Tone(0.08f, Wave::Sine, Exp(1400.f, 800.f, 0.05f));
    Decay(tick, 0.001f, 0.012f);
    Buffer snap = Crack(n, 0.08f, 6000.f, 3000.f, 0.002f);
    Buffer b = Mix({{&tick, 1.f}, {&snap, 0.3f}});
    return Finish(b);
}

// A page sliding in: a soft swish under two rising taps.
Buffer UiTab(Noise& n) {
    Buffer swish = WhiteNoise(0.18f, n);
    BandPass(swish, Exp(1800.f, 5000.f, 0.18f), 0.9f);
    Adsr(swish, 0.03f, 0.05f, 0.4f, 0.08f);
    Buffer b = Silence(0.2f);
    MixInto(b, swish, 0.f, 0.35f);
    for (int i = 0; i < 2; ++i) {
        Buffer tap = Tone(0.05f, Wave::Sine, Const(1300.f + 500.f * float(i)));
        Decay(tap, 0.001f, 0.012f);
        MixInto(b, tap, 0.02f + 0.06f * float(i), 0.6f);
    }
    return Finish(b);
}

Buffer CollectGold(Noise&) {
    return Finish(Chime(0.7f, {19, 24, 31}, 0.07f, 0.12f), 0.2f);
}

Buffer CollectCash(Noise& n) {
    Buffer rustle = WhiteNoise(0.35f, n);
    BandPass(rustle, Const(4000.f), 1.2f);
    // The rectified sine gives about 29 bursts a second, like notes being riffled, and the
    // exponential brings them down to about 6 percent by 0.35 s.
    Shape(rustle, [](float t) { return std::abs(std::sin(t * 90.f)) * std::exp(-t * 8.f); });
    Buffer ding = Chime(0.7f, {27, 31}, 0.09f, 0.15f);
    Buffer b = Silence(0.8f);
    MixInto(b, rustle, 0.f, 0.6f);
    MixInto(b, ding, 0.12f, 1.f);
    return Finish(b, 0.2f);
}

Buffer CollectEnergy(Noise&) {
    Buffer sweep = Tone(0.6f, Wave::Triangle, Exp(300.f, 1300.f, 0.45f));
    // A frequency function can be passed in place of Const or Exp. This one swings between 2200
    // and 3000 Hz about 9.5 times a second, which is heard as a flutter.
    Buffer shimmer = Tone(0.6f, Wave::Sine, [](float t) { return 2600.f + 400.f * std::sin(t * 60.f); });
    Adsr(sweep, 0.02f, 0.3f, 0.5f, 0.2f);
    Adsr(shimmer, 0.2f, 0.2f, 0.3f, 0.2f);
    Buffer b = Mix({{&sweep, 0.8f}, {&shimmer, 0.2f}});
    return Finish(b, 0.25f);
}

Buffer Spend(Noise&) {
    // Notes fall from 24 to 12, an octave down, where the collecting sounds climb.
    return Finish(Chime(0.5f, {24, 19, 12}, 0.06f, 0.06f, Wave::Triangle), 0.15f);
}
Buffer Toast(Noise&) {
    return Finish(Chime(0.8f, {16, 23}, 0.12f, 0.2f), 0.3f);
}

Buffer Popup(Noise&) {
    Buffer pop = Tone(0.2f, Wave::Sine, Exp(300.f, 900.f, 0.08f));
    Decay(pop, 0.003f, 0.04f);
    Buffer bell = Chime(0.5f, {28}, 0.f, 0.1f);
    Buffer b = Silence(0.6f);
    MixInto(b, pop, 0.f, 0.8f);
    MixInto(b, bell, 0.06f, 0.5f);
    return Finish(b, 0.2f);
}

Buffer TextBlip(Noise&) {
    Buffer b = Tone(0.04f, Wave::Square, Const(1050.f));
    LowPass(b, Const(3500.f));
    Decay(b, 0.001f, 0.01f);
    return Finish(b);
}

Buffer CardAppear(Noise& n) {
    Buffer whoosh = Whoosh(n, 0.5f, 600.f, 3000.f, 1.5f);
    Buffer chime = Chime(0.9f, {14, 21, 26}, 0.05f, 0.18f);
    Buffer b = Silence(1.1f);
    MixInto(b, whoosh, 0.f, 0.5f);
    MixInto(b, chime, 0.3f, 1.f);
    return Finish(b, 0.3f);
}

Buffer CardAppearRare(Noise& n) {
    Buffer whoosh = Whoosh(n, 0.7f, 400.f, 4000.f, 1.5f);
    // The notes climb through a B major chord over two octaves, from B5 to B7. The last starts at
    // 0.36 s, and the whole run ends at 1.95 s in the 2 s mix.
    Buffer arp = Chime(1.6f, {14, 18, 21, 26, 30, 33, 38}, 0.06f, 0.25f);
    Buffer b = Silence(2.f);
    MixInto(b, whoosh, 0.f, 0.5f);
    MixInto(b, arp, 0.35f, 1.f);
    return Finish(b, 0.35f);
}

Buffer CardReveal(Noise& n) {
    Buffer chord = Silence(1.6f);
    for (int note : {2, 9, 14, 18}) {
        // Each voice gets its own small random detuning, scaled by 0.003, so the chord shimmers
        // slowly instead of standing still. The draw happens once per voice, in the order of the
        // notes.
        Buffer v = Tone(1.6f, Wave::Saw, Const(NoteHz(note) * (1.f + 0.003f * n.White())));
        LowPass(v, Exp(400.f, 3000.f, 0.8f));
        Adsr(v, 0.5f, 0.3f, 0.7f, 0.6f);
        MixInto(chord, v, 0.f, 0.25f);
    }
    return Finish(chord, 0.35f);
}

Buffer ChestDrop(Noise& n) {
    Buffer thud = Thump(0.8f, 90.f, 40.f, 0.08f);
    Buffer wood = WhiteNoise(0.8f, n);
    BandPass(wood, Const(700.f), 2.f);
    Decay(wood, 0.002f, 0.05f);
    Buffer rattle = Debris(n, 0.8f, 8);
    Buffer b = Mix({{&thud, 1.f}, {&wood, 0.7f}, {&rattle, 0.6f}});
    return Finish(b, 0.15f);
}

Buffer ChestOpen(Noise& n) {
    // The pitch wobbles while drifting upwards: about 214 Hz near 0.17 s, then down to about 122
    // Hz near 0.52 s. The narrow band below turns the raw saw into a wooden creak.
    Buffer creak = Tone(0.7f, Wave::Saw, [](float t) { return 140.f + 60.f * std::sin(t * 9.f) + 80.f * t; });
    BandPass(creak, Const(900.f), 3.f);
    Adsr(creak, 0.05f, 0.2f, 0.6f, 0.2f);
    Buffer latch = Crack(n, 0.1f, 6000.f, 2000.f, 0.01f);
    Buffer sparkle = Chime(1.f, {26, 30, 33, 38}, 0.05f, 0.15f);
    Buffer b = Silence(1.5f);
    MixInto(b, latch, 0.f, 0.7f);
    MixInto(b, creak, 0.05f, 0.6f);
    MixInto(b, sparkle, 0.55f, 0.8f);
    return Finish(b, 0.3f);
}

Buffer PositionReached(Noise&) {
    return Finish(Chime(0.7f, {7, 14}, 0.1f, 0.15f, Wave::Triangle), 0.2f);
}
Buffer TutorialDialog(Noise&) {
    return Finish(Chime(0.5f, {19, 26}, 0.05f, 0.1f), 0.2f);
}

// ---- Music ---------------------------------------------------------------------------------

Buffer Kick() {
    Buffer k = Tone(0.4f, Wave::Sine, Exp(120.f, 45.f, 0.08f));
    Decay(k, 0.002f, 0.08f);
    return k;
}

Buffer Snare(Noise& n) {
    Buffer body = Tone(0.25f, Wave::Triangle, Exp(220.f, 160.f, 0.05f));
    Decay(body, 0.001f, 0.03f);
    Buffer rattle = WhiteNoise(0.25f, n);
    HighPass(rattle, Const(1500.f));
    Decay(rattle, 0.001f, 0.05f);
    return Mix({{&body, 0.6f}, {&rattle, 0.7f}});
}

Buffer Hat(Noise& n, float halfLife) {
    Buffer h = WhiteNoise(0.15f, n);
    HighPass(h, Const(7000.f));
    Decay(h, 0.001f, halfLife);
    return h;
}

// Tense and low for the battle: D minor, 8 bars at 120 beats a minute, loops at 16 s.
Buffer MusicBattle(Noise& n) {
    const float beat = 0.5f, bar = 4.f * beat, len = 8.f * bar;
    // The 2 s beyond the loop catch whatever rings past 16 s: the last kick, the last pad chord
    // and the reverb.
    Buffer out = Silence(len + 2.f);
    // Kick and snare are rendered once and reused, so every hit is identical. Hats are made anew
    // for each hit and so vary slightly.
    const Buffer kick = Kick(), snare = Snare(n);
    for (int b = 0; b < 8; ++b) {
        const float t0 = float(b) * bar;
        // Offsets are in beats within the bar: the kick at 3.5 beats falls 1.75 s in, a pick-up to
        // the next bar.
        for (float k : {0.f, 1.5f, 2.f, 3.5f}) MixInto(out, kick, t0 + k * beat, 0.9f);
        for (float s : {1.f, 3.f}) MixInto(out, snare, t0 + s * beat, 0.5f);
        for (int h = 0; h < 8; ++h) {
            Buffer hat = Hat(n, h % 2 ? 0.015f : 0.03f);
            MixInto(out, hat, t0 + float(h) * beat / 2.f, h % 2 ? 0.12f : 0.2f);
        }
    }
    // Bass: an ostinato under Dm - Bb - C - Am, each chord two bars.
    const int roots[] = {-31, -35, -33, -36};  // D2, Bb1, C2, A1 from A4
    for (int b = 0; b < 8; ++b) {
        const int root = roots[(b / 2) % 4];
        for (int e = 0; e < 8; ++e) {
            // Eight half-beat steps per bar: the fourth and seventh jump up an octave, the last
            // goes to the fifth. From root -31 the bar reads -31, -31, -31, -19, -31, -31, -19,
            // -24.
            const int note = root + (e == 3 || e == 6 ? 12 : 0) + (e == 7 ? 7 : 0);
            // A note lasts 0.225 s of its 0.25 s step, so a short gap separates it from the next.
            Buffer v = Tone(beat * 0.45f, Wave::Saw, Const(NoteHz(note)));
            LowPass(v, Exp(900.f, 250.f, beat * 0.4f), 1.3f);
            Adsr(v, 0.005f, 0.05f, 0.7f, 0.04f);
            MixInto(out, v, float(b) * bar + float(e) * beat / 2.f, 0.5f);
        }
    }
    // Pad: detuned saws, low-passed, one chord per two bars.
    const int chords[4][3] = {{-7, -4, 0}, {-11, -7, -4}, {-9, -5, -2}, {-12, -9, -5}};
    for (int c = 0; c < 4; ++c)
        for (int note : chords[c])
            for (float detune : {-0.004f, 0.004f}) {
                // Each chord runs half a second into the next, so one fades out while the other
                // fades in. The pair of saws at A4 lies at about 438.2 and 441.8 Hz and beats some
                // 3.5 times a second. The last chord ends at 16.5 s and depends on the fold to
                // overlap the first.
                Buffer v = Tone(2.f * bar + 0.5f, Wave::Saw, Const(NoteHz(note) * (1.f + detune)));
                LowPass(v, Const(1100.f), 0.8f);
                Adsr(v, 0.6f, 0.5f, 0.8f, 0.8f);
                MixInto(out, v, float(c) * 2.f * bar, 0.06f);
            }
    Reverb(out, 1.6f, 0.18f);
    // Must come after the reverb, so that the echo past 16 s is carried back over the start.
    // Without it the music would break off at each repeat.
    MakeLoop(out, len, 0.f);
    Normalize(out, 0.8f);
    return out;
}

// Calm for the menu: a plucked melody in a Shur-like mode on D over a drone, 4 bars of 3 s.
Buffer MusicMenu(Noise& n) {
    const float beat = 0.75f, len = 16.f * beat;
    // The loop is 12 s; the last pluck starts at 11.25 s and rings to 13.75 s, and the remaining
    // room is for the reverb.
    Buffer out = Silence(len + 3.f);
    const int mode[] = {-7, -6, -4, -2, 0, 1, 3, 5};  // D Eb F G A Bb C D, from A4
    const int melody[] = {0, 2, 3, 4, 3, 2, 1, 0, 4, 5, 4, 3, 2, 3, 1, 0};
    for (int i = 0; i < 16; ++i) {
        // melody holds positions in mode, not semitones, so its values must stay between 0 and 7.
        // The second entry, 2, picks -4, which is F4.
        const int note = mode[melody[i]];
        Buffer p = Pluck(2.5f, NoteHz(note), n, 0.997f);
        MixInto(out, p, float(i) * beat, 0.5f);
        // Every second note gets the echo, half a beat (0.375 s) later, 12 semitones higher and at
        // lower gain.
        if (i % 2 == 1) {  // a lighter echo an octave up, as a santur player's ornament
            Buffer o = Pluck(1.5f, NoteHz(note + 12), n, 0.995f);
            MixInto(out, o, float(i) * beat + beat * 0.5f, 0.2f);
        }
    }
    Reverb(out, 1.8f, 0.3f);
    MakeLoop(out, len, 0.f);
    // The D drone in two octaves, periodic over the loop, added after the fold.
    for (int note : {-19, -12}) {
        // Note -19 is about 146.832 Hz, or 1761.99 cycles in 12 s; snapping makes it 1762. Note
        // -12 is 220 Hz and already fits with 2640.
        const float hz = Snap(NoteHz(note), len);
        Buffer d = Steady(len, [hz](float l) {
            Buffer b = Tone(l, Wave::Triangle, Const(hz));
            LowPass(b, Const(600.f));
            return b;
        });
        // One full swell per loop: the level starts at 0.6, rises to 1, dips to 0.2 and is back at
        // 0.6 at the seam.
        Shape(d, [len](float t) { return 0.6f + 0.4f * std::sin(2.f * 3.14159f * t / len); });
        MixInto(out, d, 0.f, 0.12f);
    }
    Normalize(out, 0.75f);
    return out;
}

// ---- Supports ------------------------------------------------------------------------------

// A heavy missile leaving the drone's rail: a thud and a hiss that grows.
Buffer SupportLaunch(Noise& n) {
    Buffer thud = Thump(0.5f, 110.f, 50.f, 0.08f);
    Buffer hiss = Whoosh(n, 1.2f, 1500.f, 4000.f, 0.9f);
    Buffer b = Silence(1.3f);
    MixInto(b, thud, 0.f, 0.9f);
    MixInto(b, hiss, 0.05f, 0.7f);
    return Finish(b, 0.15f);
}

// The booster lighting a moment after the launch: a deep roar rising in pitch.
Buffer SupportBoost(Noise& n) {
    Buffer roar = BrownNoise(2.f, n);
    LowPass(roar, Exp(250.f, 3000.f, 1.2f), 1.1f);
    Adsr(roar, 0.1f, 0.6f, 0.6f, 0.8f);
    // Applied after the envelope, so the distortion grows and fades with the loudness of the roar.
    Drive(roar, 2.f);
    return Finish(roar, 0.2f);
}

// A jet passing low: a swept whine over a roar, loudest in the middle.
Buffer JetFlyby(Noise& n) {
    Buffer roar = PinkNoise(3.f, n);
    BandPass(roar, Exp(600.f, 250.f, 3.f), 0.8f);
    Buffer whine = Tone(3.f, Wave::Saw, Exp(2400.f, 900.f, 3.f));
    LowPass(whine, Const(3500.f));
    Buffer b = Mix({{&roar, 1.f}, {&whine, 0.12f}});
    // A bell curve centred on 1.4 s. It is at about 2 percent at the start and under 1 percent at
    // 3 s, so the jet comes and goes without an audible cut.
    Shape(b, [](float t) { return std::exp(-std::pow((t - 1.4f) / 0.7f, 2.f)); });
    return Finish(b, 0.2f);
}

// A radio call-in: two short chirps through a narrow band.
Buffer RadioCall(Noise& n) {
    Buffer out = Silence(0.7f);
    for (int i = 0; i < 2; ++i) {
        // The first chirp climbs from 1200 Hz and the second from 1500 Hz, both to 1800 Hz.
        Buffer c = Tone(0.12f, Wave::Square, Exp(1200.f + 300.f * float(i), 1800.f, 0.12f));
        Adsr(c, 0.005f, 0.03f, 0.7f, 0.03f);
        MixInto(out, c, 0.05f + 0.2f * float(i), 0.4f);
    }
    Buffer hiss = WhiteNoise(0.7f, n);
    Adsr(hiss, 0.01f, 0.1f, 0.3f, 0.2f);
    MixInto(out, hiss, 0.f, 0.15f);
    // Filtering the sum instead of each part puts chirps and hiss in the same narrow band, so they
    // seem to come from one small speaker.
    BandPass(out, Const(1600.f), 1.2f);
    return Finish(out);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The third value marks a loop and must agree with the function: true goes with those
// that close a loop, false with those that end in Finish. A looped one-shot would dip at its faded
// edges.
const std::vector<Clip>& AllClips() {
    static const std::vector<Clip> clips = {
        {"Gun_Shot_1", "the drone's gun, shot sounds played in turn", false, Gun1},
        {"Gun_Shot_2", "the drone's gun", false, Gun2},
        {"Gun_Shot_3", "the drone's gun", false, Gun3},
        {"Gun_Empty", "a weapon out of ammunition", false, Empty},
        {"Hydra_Launch", "rocket launch", false, HydraLaunch},
        {"Hellfire_Release", "missile released from its rail", false, HellfireRelease},
        {"Hellfire_Ignite", "missile motor ignition", false, HellfireIgnite},
        {"Missile_Engine", "missile motor in flight", true, MissileEngine},
        {"Missile_Fly", "a missile passing overhead", true, MissileFly},
        {"Explosion_Ground_1", "explosion on the ground", false, ExplosionGround1},
        {"Explosion_Ground_2", "explosion on the ground", false, ExplosionGround2},
        {"Explosion_Vehicle", "a vehicle blowing up", false, ExplosionVehicle},
        {"Explosion_Air", "explosion in the air", false, ExplosionAir},
        {"Explosion_Heavy", "a heavy bomb or cruise missile", false, ExplosionBig},
        {"Explosion_Water", "explosion on water", false, ExplosionWater},
        {"Impact_Ground", "a round hitting the ground", false, ImpactGround},
        {"Impact_Flesh", "a round hitting a soldier", false, ImpactFlesh},
        {"Impact_Vehicle", "a round hitting metal", false, ImpactVehicle},
        {"Impact_Water", "a round hitting water", false, ImpactWater},
        {"Rifle_Burst", "enemy rifle fire", false, RifleBurst},
        {"Heavy_Gun", "a vehicle's heavy gun", false, HeavyGun},
        {"Helicopter_Rotor", "a helicopter", true, HelicopterRotor},
        {"Engine_Idle", "a vehicle engine", true, EngineIdle},
        {"Jammer_Noise", "an enemy jammer at work", true, JammerNoise},
        {"Warning_Beep", "launch warning", false, WarningBeep},
        {"Die_Thud", "a soldier falling", false, DieThud},
        {"Rotor_Hum", "the drone's rotors", true, RotorHum},
        {"Zoom_In", "zooming to the next step", false, ZoomIn},
        {"Zoom_Out", "zooming back out", false, ZoomOut},
        {"Glitch_Burst", "camera interference", false, GlitchBurst},
        {"Battle_Ambience", "wind and distant battle under every level", true, BattleAmbience},
        {"Ui_Click", "button press", false, UiClick},
        {"Ui_Back", "back or close", false, UiBack},
        {"Ui_Tab", "a main-menu tab opening its page", false, UiTab},
        {"Ui_Collect_Gold", "gold collected", false, CollectGold},
        {"Ui_Collect_Cash", "cash collected", false, CollectCash},
        {"Ui_Collect_Energy", "energy collected", false, CollectEnergy},
        {"Ui_Spend", "something bought", false, Spend},
        {"Ui_Toast", "a floating message", false, Toast},
        {"Ui_Popup", "a goal pop-up", false, Popup},
        {"Text_Blip", "a message typing out", false, TextBlip},
        {"Card_Appear", "a card shown", false, CardAppear},
        {"Card_Appear_Rare", "an epic or better card shown", false, CardAppearRare},
        {"Card_Reveal", "a card turned over", false, CardReveal},
        {"Chest_Drop", "a supply chest landing", false, ChestDrop},
        {"Chest_Open", "a supply chest opening", false, ChestOpen},
        {"Position_Reached", "the drone on position", false, PositionReached},
        {"Tutorial_Dialog", "a guide dialog appearing", false, TutorialDialog},
        {"Music_Battle", "battle music", true, MusicBattle},
        {"Music_Menu", "main menu music", true, MusicMenu},
        {"Support_Launch", "a support missile leaving the drone", false, SupportLaunch},
        {"Support_Boost", "a support missile's booster lighting", false, SupportBoost},
        {"Jet_Flyby", "the bombing aircraft passing", false, JetFlyby},
        {"Radio_Call", "a reinforcement called in", false, RadioCall},
    };
    return clips;
}

}  // namespace soundgen
