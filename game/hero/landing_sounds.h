// The sound of a platform when the hero lands or steps on it, or a creature
// lands on it: chosen by what the platform is made of.
#pragma once

#include <cstdint>

struct PlatformRecord;

extern int32_t LastTarSound;      // the tar step sample played last, 0 after a tar landing
extern uint8_t VoidLoopPlaying;   // set by the Void while sample 66 loops
extern uint8_t QuarterBonusGiven; // the one bonus of a quarter of the score was given this run

// step: a hero step rather than a landing; quiet: half volume; atPlatform:
// placed at the platform's creature rather than centred on the hero. Returns
// the channel, 0 when nothing played.
uint32_t PlayLandingSound(PlatformRecord* p, bool step, bool quiet, bool atPlatform);
// Run state back to its start (a new stage).
void ResetLandingSounds();
