// Spoken lines of the data builder, made with espeak-ng.
#pragma once

#include <string>

#include "tools/synth.h"

struct SpokenLine {
    const char* text;
    const char* voice;  // espeak-ng voice name with variant
    int pitch;          // 0..100
    int rate;           // words per minute
};

// The option that runs the builder as the helper which speaks one line:
//   dropvale_databuild --speak-line <voice> <pitch> <rate> <text>
constexpr const char* kSpeakOption = "--speak-line";

// The line an entry speaks; false when the entry is not a spoken line.
bool SpokenLineFor(const std::string& entry, SpokenLine* line);
enum SpeakResult { SPEAK_DONE, SPEAK_UNAVAILABLE, SPEAK_FAILED };
// Speaks the line into a buffer at 44100 Hz, in a helper process of its own,
// so that the result depends on nothing but the line. Safe to call from
// several threads. SPEAK_UNAVAILABLE when espeak-ng is not installed.
SpeakResult SpeakLine(const SpokenLine& line, Mono* out);

constexpr int kNoSynthesiser = 3;
// The helper process's work: writes the sample rate and the samples to
// standard output. Returns the exit code (kNoSynthesiser: no espeak-ng).
int SpeakLineProcess(const char* voice, int pitch, int rate, const char* text);
