// Sentries: the hovering robots of the Mall's floors and of Chaos runs, and
// their placement.
#pragma once

#include <cstdint>

#include "framework/positional_sound.h"

struct SentryRecord {
    double x;           // centre x
    double depth;       // -1000 once burst
    double speedX;      // signed patrol speed
    double frameTimer;  // counts down from 2.0
    uint8_t hover;
    int32_t frame;
    uint8_t announced;
    LoopSoundLink loop;  // the hum, following the sentry's own depth
};
constexpr int kSentryTableSize = 200;
extern SentryRecord SentryTable[kSentryTableSize];
extern int32_t SentryCount;

// Clears the table.
void ClearSentries();
// The Mall's sentries on the floors without goods (floorsWithGoods: one
// flag per floor 0..199).
void PlaceMallSentries(const int32_t* floorsWithGoods);
// Chaos: sentries scattered over the whole fall.
void ScatterChaosSentries();
// One step of the sentries: with move, their patrol, warning, strikes,
// contact with the hero, bursting and hum; with addBoxes, their boxes.
void UpdateSentries(int32_t move, int32_t addBoxes, double dt);
// The bob of a hovering sentry, added to its screen y (0 for the others).
double SentryHoverOffset(const SentryRecord& s, int index);
