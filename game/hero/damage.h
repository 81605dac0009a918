// Damage and health.
#pragma once

#include <cstdint>

void DamageHero(bool longInvulnerability, int kind, int source, double amount);
void AnnounceHealth();
// The hero's cry when it falls out of the view (put back in a tutorial run).
void PlayHeroCry(bool tutorialReturn);
