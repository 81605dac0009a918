// Damage and health: every harm to the hero goes through DamageHero.
#pragma once

#include <cstdint>

// Damage kinds that the rules below tell apart.
enum DamageKind {
    DAMAGE_PLAIN = 0,    // the pause handler, the top of the view
    DAMAGE_MONSTER = 2,
    DAMAGE_LASER = 5,
    DAMAGE_DEBRIS = 8,
    DAMAGE_ARROW = 9,
    DAMAGE_TRAP_X666 = 10,  // a trap that the "x666" damage option switches off
    DAMAGE_TOXIN = 13,
};

// Fractions of damage and of absorbed hits not yet booked in the awards.
extern double DamageAccumulator;
extern double ShieldAccumulator;
extern int32_t LastCry;           // pool base + choice of the last cry
extern int32_t HealthBandState;   // 100, 75, 50 or 25
extern int32_t LastAnnouncedHealth;

// source: the cry pool 1..15; amount: health points before scaling.
void DamageHero(bool longInvulnerability, int kind, int source, double amount);
// Speaks the health band when it changes.
void AnnounceHealth();
// Start values of a run's damage state.
void ResetDamageState();
// The hero's cry when it falls out of the view (put back in a tutorial run).
void PlayHeroCry(bool tutorialReturn);
