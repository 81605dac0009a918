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

// The line an entry speaks; false when the entry is not a spoken line.
bool SpokenLineFor(const std::string& entry, SpokenLine* line);
// Starts the synthesiser once; false when it is not available.
bool StartVoices();
// Speaks the line into a buffer at 44100 Hz. Only one thread may speak at a
// time. False when the synthesiser failed.
bool SpeakLine(const SpokenLine& line, Mono* out);
