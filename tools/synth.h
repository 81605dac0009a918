// Small sound-synthesis toolkit of the data builder: oscillators, noise,
// envelopes and filters on mono float buffers at 44100 Hz.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kSynthRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

// Deterministic noise and random numbers.
struct SynthRandom {
    uint32_t state;
    explicit SynthRandom(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Uniform() { return static_cast<float>(Next() & 0xffffff) / 16777216.0f; }  // 0..1
    float Signed() { return Uniform() * 2.0f - 1.0f; }                             // -1..1
};

enum Wave { WAVE_SINE, WAVE_TRIANGLE, WAVE_SAW, WAVE_SQUARE, WAVE_NOISE };

// One oscillator sample at a phase in cycles (0..1).
float WaveAt(Wave wave, double phase, SynthRandom* rng);

int Frames(double seconds);
double MidiToHz(double note);

// Adds a tone gliding from f0 to f1 Hz with an attack and exponential decay
// (decay = seconds to fall to about 1/1000), starting at `at` seconds.
void AddTone(Mono* out, double at, double seconds, double f0, double f1, Wave wave, double gain, double attack,
             double decay, SynthRandom* rng);
// Adds noise through a one-pole band (low and high cut-offs in Hz), with the
// same envelope shape.
void AddNoise(Mono* out, double at, double seconds, double lowHz, double highHz, double gain, double attack,
              double decay, SynthRandom* rng);
// Adds a struck bell or metal: inharmonic partials over a base frequency.
void AddBell(Mono* out, double at, double seconds, double hz, double gain, double decay, double inharmonic);

void LowPass(Mono* buf, double hz);
void HighPass(Mono* buf, double hz);
// Scales so that the loudest sample has the given peak.
void Normalize(Mono* buf, float peak);
// Short fades at both ends, so that nothing clicks.
void FadeEdges(Mono* buf, double inSeconds, double outSeconds);
// Makes the buffer loop seamlessly: its tail is cross-faded into its head.
void MakeLoopable(Mono* buf, double crossSeconds);
// Resamples linearly by a rate ratio (from -> 44100).
Mono Resample(const Mono& in, int fromRate);
// The sound cut to -1..1.
Mono Clamped(const Mono& m);
