#pragma once
// A small offline synthesiser for the game's sound clips: mono float buffers, deterministic
// noise, oscillators, envelopes, filters and a few effects. Nothing here runs in the game.

#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;

using Buffer = std::vector<float>;

// xorshift: the same seed gives the same clip on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float White();  // -1..1
    float Unit();   // 0..1
    float Brown();  // integrated white, for rumbles
    float Pink();   // roughly -3 dB per octave
private:
    uint32_t state_;
    float brown_ = 0.f;
    float pink_[3] = {0.f, 0.f, 0.f};
};

Buffer Silence(float seconds);
int Samples(float seconds);

// Frequency is a function of time in seconds, so sweeps and vibrato are one call.
using Curve = std::function<float(float t)>;
Curve Const(float v);
Curve Exp(float from, float to, float seconds);  // exponential glide, holds after
Curve Lin(float from, float to, float seconds);

enum class Wave { Sine, Saw, Square, Triangle };
Buffer Tone(float seconds, Wave wave, const Curve& frequency, float phase = 0.f);
Buffer WhiteNoise(float seconds, Noise& n);
Buffer BrownNoise(float seconds, Noise& n);
Buffer PinkNoise(float seconds, Noise& n);
// A plucked string (Karplus-Strong): the menu music's santur-like voice.
Buffer Pluck(float seconds, float frequency, Noise& n, float damping = 0.996f);

// Envelopes multiply in place.
void Decay(Buffer& b, float attack, float halfLife);  // quick rise, exponential fall
void Adsr(Buffer& b, float attack, float decay, float sustain, float release);
void FadeEdges(Buffer& b, float in, float out);
void Gain(Buffer& b, float g);
void Shape(Buffer& b, const Curve& gainOverTime);

// Filters (RBJ biquads and one-pole); cutoff may move over time.
void LowPass(Buffer& b, const Curve& cutoff, float q = 0.707f);
void HighPass(Buffer& b, const Curve& cutoff, float q = 0.707f);
void BandPass(Buffer& b, const Curve& centre, float q);

void Drive(Buffer& b, float amount);  // tanh saturation
void Crush(Buffer& b, int holdSamples, int levels);
void Echo(Buffer& b, float delay, float feedback, float mix);
void Reverb(Buffer& b, float size, float mix);  // a small Schroeder room

// Mixing.
void MixInto(Buffer& into, const Buffer& b, float at = 0.f, float gain = 1.f);
Buffer Mix(std::initializer_list<std::pair<const Buffer*, float>> parts);
void Normalize(Buffer& b, float peak = 0.89f);  // centred, peak about -1 dBFS
// Cuts the clip to `length` seconds so that it loops without a seam: with a crossfade, what
// followed the cut fades into the start (noise beds); without, the tail is folded back onto
// the start (music whose notes ring over the loop point).
void MakeLoop(Buffer& b, float length, float crossfade);

float NoteHz(int semitonesFromA4);

}  // namespace soundgen
