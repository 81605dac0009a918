/*
 * Synthesizes a mono sample for any effect name, deterministically, by matching words inside the
 * name. SynthesizeEffect seeds a random source from NameSeed, picks the first matching branch in a
 * long if/else chain, and layers noise bursts, tones and bells into one buffer with small helper
 * recipes. Order in the chain matters because names can match several branches. Every result then
 * gets one shared finish: a minimum length, loop shaping or edge fades, and normalization.
 */
#include "tools/sound_effects.h"

#include <cmath>
#include <cstring>


// 32-bit FNV-1a hash of the name's bytes. An empty name returns the offset basis unchanged.
uint32_t NameSeed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// rfind starting at position 0 can only match at the start, so this is a prefix test.
bool Starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Several short cracks: breaking stone, bone, wood.
void Cracks(Mono* m, SynthRandom* r, int count, double low, double high, double spread) {
    for (int i = 0; i < count; i++) {
        // Each crack starts at a random time in [0, spread), and the next argument varies between
        // 0.3 and 0.8, so no two cracks match.
        double at = spread * r->Uniform();
        AddNoise(m, at, 0.25, low, high, 0.8 - 0.5 * r->Uniform(), 0.001, 0.08 + 0.1 * r->Uniform(), r);
    }
}

void Thunder(Mono* m, SynthRandom* r, double seconds, bool crack) {
    if (crack) AddNoise(m, 0.0, 0.4, 800, 6000, 0.9, 0.002, 0.25, r);
    // Six low rumble layers with start offsets that widen with i. Layer 0 starts at 0.05 s, and
    // layer 5 at up to 0.05 + 0.5 * 5 / 3 ≈ 0.88 s. Each layer's top band edge is drawn between
    // 180 and 240 Hz.
    for (int i = 0; i < 6; i++)
        AddNoise(m, 0.05 + 0.5 * r->Uniform() * i / 3.0, seconds, 20, 180 + 60 * r->Uniform(), 1.0, 0.05,
                 seconds * (0.5 + 0.4 * r->Uniform()), r);
}

void Whoosh(Mono* m, SynthRandom* r, double seconds, double hz) {
    AddNoise(m, 0.0, seconds, hz * 0.3, hz, 0.9, seconds * 0.45, seconds * 0.9, r);
}

void Blip(Mono* m, double f0, double f1, double seconds, Wave w, double gain) {
    AddTone(m, 0.0, seconds, f0, f1, w, gain, 0.002, seconds, nullptr);
}

void Arpeggio(Mono* m, const double* notes, int count, double step, Wave w, double decay) {
    for (int i = 0; i < count; i++)
        AddTone(m, i * step, decay + 0.05, MidiToHz(notes[i]), MidiToHz(notes[i]), w, 0.5, 0.004, decay, nullptr);
}

void Footstep(Mono* m, SynthRandom* r, double at, double weight) {
    // Heavier weights lower both the noise band and the thump. Weight 1 gives a 1600 Hz band top
    // and a 90→50 Hz tone; weight 2.5 gives 880 Hz and 36→20 Hz.
    AddNoise(m, at, 0.15, 40, 400 + 1200 / weight, 0.9, 0.002, 0.08 * weight, r);
    AddTone(m, at, 0.12, 90 / weight, 50 / weight, WAVE_SINE, 0.6, 0.002, 0.1, r);
}

// Continuous textures for looping sounds.
void Hum(Mono* m, double seconds, double hz, Wave w, double wobble, SynthRandom* r) {
    int n = Frames(seconds);
    // resize comes before the loop, so any longer earlier content is cut to this length; shorter
    // content is extended before the hum is added on top.
    m->resize(static_cast<size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; i++) {
        double t = static_cast<double>(i) / kSynthRate;
        // Phase accumulator with a 6 Hz vibrato. At 220 Hz with wobble 0.02, the pitch swings
        // between 215.6 and 224.4 Hz.
        phase += hz * (1.0 + wobble * std::sin(2.0 * kPi * 6.0 * t)) / kSynthRate;
        (*m)[static_cast<size_t>(i)] += 0.5f * WaveAt(w, phase, r);
    }
}

void Bubbles(Mono* m, SynthRandom* r, double seconds, int count) {
    for (int i = 0; i < count; i++) {
        // Each bubble glides up from f to 1.8f, with f between 300 and 1200 Hz, and starts within
        // the first 90% of seconds.
        double f = 300 + 900 * r->Uniform();
        AddTone(m, seconds * r->Uniform() * 0.9, 0.08, f, f * 1.8, WAVE_SINE, 0.5, 0.002, 0.07, r);
    }
}

void Voiceish(Mono* m, SynthRandom* r, double seconds, double f0, double f1, double gain) {
    // A rough creature cry: a buzzy glide with a breathy edge.
    AddTone(m, 0.0, seconds, f0, f1, WAVE_SAW, gain, 0.02, seconds * 1.2, r);
    // An upper layer at just over twice the pitch adds beating against the saw.
    AddTone(m, 0.0, seconds, f0 * 2.01, f1 * 2.01, WAVE_SQUARE, gain * 0.3, 0.02, seconds, r);
    AddNoise(m, 0.0, seconds, 800, 4000, gain * 0.3, 0.02, seconds, r);
    // The filter runs over the whole buffer, including anything drawn into m before this call.
    LowPass(m, 2500);
}

}  // namespace

// The first matching branch wins. For example, a name starting with "thunder" never reaches the
// "thundercloud" branch, and names with "breakmetal" or "breakcrystal" are caught before the
// generic "break" branch.
Mono SynthesizeEffect(const std::string& e, bool loop) {
    // Seeding from the name makes every run produce identical samples for the same name.
    SynthRandom r(NameSeed(e));
    Mono m;
    // Only the rain branch reads this.
    double loopSeconds = 2.0;

    if (Starts(e, "thunder") || Has(e, "castlethunder")) {
        Thunder(&m, &r, 3.0 + r.Uniform() * 1.5, true);
    } else if (Has(e, "thundercloud")) {
        Thunder(&m, &r, 2.5, false);
    } else if (Has(e, "breakmetal") || Has(e, "metal1") || Has(e, "klonk")) {
        AddNoise(&m, 0, 0.1, 1000, 8000, 0.8, 0.001, 0.05, &r);
        AddBell(&m, 0.0, 1.2, 310 + 200 * r.Uniform(), 0.5, 0.9, 1.3);
    } else if (Has(e, "breakcrystal") || Has(e, "crystal5") || Has(e, "breakmarble")) {
        AddBell(&m, 0.0, 1.0, 1800 + 600 * r.Uniform(), 0.35, 0.7, 1.7);
        Cracks(&m, &r, 5, 2000, 9000, 0.2);
    } else if (Has(e, "break") || Has(e, "crumble") || Has(e, "crush") || Has(e, "stoneslide") ||
               Has(e, "S013b") || Has(e, "S021") || Has(e, "S022") || Has(e, "stonescrape")) {
        // Names with "stoneslide" or "scrape" get 14 cracks instead of 7, but only names
        // containing "slide" spread them over 0.8 s. So "stonescrape" packs 14 cracks into 0.25 s.
        Cracks(&m, &r, Has(e, "stoneslide") || Has(e, "scrape") ? 14 : 7, 150, 3500, Has(e, "slide") ? 0.8 : 0.25);
        AddNoise(&m, 0.0, 0.6, 40, 300, 0.7, 0.005, 0.4, &r);
    } else if (Starts(e, "menu browse") || Has(e, "wheeldir") || Has(e, "type")) {
        Blip(&m, 1400, 1400, 0.03, WAVE_SQUARE, 0.3);
    } else if (Starts(e, "menu select") || Has(e, "wheelselect")) {
        Blip(&m, 880, 1320, 0.09, WAVE_TRIANGLE, 0.5);
    } else if (Starts(e, "menu slide")) {
        // A "2" anywhere in the name selects a falling 700→500 Hz glide instead of the rising
        // 900→1200 Hz one.
        Blip(&m, Has(e, "2") ? 700 : 900, Has(e, "2") ? 500 : 1200, 0.06, WAVE_TRIANGLE, 0.4);
    } else if (Has(e, "wheelspin")) {
        for (int i = 0; i < 8; i++) AddTone(&m, i * 0.25, 0.02, 2000, 2000, WAVE_SQUARE, 0.3, 0.001, 0.02, &r);
        // Eight ticks 0.25 s apart span just under 2 s. Padding to exactly 2.0 s keeps the tick
        // spacing even when the sample repeats.
        m.resize(static_cast<size_t>(Frames(2.0)));
    } else if (Starts(e, "ping")) {
        AddTone(&m, 0.0, 0.6, 1760, 1760, WAVE_SINE, 0.7, 0.002, 0.55, &r);
        AddTone(&m, 0.0, 0.3, 3520, 3520, WAVE_SINE, 0.15, 0.002, 0.2, &r);
    } else if (Starts(e, "rain")) {
        AddNoise(&m, 0.0, loopSeconds + 0.5, 400, 7000, 0.4, 0.0, 0.0, &r);
        // Sixty drops are scattered over 2.4 s, inside the 2.5 s bed drawn just above.
        for (int i = 0; i < 60; i++) AddNoise(&m, 2.4 * r.Uniform(), 0.02, 2000, 9000, 0.3, 0.001, 0.015, &r);
    } else if (Has(e, "crickets")) {
        for (int i = 0; i < 12; i++)
            for (int k = 0; k < 3; k++)
                AddTone(&m, i * 0.2 + k * 0.04, 0.025, 4200, 4300, WAVE_SINE, 0.25, 0.003, 0.02, &r);
        AddNoise(&m, 0.0, 2.5, 200, 1500, 0.05, 0.0, 0.0, &r);
    } else if (Has(e, "bubblamb") || Starts(e, "bubble")) {
        Bubbles(&m, &r, loop ? 2.5 : 0.5, loop ? 25 : 6);
    } else if (Has(e, "laser") || Has(e, "Laser") || Has(e, "zap") || Has(e, "im_fry") || Has(e, "sizzle")) {
        if (loop) {
            // A name containing "hum" drops the loop's pitch by an octave, 220 to 110 Hz.
            Hum(&m, 2.5, Has(e, "hum") ? 110 : 220, WAVE_SAW, 0.02, &r);
            AddNoise(&m, 0.0, 2.5, 2000, 8000, 0.15, 0.0, 0.0, &r);
            LowPass(&m, 3000);
        } else if (Has(e, "sizzle") || Has(e, "fry")) {
            AddNoise(&m, 0.0, 0.8, 3000, 10000, 0.6, 0.01, 0.7, &r);
        } else {
            Blip(&m, 2400, 300, 0.35, WAVE_SAW, 0.5);
            LowPass(&m, 5000);
        }
    } else if (Starts(e, "Fire") || Has(e, "FireIgnite")) {
        if (loop) {
            AddNoise(&m, 0.0, 2.5, 100, 2500, 0.5, 0.0, 0.0, &r);
            Cracks(&m, &r, 20, 1500, 7000, 2.3);
        } else {
            Whoosh(&m, &r, 0.7, 3000);
        }
    } else if (Has(e, "steam") || Has(e, "hiss") || Has(e, "toxins")) {
        AddNoise(&m, 0.0, 1.0, 2500, 11000, 0.6, 0.05, 0.9, &r);
    } else if (Has(e, "swoosh") || Has(e, "Swing") || Has(e, "rollthrow") || Starts(e, "throw") || Has(e, "arrow") ||
               Has(e, "mallfade")) {
        // A name that also contains "hell" gets a darker 1500 Hz whoosh. Such names never reach
        // the later "hell" voice branch.
        Whoosh(&m, &r, 0.45, Has(e, "hell") ? 1500 : 3500);
        if (Has(e, "arrow")) AddNoise(&m, 0.4, 0.1, 100, 1200, 0.8, 0.001, 0.06, &r);
    } else if (Starts(e, "explode") || Has(e, "bang") || Has(e, "kamerapang")) {
        AddNoise(&m, 0.0, 1.4, 20, 2500, 1.0, 0.002, 1.1, &r);
        AddTone(&m, 0.0, 0.8, 120, 35, WAVE_SINE, 0.8, 0.002, 0.6, &r);
    } else if (Has(e, "splash")) {
        AddNoise(&m, 0.0, 0.7, 500, 6000, 0.8, 0.005, Has(e, "splashl") ? 0.7 : 0.35, &r);
        Bubbles(&m, &r, 0.6, 8);
    } else if (Has(e, "bell") || Has(e, "ticket") || Has(e, "lampkross")) {
        AddBell(&m, 0.0, 1.6, Has(e, "ticket") ? 1320 : 660, 0.45, 1.4, 1.0);
    } else if (Has(e, "scoreup") || Has(e, "heal") || Has(e, "credup") || Has(e, "unlock") || Has(e, "get")) {
        static const double up[] = {72, 76, 79, 84};
        Arpeggio(&m, up, 4, 0.06, WAVE_TRIANGLE, 0.25);
    } else if (Has(e, "scoredown") || Has(e, "creditsover")) {
        static const double down[] = {79, 75, 72, 67};
        Arpeggio(&m, down, 4, 0.08, WAVE_TRIANGLE, 0.3);
    } else if (Starts(e, "fanfare")) {
        static const double fan[] = {60, 64, 67, 72, 67, 72};
        Arpeggio(&m, fan, 6, 0.12, WAVE_SAW, 0.5);
        LowPass(&m, 3500);
    } else if (Has(e, "katching")) {
        AddNoise(&m, 0.0, 0.08, 1500, 8000, 0.6, 0.001, 0.06, &r);
        AddBell(&m, 0.08, 0.9, 2100, 0.4, 0.8, 1.0);
    } else if (Has(e, "speedup")) {
        Blip(&m, 300, 1500, 0.5, WAVE_SQUARE, 0.3);
    } else if (Has(e, "slowdown")) {
        Blip(&m, 1500, 250, 0.6, WAVE_SQUARE, 0.3);
    } else if (Has(e, "freeze")) {
        for (int i = 0; i < 6; i++) AddBell(&m, i * 0.05, 1.0, 2500 + 300 * i, 0.15, 0.8, 1.5);
    } else if (Has(e, "skull") || Has(e, "coffin") || Has(e, "pumpkin")) {
        AddNoise(&m, 0.0, 0.2, 200, 2500, 0.8, 0.001, 0.1, &r);
        AddTone(&m, 0.0, 0.3, 180, 120, WAVE_TRIANGLE, 0.5, 0.001, 0.25, &r);
        if (Has(e, "coffin")) AddTone(&m, 0.15, 0.6, 300, 420, WAVE_SAW, 0.15, 0.1, 0.5, &r);
    } else if (Starts(e, "food") || Has(e, "eaten") || Has(e, "vampbite")) {
        for (int i = 0; i < 3; i++) AddNoise(&m, i * 0.12, 0.1, 300, 3000, 0.7, 0.002, 0.06, &r);
    } else if (Has(e, "vampsuck") || Has(e, "kissloop")) {
        for (int i = 0; i < 4; i++) AddNoise(&m, i * 0.6, 0.5, 300, 2000, 0.5, 0.15, 0.45, &r);
        // Four sucks 0.6 s apart make a 2.4 s cycle, padded to that length.
        m.resize(static_cast<size_t>(Frames(2.4)));
    } else if (Starts(e, "kiss")) {
        AddNoise(&m, 0.0, 0.12, 1000, 6000, 0.7, 0.001, 0.05, &r);
    } else if (Starts(e, "walker") || Starts(e, "im_step") || Starts(e, "dino") || Starts(e, "im_land") ||
               Starts(e, "mumie") || Starts(e, "skelett")) {
        // "dino" names weigh 2.5 and other "im_" names 1.5; the rest weigh 1.
        double weight = Starts(e, "dino") ? 2.5 : Starts(e, "im_") ? 1.5 : 1.0;
        int steps = loop ? 4 : 1;
        for (int i = 0; i < steps; i++) Footstep(&m, &r, i * 0.5, weight);
        if (Starts(e, "skelett")) AddNoise(&m, 0.0, 0.2, 2500, 9000, 0.4, 0.001, 0.08, &r);
        // Four steps 0.5 s apart fill exactly 2.0 s, so the loop keeps an even stride.
        if (loop) m.resize(static_cast<size_t>(Frames(2.0)));
    } else if (Has(e, "Roll") || Has(e, "rullar") || Has(e, "roller") || Has(e, "driller") || Has(e, "saw")) {
        Hum(&m, 2.5, Has(e, "drill") || Has(e, "saw") ? 180 : 55, Has(e, "saw") ? WAVE_SAW : WAVE_TRIANGLE, 0.05, &r);
        AddNoise(&m, 0.0, 2.5, 60, Has(e, "drill") || Has(e, "saw") ? 5000 : 700, 0.5, 0.0, 0.0, &r);
        // Looping versions skip this fade and rely on the shared loop shaping at the end.
        if (!loop) FadeEdges(&m, 0.02, 1.0);
    } else if (Has(e, "fan") || Has(e, "whirr") || Has(e, "drone") || Has(e, "ambience") || Has(e, "porter")) {
        Hum(&m, 2.5, Has(e, "drone") ? 90 : 60, WAVE_SAW, 0.01, &r);
        AddNoise(&m, 0.0, 2.5, 80, 1200, 0.3, 0.0, 0.0, &r);
        LowPass(&m, 1500);
    } else if (Has(e, "transporter") || Has(e, "morph") || Has(e, "expand") || Has(e, "sun2")) {
        Blip(&m, 200, 1600, 0.9, WAVE_SINE, 0.4);
        AddTone(&m, 0.0, 0.9, 203, 1650, WAVE_TRIANGLE, 0.2, 0.01, 0.9, &r);
    } else if (Has(e, "im_open") || Has(e, "im_close") || Has(e, "gates2")) {
        AddNoise(&m, 0.0, 0.6, 100, 1500, 0.6, 0.05, 0.5, &r);
        AddTone(&m, 0.0, 0.6, Has(e, "close") ? 500 : 250, Has(e, "close") ? 250 : 500, WAVE_SAW, 0.15, 0.05, 0.5, &r);
    } else if (Starts(e, "bat") || Has(e, "devils")) {
        for (int i = 0; i < 8; i++) AddNoise(&m, i * 0.12, 0.08, 300, 2500, 0.6, 0.01, 0.06, &r);
        // Eight flaps 0.12 s apart give a 0.96 s loop period.
        if (loop) m.resize(static_cast<size_t>(Frames(0.96)));
    } else if (Has(e, "MouseSqueak") || Has(e, "ballong")) {
        Blip(&m, 2200, 2900, 0.15, WAVE_SINE, 0.5);
    } else if (Has(e, "pop")) {
        AddNoise(&m, 0.0, 0.05, 500, 6000, 0.9, 0.0005, 0.03, &r);
    } else if (Has(e, "moln")) {
        Whoosh(&m, &r, 0.6, 1200);
    } else if (Has(e, "angel") || Has(e, "Heavenintro") || Starts(e, "strings") || Has(e, "gloria")) {
        static const double chord[] = {60, 64, 67, 71, 72};
        // "angel" names stagger the chord notes by 0.05 s with a sharp start; the others start all
        // notes together with a slow 0.2 s onset.
        for (int i = 0; i < 5; i++)
            AddTone(&m, Has(e, "angel") ? i * 0.05 : 0.0, 1.5, MidiToHz(chord[i]), MidiToHz(chord[i]), WAVE_TRIANGLE,
                    0.25, Has(e, "angel") ? 0.005 : 0.2, 1.4, &r);
    } else if (Has(e, "whistle")) {
        for (int i = 0; i < 10; i++) AddTone(&m, i * 0.05, 0.05, 2900, 3100, WAVE_SINE, 0.5, 0.005, 0.0, &r);
    } else if (Has(e, "cheer")) {
        AddNoise(&m, 0.0, 2.0, 300, 3500, 0.7, 0.3, 1.8, &r);
    } else if (Has(e, "tackle") || Has(e, "kick") || Has(e, "catch") || Has(e, "grab") || Has(e, "clap")) {
        AddNoise(&m, 0.0, 0.15, 80, Has(e, "clap") ? 6000 : 1500, 0.9, 0.001, 0.08, &r);
        AddTone(&m, 0.0, 0.15, 110, 60, WAVE_SINE, 0.6, 0.001, 0.1, &r);
    } else if (Has(e, "pac")) {
        for (int i = 0; i < 2; i++) AddTone(&m, i * 0.12, 0.11, 300, 600, WAVE_SQUARE, 0.3, 0.002, 0.1, &r);
    } else if (e.size() == 6 && (e[0] == 'c' || e[0] == 'd' || e[0] == 'e' || e[0] == 'g')) {
        // The five-note Mall tune: d1 e2 c3 c4 g5.
        double note = e[0] == 'd' ? 74 : e[0] == 'e' ? 76 : e[0] == 'g' ? 67 : (e[1] == '3' ? 72 : 60);
        AddTone(&m, 0.0, 1.0, MidiToHz(note), MidiToHz(note), WAVE_TRIANGLE, 0.6, 0.02, 0.9, &r);
    } else if (Has(e, "inhale") || Has(e, "exhale")) {
        AddNoise(&m, 0.0, 0.9, 300, 2500, 0.4, Has(e, "inhale") ? 0.6 : 0.05, 0.85, &r);
    } else if (Has(e, "bedrock") || Has(e, "hell") || Has(e, "psycho") || Has(e, "snort") || Has(e, "Minotaur")) {
        Voiceish(&m, &r, 0.8, 120 + 40 * r.Uniform(), 70, 0.6);
        // This loop is shaped here with 0.2 and shaped again by the shared 0.15 step below.
        if (loop) MakeLoopable(&m, 0.2);
    } else if (Starts(e, "goat")) {
        Voiceish(&m, &r, 0.6, 420, 380, 0.5);
    } else if (Has(e, "fall")) {
        Blip(&m, 1500, 400, 1.0, WAVE_SINE, 0.4);
    } else if (Has(e, "error")) {
        AddTone(&m, 0.0, 0.12, 160, 160, WAVE_SQUARE, 0.4, 0.002, 0.0, &r);
        AddTone(&m, 0.16, 0.12, 120, 120, WAVE_SQUARE, 0.4, 0.002, 0.0, &r);
    } else if (Starts(e, "pause") || Starts(e, "exit") || Starts(e, "lampa") || Has(e, "ritsch")) {
        // "on" anywhere in the name, or "ritsch", picks the rising glide.
        bool up = Has(e, "on") || Has(e, "ritsch");
        Blip(&m, up ? 600 : 900, up ? 900 : 600, 0.12, WAVE_TRIANGLE, 0.4);
    } else if (Starts(e, "crylfry") || Starts(e, "skullsnew") || Starts(e, "skullnew")) {
        Voiceish(&m, &r, 0.5, 700 + 400 * r.Uniform(), 400 + 300 * r.Uniform(), 0.5);
    } else if (Has(e, "abandoned")) {
        Blip(&m, 440, 220, 1.2, WAVE_TRIANGLE, 0.4);
    } else {
        // Any other name: a short thud with a tone, so nothing is silent.
        AddNoise(&m, 0.0, 0.3, 100, 2000, 0.6, 0.002, 0.2, &r);
        AddTone(&m, 0.0, 0.3, 300 + 300 * r.Uniform(), 200, WAVE_TRIANGLE, 0.3, 0.002, 0.25, &r);
    }

    // Guarantees at least 0.2 s of samples, so the finishing steps always have frames to work on.
    if (m.empty()) m.resize(static_cast<size_t>(Frames(0.2)));
    if (loop) {
        // Loops shorter than 0.5 s are padded with silence first. For example, a 0.03 s blip
        // becomes a 0.5 s loop with one click.
        if (m.size() < static_cast<size_t>(Frames(0.5))) m.resize(static_cast<size_t>(Frames(0.5)));
        MakeLoopable(&m, 0.15);
    } else {
        FadeEdges(&m, 0.002, 0.01);
    }
    // Every effect ends at the same 0.8 level, whichever recipe made it.
    Normalize(&m, 0.8f);
    return m;
}
