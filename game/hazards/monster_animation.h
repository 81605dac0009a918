// A platform monster's own life: which monster it is, its animation, its
// voices and the spoken warning as it comes into view; and the burst of a
// smashed hit box.
#pragma once

#include <cstdint>

struct PlatformRecord;

// Monster kinds: the platform's stage style 0..6, or the goat.
constexpr int kGoatMonster = -1;

// The kind the monster of the platform behaves as.
int MonsterKind(const PlatformRecord* p);
// Animates the platform's monster for one step (nothing without a monster).
void UpdatePlatformMonster(PlatformRecord* p, double dt);
// A positional sound and nine debris bursts around the hit box.
void PlayHitBoxSound(int index, bool quiet);
// Forgets the last goat and Hell voices (a new run).
void ResetMonsterVoices();
