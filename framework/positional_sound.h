// Sounds placed relative to the hero: single positional sounds, and the ten
// loop slots that follow moving owners.
#pragma once

#include <cstdint>

// Carried by each game object that can own a looping sound.
struct LoopSoundLink {
    uint32_t slot;         // 0..9; 10 or more switches the link off
    uint32_t channel;      // 0 = none
    int32_t yOffset;       // owner's screen y = yOffset + *depth - ViewDepth
    const double* depth;   // the owner's depth, may be null
};

struct LoopSoundSlot {
    uint8_t active;
    int32_t soundId;
    uint32_t channel;
    LoopSoundLink* owner;
    double pitch;
};

constexpr int kLoopSoundSlotCount = 10;
extern LoopSoundSlot LoopSoundSlots[kLoopSoundSlotCount];
// Loops started while all ten slots were busy: they keep their channel
// without a slot, and are followed, restarted and stopped like the others.
constexpr int kLoopSoundOverflowCount = 32;
extern LoopSoundSlot LoopSoundOverflow[kLoopSoundOverflowCount];

uint32_t PlayPositionalSound(int32_t soundId, double x, double y, double volume, double range, double base,
                             double factor);
void UpdateLoopSound(LoopSoundLink* link, int32_t soundId, double x, double range, double base, double pitch,
                     double factor);
void ReleaseLoopSound(LoopSoundLink* link);
void UpdateLoopSoundSlots();
// Frees every slot without stopping anything (a new stage).
void ClearLoopSoundSlots();
