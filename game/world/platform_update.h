// The per-step update of one platform: collapses, trap warnings, its hit
// box, its contents, and the hero's contact and landing.
#pragma once

#include <cstdint>

struct PlatformRecord;
struct HitBox;

// The Mall's solid boxes (also read by the drawing): one per platform in
// play, unwidened, and the Mall robots'. Cleared by the platform walk.
constexpr int kSolidBoxCapacity = 4096;
extern HitBox SolidBoxes[kSolidBoxCapacity];
extern int32_t SolidBoxCount;
// The coffin that caught the hero, or none.
extern PlatformRecord* CoffinPlatform;

// Updates one platform for the step; true when the hero stands on it.
// wasStanding: the hero stood on a platform in the previous step (a contact
// then continues a stand rather than making a fresh landing).
bool UpdatePlatform(PlatformRecord* p, uint8_t wasStanding, double viewDepth, double dt);
