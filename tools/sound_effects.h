// Sound effects of the data builder, each made to suit its name.
#pragma once

#include <string>

#include "tools/synth.h"

uint32_t NameSeed(const std::string& name);
// Makes the effect for an archive entry name; looping effects loop cleanly.
Mono SynthesizeEffect(const std::string& entry, bool loop);
