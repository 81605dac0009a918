/*
 * Mixes tones, filtered noise and bells additively into a mono buffer, then filters, scales,
 * fades, loops, resamples and clamps whole buffers. The Add functions grow the buffer as needed
 * and sum into it, so layers can overlap at any time offset, and each shapes its amplitude with
 * one shared envelope. The whole-buffer steps run in whatever order the caller picks.
 */
#include "tools/synth.h"

#include <algorithm>
#include <cmath>

float WaveAt(Wave wave, double phase, SynthRandom* rng) {
    // Wraps the running phase into 0..1, so 2.25 cycles reads as 0.25 and the sine gives 1.
    phase -= std::floor(phase);
    switch (wave) {
        case WAVE_SINE: return static_cast<float>(std::sin(2.0 * kPi * phase));
        case WAVE_TRIANGLE: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case WAVE_SAW: return static_cast<float>(2.0 * phase - 1.0);
        case WAVE_SQUARE: return phase < 0.5 ? 1.0f : -1.0f;
        // Only noise reads rng, so callers may pass null for any other wave.
        case WAVE_NOISE: return rng->Signed();
    }
    return 0.0f;
}

// Rounds to the nearest frame: 0.01 s gives 441 frames.
int Frames(double seconds) { return static_cast<int>(seconds * kSynthRate + 0.5); }

// Note 69 is 440 Hz and each 12 notes double it, so note 81 is 880 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {

void EnsureLength(Mono* out, int frames) {
    // Only grows the buffer and zero-fills the new frames, so added layers start from silence and
    // earlier content is kept.
    if (static_cast<int>(out->size()) < frames) out->resize(static_cast<size_t>(frames), 0.0f);
}

double Envelope(double t, double seconds, double attack, double decay) {
    double a = attack > 0 && t < attack ? t / attack : 1.0;
    // exp(-6.9) is about 0.001, so the level falls to a thousandth at t = decay.
    double d = decay > 0 ? std::exp(-6.9 * t / decay) : 1.0;
    double release = 0.005;
    // A 5 ms linear release brings the last frame to zero.
    double r = seconds - t < release ? (seconds - t) / release : 1.0;
    return a * d * std::max(0.0, r);
}

}  // namespace

void AddTone(Mono* out, double at, double seconds, double f0, double f1, Wave wave, double gain, double attack,
             double decay, SynthRandom* rng) {
    int start = Frames(at), n = Frames(seconds);
    EnsureLength(out, start + n);
    double phase = 0.0;
    for (int i = 0; i < n; i++) {
        double t = static_cast<double>(i) / kSynthRate;
        // Frequency glides linearly and is summed into the phase, so the wave has no jumps as the
        // pitch moves.
        double f = f0 + (f1 - f0) * (static_cast<double>(i) / n);
        phase += f / kSynthRate;
        (*out)[static_cast<size_t>(start + i)] +=
            static_cast<float>(gain * Envelope(t, seconds, attack, decay)) * WaveAt(wave, phase, rng);
    }
}

void AddNoise(Mono* out, double at, double seconds, double lowHz, double highHz, double gain, double attack,
              double decay, SynthRandom* rng) {
    int start = Frames(at), n = Frames(seconds);
    EnsureLength(out, start + n);
    double aLow = 1.0 - std::exp(-2.0 * kPi * highHz / kSynthRate);  // smoothing up to highHz
    // The slow follower tracks the low-passed noise, and subtracting it removes content below
    // lowHz.
    double aHigh = 1.0 - std::exp(-2.0 * kPi * lowHz / kSynthRate);  // removes below lowHz
    double lp = 0.0, slow = 0.0;
    for (int i = 0; i < n; i++) {
        double t = static_cast<double>(i) / kSynthRate;
        lp += aLow * (rng->Signed() - lp);
        slow += aHigh * (lp - slow);
        double v = lp - slow;
        (*out)[static_cast<size_t>(start + i)] += static_cast<float>(gain * 2.0 * Envelope(t, seconds, attack, decay) * v);
    }
}

void AddBell(Mono* out, double at, double seconds, double hz, double gain, double decay, double inharmonic) {
    static const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static const double gains[] = {1.0, 0.6, 0.45, 0.3, 0.2};
    for (int p = 0; p < 5; p++) {
        // inharmonic 0 puts every partial on hz, and 1 uses the listed ratios; at 0.5 the 2.76
        // ratio becomes 1.88.
        double r = 1.0 + (ratios[p] - 1.0) * inharmonic;
        // Higher partials fade faster: partial 4 decays in a third of the given time.
        AddTone(out, at, seconds, hz * r, hz * r, WAVE_SINE, gain * gains[p], 0.002, decay / (1.0 + 0.5 * p), nullptr);
    }
}

void LowPass(Mono* buf, double hz) {
    double a = 1.0 - std::exp(-2.0 * kPi * hz / kSynthRate);
    double y = 0.0;
    for (float& s : *buf) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void HighPass(Mono* buf, double hz) {
    double a = 1.0 - std::exp(-2.0 * kPi * hz / kSynthRate);
    double low = 0.0;
    for (float& s : *buf) {
        low += a * (s - low);
        // Subtracts a low-passed copy, leaving what lies above hz.
        s = static_cast<float>(s - low);
    }
}

void Normalize(Mono* buf, float peak) {
    float m = 0.0f;
    for (float s : *buf) m = std::max(m, std::fabs(s));
    // A silent buffer is left as it is rather than divided by zero.
    if (m <= 0.0f) return;
    float k = peak / m;
    for (float& s : *buf) s *= k;
}

void FadeEdges(Mono* buf, double inSeconds, double outSeconds) {
    int n = static_cast<int>(buf->size());
    int fi = std::min(n, Frames(inSeconds)), fo = std::min(n, Frames(outSeconds));
    for (int i = 0; i < fi; i++) (*buf)[static_cast<size_t>(i)] *= static_cast<float>(i) / fi;
    // Counts from the last sample inwards, so the final sample becomes zero.
    for (int i = 0; i < fo; i++) (*buf)[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / fo;
}

void MakeLoopable(Mono* buf, double crossSeconds) {
    int n = static_cast<int>(buf->size());
    // The overlap is capped at a third of the buffer.
    int c = std::min(n / 3, Frames(crossSeconds));
    if (c <= 0) return;
    // The last c frames fade into the first c; the loop is then n - c long.
    for (int i = 0; i < c; i++) {
        // Head frames blend from the tail's values into their own, so playback wrapping from frame
        // n-c-1 to 0 continues just as frame n-c would have.
        float w = static_cast<float>(i) / c;
        size_t head = static_cast<size_t>(i), tail = static_cast<size_t>(n - c + i);
        (*buf)[head] = (*buf)[head] * w + (*buf)[tail] * (1.0f - w);
    }
    buf->resize(static_cast<size_t>(n - c));
}

Mono Resample(const Mono& in, int fromRate) {
    if (fromRate == kSynthRate || in.empty()) return in;
    // A 22050 Hz input of 1000 samples gives 2000 samples.
    size_t n = static_cast<size_t>(static_cast<double>(in.size()) * kSynthRate / fromRate);
    Mono out(n);
    for (size_t i = 0; i < n; i++) {
        double src = static_cast<double>(i) * fromRate / kSynthRate;
        size_t a = static_cast<size_t>(src);
        double f = src - static_cast<double>(a);
        // Clamped indices repeat the last sample at the end instead of reading past it.
        float x0 = in[std::min(a, in.size() - 1)], x1 = in[std::min(a + 1, in.size() - 1)];
        out[i] = static_cast<float>(x0 + (x1 - x0) * f);
    }
    return out;
}

Mono Clamped(const Mono& m) {
    Mono s(m.size());
    for (size_t i = 0; i < m.size(); i++) s[i] = std::clamp(m[i], -1.0f, 1.0f);
    return s;
}
