/*
 * Builds sound as plain vectors of samples at kRate: generators return a new buffer, then
 * envelopes, filters and effects change it in place, so the order of those calls shapes the
 * result. Curves receive time as sample index over kRate, counted from the start of the buffer.
 * Random sounds draw from the caller's Noise, whose state moves on with every draw, so making
 * layers in another order changes their samples. Levels may pass 1 along the way; Normalize sets
 * the peak, and MakeLoop cuts a buffer to its looping length.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Keeps the last two inputs and outputs, so one instance must see a signal's samples in order. The
// default coefficients pass the input through unchanged.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float Run(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

enum class Kind { Low, High, Band };

// Replaces only the coefficients and leaves the history alone, so a moving cutoff carries on from
// the current signal. The clamp keeps hz below half the sample rate, at 9922.5 for 22050; q must
// be above zero.
void Design(Biquad& f, Kind kind, float hz, float q) {
    hz = std::clamp(hz, 10.f, 0.45f * float(kRate));
    const float w = 2.f * kPi * hz / float(kRate), c = std::cos(w), alpha = std::sin(w) / (2.f * q);
    float b0, b1, b2;
    switch (kind) {
        case Kind::Low:
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
            break;
        case Kind::High:
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
            break;
        case Kind::Band:
        default:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
    }
    const float a0 = 1 + alpha;
    f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
}

void Filter(Buffer& b, Kind kind, const Curve& hz, float q) {
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        // Sine, cosine and the curve are costly per sample, so the cutoff moves every 32 samples,
        // about 1.5 ms. Index 0 qualifies, so the filter is designed before its first sample.
        if (i % 32 == 0) Design(f, kind, hz(float(i) / float(kRate)), q);
        b[i] = f.Run(b[i]);
    }
}

}  // namespace

float Noise::Unit() {
    // Zero would stay zero through these shifts, which is why the constructor swaps out a zero
    // seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(state_ >> 8) / 16777216.f;
}

float Noise::White() {
    return 2.f * Unit() - 1.f;
}

float Noise::Brown() {
    // The 0.998 leak pulls the running sum back towards zero, so it cannot wander off; peaks may
    // still pass 1.
    brown_ = (brown_ + 0.02f * White()) * 0.998f;
    return brown_ * 3.5f;
}

float Noise::Pink() {
    const float w = White();
    pink_[0] = 0.99765f * pink_[0] + w * 0.0990460f;
    pink_[1] = 0.96300f * pink_[1] + w * 0.2965164f;
    pink_[2] = 0.57000f * pink_[2] + w * 1.0526913f;
    return (pink_[0] + pink_[1] + pink_[2] + w * 0.1848f) * 0.25f;
}

int Samples(float seconds) {
    return std::max(0, int(std::lround(seconds * float(kRate))));
}
Buffer Silence(float seconds) {
    return Buffer(size_t(Samples(seconds)), 0.f);
}

Curve Const(float v) {
    return [v](float) { return v; };
}
Curve Exp(float from, float to, float seconds) {
    // Equal times give equal ratios: 100 to 400 over 2 s is at 200 after 1 s. Both ends must be
    // nonzero and share a sign.
    return [=](float t) { return from * std::pow(to / from, std::clamp(t / seconds, 0.f, 1.f)); };
}
Curve Lin(float from, float to, float seconds) {
    return [=](float t) { return from + (to - from) * std::clamp(t / seconds, 0.f, 1.f); };
}

// Phase counts cycles, so a startPhase of 0.25 starts a sine at its peak. Adding frequency over
// kRate per sample keeps the wave continuous while the pitch moves.
Buffer Tone(float seconds, Wave wave, const Curve& frequency, float startPhase) {
    Buffer b = Silence(seconds);
    double phase = startPhase;  // a float phase drifts by whole periods over a long loop
    for (size_t i = 0; i < b.size(); ++i) {
        const auto p = float(phase - std::floor(phase));
        switch (wave) {
            case Wave::Sine:
                b[i] = std::sin(2.f * kPi * p);
                break;
            case Wave::Saw:
                b[i] = 2.f * p - 1.f;
                break;
            case Wave::Square:
                b[i] = p < 0.5f ? 1.f : -1.f;
                break;
            case Wave::Triangle:
                b[i] = 4.f * std::abs(p - 0.5f) - 1.f;
                break;
        }
        phase += double(frequency(float(i) / float(kRate))) / double(kRate);
    }
    return b;
}

Buffer WhiteNoise(float seconds, Noise& n) {
    Buffer b = Silence(seconds);
    for (float& s : b) s = n.White();
    return b;
}
Buffer BrownNoise(float seconds, Noise& n) {
    Buffer b = Silence(seconds);
    for (float& s : b) s = n.Brown();
    return b;
}
Buffer PinkNoise(float seconds, Noise& n) {
    Buffer b = Silence(seconds);
    for (float& s : b) s = n.Pink();
    return b;
}

Buffer Pluck(float seconds, float frequency, Noise& n, float damping) {
    Buffer b = Silence(seconds);
    // The period is cut to whole samples, 440 Hz giving 50 from 50.1, so tuning gets coarser for
    // high notes.
    const int period = std::max(2, int(float(kRate) / frequency));
    std::vector<float> line(static_cast<size_t>(period));
    for (float& s : line) s = n.White();
    for (size_t i = 0; i < b.size(); ++i) {
        const size_t at = i % size_t(period), next = (i + 1) % size_t(period);
        b[i] = line[at];
        // Averaging neighbours on every pass dulls the burst of noise into a fading tone, high
        // harmonics first. With damping 0.996, 0.8 beside 0.4 becomes 0.5976.
        line[at] = damping * 0.5f * (line[at] + line[next]);
    }
    return b;
}

void Decay(Buffer& b, float attack, float halfLife) {
    const int a = std::max(1, Samples(attack));
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / float(kRate);
        const float rise = int(i) < a ? float(i) / float(a) : 1.f;
        // The fall starts once the attack ends: attack 0.01 and halfLife 0.1 give a gain of 0.25
        // at 0.21 s.
        b[i] *= rise * std::pow(0.5f, std::max(0.f, t - attack) / halfLife);
    }
}

void Adsr(Buffer& b, float attack, float decay, float sustain, float release) {
    const float total = float(b.size()) / float(kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) / float(kRate);
        // A zero attack or decay skips its branch and so its division. With attack 0.1, decay 0.2
        // and sustain 0.6, the gain at 0.2 s is 0.8.
        float g = t < attack ? t / attack : t < attack + decay ? 1.f - (1.f - sustain) * (t - attack) / decay : sustain;
        // Release scales the gain reached so far, so a clip too short to reach sustain still fades
        // without a jump.
        if (t > total - release) g *= std::max(0.f, (total - t) / release);
        b[i] *= g;
    }
}

void FadeEdges(Buffer& b, float in, float out) {
    const int ni = Samples(in), no = Samples(out), n = int(b.size());
    for (int i = 0; i < n; ++i) {
        float g = 1.f;
        if (i < ni) g *= float(i) / float(ni);
        // Counting from n - 1 brings the last sample to exactly zero. Where the fades overlap,
        // both gains multiply.
        if (i >= n - no) g *= float(n - 1 - i) / float(std::max(1, no));
        b[size_t(i)] *= g;
    }
}

void Gain(Buffer& b, float g) {
    for (float& s : b) s *= g;
}

void Shape(Buffer& b, const Curve& gainOverTime) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= gainOverTime(float(i) / float(kRate));
}

void LowPass(Buffer& b, const Curve& cutoff, float q) {
    Filter(b, Kind::Low, cutoff, q);
}
void HighPass(Buffer& b, const Curve& cutoff, float q) {
    Filter(b, Kind::High, cutoff, q);
}
void BandPass(Buffer& b, const Curve& centre, float q) {
    Filter(b, Kind::Band, centre, q);
}

void Drive(Buffer& b, float amount) {
    // Dividing by this keeps an input of 1 at 1, while quieter samples are lifted: 0.5 at amount 2
    // becomes about 0.79. The amount must not be zero.
    const float norm = std::tanh(amount);
    for (float& s : b) s = std::tanh(s * amount) / norm;
}

void Crush(Buffer& b, int holdSamples, int levels) {
    float held = 0.f;
    for (size_t i = 0; i < b.size(); ++i) {
        // With 4 levels the steps are 0.25 wide, so 0.3 is held as 0.25.
        if (i % size_t(std::max(1, holdSamples)) == 0) held = std::round(b[i] * float(levels)) / float(levels);
        b[i] = held;
    }
}

void Echo(Buffer& b, float delay, float feedback, float mix) {
    const size_t d = size_t(std::max(1, Samples(delay)));
    Buffer wet(b.size(), 0.f);
    // Reading wet back makes each repeat feed the next: feedback 0.5 and mix 0.4 give echoes at
    // 0.2, then 0.1. The buffer does not grow, so repeats need silence left at its end.
    for (size_t i = d; i < b.size(); ++i) wet[i] = (b[i - d] + wet[i - d]) * feedback;
    for (size_t i = 0; i < b.size(); ++i) b[i] += wet[i] * mix;
}

// Four combs side by side build the decaying echoes, their unequal delays keeping the repeats from
// lining up; two allpasses in series then smear them denser. The tail is cut at the buffer's end.
void Reverb(Buffer& b, float size, float mix) {
    static const float kCombs[] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    static const float kAllpass[] = {0.005f, 0.0017f};
    Buffer wet(b.size(), 0.f);
    for (float c : kCombs) {
        const size_t d = size_t(Samples(c * size));
        std::vector<float> line(d, 0.f);
        for (size_t i = 0; i < b.size(); ++i) {
            // The slot still holds what was written d samples ago, so it must be read before it is
            // overwritten.
            const float out = line[i % d];
            line[i % d] = b[i] + out * 0.78f;
            wet[i] += out * 0.25f;
        }
    }
    for (float a : kAllpass) {
        const size_t d = size_t(std::max(1, Samples(a * size)));
        std::vector<float> line(d, 0.f);
        for (float& s : wet) {
            const float delayed = line[0];
            const float in = s + delayed * 0.5f;
            std::rotate(line.begin(), line.begin() + 1, line.end());
            line.back() = in;
            s = delayed - in * 0.5f;
        }
    }
    for (size_t i = 0; i < b.size(); ++i) b[i] = b[i] * (1.f - mix) + wet[i] * mix;
}

void MixInto(Buffer& into, const Buffer& b, float at, float gain) {
    const size_t start = size_t(Samples(at));
    // The target grows to fit and is never shortened, so a late part extends the clip with silence
    // in between.
    if (into.size() < start + b.size()) into.resize(start + b.size(), 0.f);
    for (size_t i = 0; i < b.size(); ++i) into[start + i] += b[i] * gain;
}

Buffer Mix(std::initializer_list<std::pair<const Buffer*, float>> parts) {
    Buffer out;
    for (const auto& [b, g] : parts) MixInto(out, *b, 0.f, g);
    return out;
}

void Normalize(Buffer& b, float peak) {
    double sum = 0.0;
    for (float s : b) sum += s;
    const auto mean = float(sum / double(std::max<size_t>(1, b.size())));
    // The offset goes before the peak is measured, as removing it moves the peak: 0.2 and 0.6
    // become -0.2 and 0.2, then scale to 0.89 either way.
    for (float& s : b) s -= mean;
    float m = 0.f;
    for (float s : b) m = std::max(m, std::abs(s));
    // Near silence is left alone, which avoids dividing by zero or blowing up rounding noise.
    if (m > 1e-6f) Gain(b, peak / m);
}

void MakeLoop(Buffer& b, float length, float crossfade) {
    const size_t n = size_t(Samples(length)), x = std::min(size_t(Samples(crossfade)), n);
    // Pads a short clip with silence so the fade can read x samples past the cut.
    if (b.size() < n + x) b.resize(n + x, 0.f);
    if (x > 0) {
        // Noise beds: the start fades in under the material that followed the loop point, so
        // the last sample leads straight into the first.
        for (size_t i = 0; i < x; ++i) {
            const float t = float(i) / float(x);
            // At i = 0 this is exactly b[n], the sample that originally followed b[n - 1].
            b[i] = b[i] * t + b[n + i] * (1.f - t);
        }
    } else {
        // Music: notes ringing past the loop point keep ringing at the start.
        for (size_t i = n; i < b.size(); ++i) b[(i - n) % n] += b[i];
    }
    b.resize(n);
}

float NoteHz(int semitonesFromA4) {
    // Twelve semitones double the pitch: -12 gives 220 Hz and 3 about 523.25 Hz.
    return 440.f * std::pow(2.f, float(semitonesFromA4) / 12.f);
}

}  // namespace soundgen
