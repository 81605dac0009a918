// Creatures that leave their platforms, fly across the view to another
// plain platform and land there as vampires again.
#pragma once

#include <cstdint>

#include "framework/positional_sound.h"

struct PlatformRecord;

constexpr int kRoamingCreatureCount = 20;
struct RoamingCreature {
    uint8_t active;
    uint8_t released;  // flying (drawn); 0 while it still waits on its platform
    double x;          // centre x on the canvas
    double y;          // screen y
    double speedX;
    double speedY;     // negative is up
    double bumpTimer;  // 20 after a blocked vertical move
    int32_t frame;     // 0..2
    int32_t variant;   // its look (4: the warning look), handed on to the platform it lands on
    int32_t frameCountdown;
    int32_t framePeriod;
    PlatformRecord* target;
    PlatformRecord* source;
    LoopSoundLink loop;
    double loopDepth;  // the depth the wing loop follows
};
extern RoamingCreature RoamingCreatures[kRoamingCreatureCount];

// The plain platforms a creature may fly to, gathered every step.
constexpr int kHopTargetCapacity = 19;
extern PlatformRecord* HopTargets[kHopTargetCapacity];
extern int32_t HopTargetCount;

// Starts a waiting creature for the platform's vampire at (x, screen y) and
// stores it in *out; false when none could start.
bool SpawnRoamingCreature(PlatformRecord* p, RoamingCreature** out, double x, double y);
// Sets the creature's target, avoiding `avoid` and its source; false only
// when there is no target at all.
bool PickHopTarget(RoamingCreature* c, const PlatformRecord* avoid);
// True when the 32 x 32 square centred on (x, y) is free of boxes and walls;
// out (may be null) gets the x of what blocks it.
bool TestHitBoxOverlap(double x, double y, int32_t* out);
void UpdateRoamingCreatures(double viewDepth, double dt);
// Offers the platform as a hop target (at most 19 a step).
void AddCreatureHopTarget(PlatformRecord* p);
// Empties the target list (the start of a world step).
void ClearCreatureHopTargets();
// Follows the platforms moved by a compaction of the table.
void RelinkRoamingCreatures();
void ClearRoamingCreatures();
