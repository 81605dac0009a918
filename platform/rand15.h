// The game's one random source: a seedable 15-bit generator with the
// interface and range of the C runtime's rand() (0..32767).
#pragma once

#include <cstdint>

void SeedRand15(uint32_t seed);
int Rand15();
uint32_t Rand15State();  // for tests that compare runs
