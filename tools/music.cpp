/*
 * Composes the music streams from seeded patterns rather than recordings. Each stream is a
 * TuneStyle (tempo, key, scale, chord cycle, voices, gains, drum level); Compose lays its pad,
 * bass, bells, lead and drums down bar by bar through a Renderer, which mixes notes into an
 * interleaved stereo buffer, and then scales the peak. ComposeStream picks the style by entry
 * name. One entry joins seven stage sections, sized from MusicSectionStarts and faded at both
 * ends. The others come from Streams, sized as whole loop bars with wrap-around when looping, or
 * as a fixed number of seconds with fades.
 */
#include "tools/music.h"

#include <algorithm>
#include <cmath>

#include "framework/sound_tables.h"
#include "tools/synth.h"

namespace {

// Semitone offsets from the root for scale degrees 0–6; DegreeToNote indexes these by the degree
// taken mod 7.
const int Minor[7] = {0, 2, 3, 5, 7, 8, 10};
const int Major[7] = {0, 2, 4, 5, 7, 9, 11};
const int Dorian[7] = {0, 2, 3, 5, 7, 9, 10};
const int Phrygian[7] = {0, 1, 3, 5, 7, 8, 10};
const int HarmonicMinor[7] = {0, 2, 3, 5, 7, 8, 11};
const int Mixolydian[7] = {0, 2, 4, 5, 7, 9, 10};

struct TuneStyle {
    double bpm;
    int root;  // MIDI note of the key
    const int* scale;
    // Compose reads this as progression[bar % 4].
    int progression[4];  // scale degrees, one chord per bar
    Wave lead, pad, bass;
    double leadGain, padGain, bassGain, drumGain;
    // Compose tests this as > 0 for any drums, >= 2 for the off-beat hiss and extra hats, and >= 3
    // for a kick on every beat.
    int drums;           // 0 none, 1 light, 2 driving, 3 heavy
    bool bells;
    double leadDensity;  // chance of a lead note on each eighth
    double padCutoff;    // Hz
    bool swing;
    // Most styles use 4; the alps stream uses 3, which also changes the eighths per bar and the
    // bass pattern length.
    int beatsPerBar;
};

// Renders notes into a stereo buffer; with wrap set, what runs past the end
// continues at the start, so that the buffer loops without a seam.
struct Renderer {
    // Holds frames * 2 floats, left then right for each frame; Compose sizes it before rendering.
    std::vector<float>* out;
    int64_t frames;
    bool wrap;
    SynthRandom rng{1};

    // Adds to the buffer rather than overwriting, so overlapping notes mix. With wrap, frame i
    // past the end lands at i % frames: with 1000 frames, 1005 lands on frame 5.
    void Put(int64_t i, float l, float r) {
        if (i >= frames) {
            if (!wrap) return;
            i %= frames;
        }
        (*out)[static_cast<size_t>(i * 2)] += l;
        (*out)[static_cast<size_t>(i * 2 + 1)] += r;
    }

    // A one-pole low-pass at cutoff Hz (0 leaves it unfiltered, a = 1), a linear attack, and an
    // exponential decay that reaches about e^-6.9, roughly 0.001, after decay seconds (0 holds the
    // level). Pan 0.5 gives left 0.5·gain and right full gain.
    void Note(int64_t start, double seconds, double hz, Wave w, double gain, double attack, double decay, double pan,
              double cutoff) {
        int64_t n = static_cast<int64_t>(seconds * kSynthRate);
        double phase = 0.0, lp = 0.0;
        double a = cutoff > 0 ? 1.0 - std::exp(-2.0 * kPi * cutoff / kSynthRate) : 1.0;
        double gl = gain * (1.0 - std::max(0.0, pan)), gr = gain * (1.0 + std::min(0.0, pan));
        double decayRate = decay > 0 ? std::exp(-6.9 / (decay * kSynthRate)) : 1.0;
        double env = 1.0;
        int64_t attackFrames = std::max<int64_t>(1, static_cast<int64_t>(attack * kSynthRate));
        // The last frames, at most 400 and at most half the note, ramp linearly to zero so the
        // note ends without a click.
        int64_t releaseFrames = std::min<int64_t>(n / 2, 400);
        for (int64_t i = 0; i < n; i++) {
            phase += hz / kSynthRate;
            double v = WaveAt(w, phase, &rng);
            lp += a * (v - lp);
            double e = env * (i < attackFrames ? static_cast<double>(i) / attackFrames : 1.0);
            if (n - i < releaseFrames) e *= static_cast<double>(n - i) / releaseFrames;
            env *= decayRate;
            Put(start + i, static_cast<float>(lp * e * gl), static_cast<float>(lp * e * gr));
        }
    }

    // A quarter-second sine whose pitch falls from 140 Hz toward 50 Hz while the level decays as
    // exp(-14t).
    void Kick(int64_t at, double gain) {
        double phase = 0.0;
        int64_t n = kSynthRate / 4;
        for (int64_t i = 0; i < n; i++) {
            double t = static_cast<double>(i) / kSynthRate;
            phase += (50.0 + 90.0 * std::exp(-t * 30.0)) / kSynthRate;
            float v = static_cast<float>(gain * std::exp(-t * 14.0) * std::sin(2.0 * kPi * phase));
            Put(at + i, v, v);
        }
    }

    // White noise minus its own low-passed copy, which keeps the part above high Hz. It decays to
    // about 0.001 at decay seconds.
    void Hiss(int64_t at, double seconds, double gain, double decay, double high) {
        int64_t n = static_cast<int64_t>(seconds * kSynthRate);
        double low = 0.0, a = 1.0 - std::exp(-2.0 * kPi * high / kSynthRate);
        for (int64_t i = 0; i < n; i++) {
            double t = static_cast<double>(i) / kSynthRate;
            double x = rng.Signed();
            low += a * (x - low);
            float v = static_cast<float>(gain * std::exp(-t * 6.9 / decay) * (x - low));
            Put(at + i, v, v);
        }
    }
};

// Wraps negative degrees into the octave below. Degree -2 gives d = 5 and o = octave - 1; degree 9
// gives d = 2 and o = octave + 1. The result is a MIDI note number.
double DegreeToNote(const TuneStyle& s, int degree, int octave) {
    int d = ((degree % 7) + 7) % 7;
    int o = octave + (degree - d) / 7;
    return s.root + s.scale[d] + 12 * o;
}

// Frames are 0-based. The buffer is cleared first, so the result depends only on the style, the
// seed and the length.
void Compose(const TuneStyle& s, uint32_t seed, std::vector<float>* out, int64_t frames, bool wrap) {
    out->assign(static_cast<size_t>(frames * 2), 0.0f);
    Renderer r{out, frames, wrap, SynthRandom(seed)};
    SynthRandom choice(seed ^ 0x5bd1e995u);
    double beat = 60.0 / s.bpm;
    int64_t beatFrames = static_cast<int64_t>(beat * kSynthRate);
    int64_t barFrames = beatFrames * s.beatsPerBar;
    // Rounds up, so a final partial bar is still rendered; past the end it is dropped, or with
    // wrap it folds onto the start.
    int64_t bars = (frames + barFrames - 1) / barFrames;
    // Kept across bars, so the lead's walk continues from bar to bar instead of restarting.
    int leadDegree = 4;
    // A phrase of four bars repeats with variation, so the tune has a shape.
    for (int64_t bar = 0; bar < bars; bar++) {
        int64_t barStart = bar * barFrames;
        // In each sixteen-bar cycle, only bar 15 raises its chord a degree. With progression {0,
        // 5, 3, 4}, bar 15 plays degree 5 instead of 4.
        int chord = s.progression[bar % 4] + (bar % 16 >= 12 && bar % 4 == 3 ? 1 : 0);
        // Pad: the chord's three notes, held for the bar.
        for (int k = 0; k < 3; k++) {
            double hz = MidiToHz(DegreeToNote(s, chord + 2 * k, 0));
            // Two copies detuned by ±0.3% and panned to opposite sides widen the pad. A decay of 0
            // holds them for the whole bar.
            r.Note(barStart, beat * s.beatsPerBar, hz * 1.003, s.pad, s.padGain, beat * 0.8, 0.0, -0.5, s.padCutoff);
            r.Note(barStart, beat * s.beatsPerBar, hz * 0.997, s.pad, s.padGain, beat * 0.8, 0.0, 0.5, s.padCutoff);
        }
        // Bass: the root on each beat (a walking line with swing).
        for (int b = 0; b < s.beatsPerBar; b++) {
            // With swing, the degrees over four beats are chord, +2, +4 and +1, since (b * 2) % 5
            // gives 0, 2, 4, 1. Without swing, the fifth (chord + 4) falls on the third beat.
            int degree = s.swing ? chord + (b * 2) % 5 : (b == 2 ? chord + 4 : chord);
            r.Note(barStart + b * beatFrames, beat * 0.9, MidiToHz(DegreeToNote(s, degree, -2)), s.bass, s.bassGain,
                   0.005, beat * 1.5, 0.0, 900);
        }
        if (s.bells && bar % 2 == 0)
            r.Note(barStart, 2.5, MidiToHz(DegreeToNote(s, chord, 1)), WAVE_SINE, s.leadGain * 0.8, 0.002, 2.0, 0.3,
                   0);
        // Lead: a random walk on the scale, on eighths, favouring chord tones.
        SynthRandom phrase(seed + static_cast<uint32_t>(bar % 8) * 7919u);
        for (int eighth = 0; eighth < s.beatsPerBar * 2; eighth++) {
            SynthRandom& src = bar % 16 < 8 ? phrase : choice;
            if (src.Uniform() > s.leadDensity) continue;
            int step = static_cast<int>(src.Next() % 5) - 2;
            leadDegree = std::clamp(leadDegree + step, 0, 11);
            int64_t at = barStart + eighth * beatFrames / 2;
            // Delays each odd eighth by a sixth of a beat.
            if (s.swing && eighth % 2 == 1) at += beatFrames / 6;
            // About 30% of lead notes last a beat and the rest half a beat; each decays over 1.5
            // times its length.
            double len = beat * (src.Uniform() < 0.3 ? 1.0 : 0.5);
            r.Note(at, len, MidiToHz(DegreeToNote(s, chord + leadDegree, 1)), s.lead, s.leadGain, 0.01, len * 1.5,
                   0.2, 3500);
        }
        // Drums.
        if (s.drums > 0) {
            for (int b = 0; b < s.beatsPerBar; b++) {
                int64_t at = barStart + b * beatFrames;
                // Kicks fall on even beats, or on every beat at level 3. The hiss at 6 kHz sits on
                // odd beats, and a short 12 kHz tick sits on every off-beat eighth.
                if (b % 2 == 0 || s.drums >= 3) r.Kick(at, s.drumGain);
                if (b % 2 == 1 && s.drums >= 2) r.Hiss(at, 0.2, s.drumGain * 0.6, 0.15, 6000);
                r.Hiss(at + beatFrames / 2, 0.05, s.drumGain * 0.25, 0.04, 12000);
                if (s.drums >= 2) r.Hiss(at, 0.05, s.drumGain * 0.2, 0.03, 12000);
            }
        }
    }
    // Scales the loudest sample to 0.8. An all-silent buffer is left as it is, which avoids
    // dividing by zero.
    float peak = 0.0f;
    for (float v : *out) peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : *out) v *= 0.8f / peak;
}

// The seven stage tunes, in stage order: the Belfry, the Crypt, Bedrock,
// Mantle, the Core, the Gates, Hell.
const TuneStyle StageStyles[7] = {
    {100, 62, Dorian, {0, 5, 3, 4}, WAVE_TRIANGLE, WAVE_SAW, WAVE_TRIANGLE, 0.25, 0.06, 0.35, 0.5, 1, true, 0.45, 1400,
     false, 4},
    {76, 57, HarmonicMinor, {0, 3, 4, 0}, WAVE_SINE, WAVE_SAW, WAVE_SINE, 0.3, 0.08, 0.4, 0.0, 0, false, 0.3, 700,
     false, 4},
    {112, 52, Phrygian, {0, 1, 0, 6}, WAVE_SQUARE, WAVE_SQUARE, WAVE_SQUARE, 0.12, 0.04, 0.3, 0.7, 3, false, 0.4, 900,
     false, 4},
    {96, 60, Minor, {0, 5, 6, 4}, WAVE_TRIANGLE, WAVE_TRIANGLE, WAVE_SAW, 0.25, 0.08, 0.25, 0.45, 1, false, 0.75, 1800,
     false, 4},
    {140, 54, Minor, {0, 0, 5, 6}, WAVE_SAW, WAVE_SAW, WAVE_SQUARE, 0.12, 0.05, 0.3, 0.7, 2, false, 0.55, 2500, false,
     4},
    {88, 55, Mixolydian, {0, 6, 3, 0}, WAVE_TRIANGLE, WAVE_SAW, WAVE_TRIANGLE, 0.25, 0.07, 0.3, 0.35, 1, true, 0.35,
     1200, false, 4},
    {164, 59, Phrygian, {0, 1, 6, 4}, WAVE_SQUARE, WAVE_SAW, WAVE_SAW, 0.12, 0.05, 0.35, 0.8, 3, false, 0.6, 3000,
     false, 4},
};

struct NamedStream {
    const char* entry;
    TuneStyle style;
    // Only one length field is used per call: loopBars when looping, seconds otherwise.
    double seconds;  // length of a stream that plays once (loops take whole bars)
    int loopBars;
};

const NamedStream Streams[] = {
    {"titel.ogg", {104, 62, Minor, {0, 5, 2, 6}, WAVE_TRIANGLE, WAVE_SAW, WAVE_TRIANGLE, 0.25, 0.06, 0.3, 0.45, 1, true,
                   0.5, 1500, false, 4}, 0, 16},
    {"gameover.ogg", {66, 57, Minor, {0, 5, 3, 4}, WAVE_SINE, WAVE_SAW, WAVE_SINE, 0.3, 0.08, 0.3, 0.0, 0, true, 0.35,
                      800, false, 4}, 9.0, 0},
    {"jazz.ogg", {124, 60, Dorian, {1, 4, 0, 5}, WAVE_TRIANGLE, WAVE_TRIANGLE, WAVE_TRIANGLE, 0.25, 0.06, 0.35, 0.3, 1,
                  false, 0.55, 2000, true, 4}, 0, 16},
    {"hsentry.ogg", {118, 65, Major, {0, 3, 4, 0}, WAVE_TRIANGLE, WAVE_SAW, WAVE_TRIANGLE, 0.25, 0.06, 0.3, 0.4, 1,
                     false, 0.6, 1800, false, 4}, 20.0, 0},
    {"hsview.ogg", {92, 67, Major, {0, 5, 3, 4}, WAVE_SINE, WAVE_TRIANGLE, WAVE_TRIANGLE, 0.3, 0.08, 0.3, 0.25, 1,
                    false, 0.4, 1500, false, 4}, 0, 16},
    {"alps.ogg", {126, 67, Major, {0, 4, 0, 3}, WAVE_TRIANGLE, WAVE_TRIANGLE, WAVE_SQUARE, 0.3, 0.05, 0.2, 0.3, 1,
                  false, 0.6, 2000, false, 3}, 0, 16},
    {"intro.ogg", {72, 50, HarmonicMinor, {0, 5, 4, 0}, WAVE_SAW, WAVE_SAW, WAVE_SINE, 0.15, 0.08, 0.35, 0.4, 1, true,
                   0.3, 1000, false, 4}, 40.0, 0},
    {"mall.ogg", {100, 65, Major, {0, 5, 1, 4}, WAVE_SINE, WAVE_TRIANGLE, WAVE_SINE, 0.3, 0.07, 0.35, 0.25, 1, false,
                  0.45, 2500, true, 4}, 0, 16},
    {"american.ogg", {120, 58, Major, {0, 3, 4, 0}, WAVE_SQUARE, WAVE_SQUARE, WAVE_TRIANGLE, 0.1, 0.03, 0.35, 0.55, 2,
                      false, 0.6, 2200, false, 4}, 0, 16},
    {"void.ogg", {60, 49, Phrygian, {0, 1, 5, 1}, WAVE_SINE, WAVE_TRIANGLE, WAVE_SINE, 0.2, 0.1, 0.2, 0.0, 0, true,
                  0.15, 600, false, 4}, 0, 8},
    {"heaven.ogg", {84, 64, Major, {0, 3, 5, 4}, WAVE_TRIANGLE, WAVE_SINE, WAVE_SINE, 0.3, 0.1, 0.2, 0.0, 0, true,
                    0.7, 3000, false, 4}, 0, 8},
    {"teaser4.ogg", {96, 52, HarmonicMinor, {0, 4, 5, 4}, WAVE_SAW, WAVE_SAW, WAVE_SQUARE, 0.12, 0.07, 0.35, 0.6, 3,
                     true, 0.5, 1500, false, 4}, 16.0, 0},
};

// Linear ramps over the first inFrames and the last outFrames, each clipped to the buffer length.
// The very last frame is multiplied by 0.
void FadeFrames(std::vector<float>* buf, int64_t inFrames, int64_t outFrames) {
    int64_t n = static_cast<int64_t>(buf->size() / 2);
    for (int64_t i = 0; i < std::min(n, inFrames); i++)
        for (int c = 0; c < 2; c++) (*buf)[static_cast<size_t>(i * 2 + c)] *= static_cast<float>(i) / inFrames;
    for (int64_t i = 0; i < std::min(n, outFrames); i++)
        for (int c = 0; c < 2; c++)
            (*buf)[static_cast<size_t>((n - 1 - i) * 2 + c)] *= static_cast<float>(i) / outFrames;
}

}  // namespace

std::vector<float> ComposeStream(const std::string& entry, bool loop) {
    std::vector<float> all;
    if (entry == "rspelmusikvt1.ogg") {
        // The differences in MusicSectionStarts are divided by 4 to give frames, so the total
        // divided by 2 gives the float count at two floats per frame.
        all.reserve(static_cast<size_t>(MusicSectionStarts[7] / 2));
        for (int n = 0; n < 7; n++) {
            int64_t frames = (MusicSectionStarts[n + 1] - MusicSectionStarts[n]) / 4;
            std::vector<float> section;
            // Seeds 1000 to 1006 give each stage its own tune. The sections do not wrap, since
            // they are concatenated and faded rather than looped.
            Compose(StageStyles[n], 1000u + static_cast<uint32_t>(n), &section, frames, false);
            FadeFrames(&section, 900, 2200);
            all.insert(all.end(), section.begin(), section.end());
        }
        return all;
    }
    for (const NamedStream& s : Streams) {
        if (entry != s.entry) continue;
        double beat = 60.0 / s.style.bpm;
        int64_t beatFrames = static_cast<int64_t>(beat * kSynthRate);
        int64_t frames = loop ? beatFrames * s.style.beatsPerBar * s.loopBars
                              : static_cast<int64_t>(s.seconds * kSynthRate);
        // The seed comes from the name: for "jazz.ogg", 8 · 31 + 'j' (106) = 354.
        Compose(s.style, static_cast<uint32_t>(entry.size()) * 31u + static_cast<uint32_t>(entry[0]), &all, frames,
                loop);
        // Only one-shot streams are faded. A loop keeps its ends untouched so that its wrapped
        // tail joins the start without a gap.
        if (!loop) FadeFrames(&all, 400, kSynthRate * 2);
        return all;
    }
    // An unknown name returns the empty buffer.
    return all;
}
