#include "game/hero/damage.h"

#include "game/hero/hero.h"

// Stand-ins until damage lands: health falls by the amount.
void DamageHero(bool, int, int, double amount) {
    HeroState.health -= amount;
    if (HeroState.health < 0.0) HeroState.health = 0.0;
}
void AnnounceHealth() {}
void PlayHeroCry(bool) {}
