// The per-step update of one platform.
#pragma once

#include <cstdint>

struct PlatformRecord;

// Updates one platform for the step (traps, hit box, hero contact, landing);
// true when the hero stands on it.
bool UpdatePlatform(PlatformRecord* p, uint8_t wasStanding, double viewDepth, double dt);
