// The bonus meter: safe landings at full health fill a bar; a full bar blinks
// and then raises the bonus level (0..20). Also the HUD's health bar length.
#pragma once

#include <cstdint>

extern int32_t BonusLevel;        // 0..20
// Also named SafeLandingCount: safe landings at full health towards the next level.
extern int32_t BonusLandings;
// Also named BonusRiseTimer: the blink countdown (6.0 at the start), 0 while filling.
extern double BonusBlink;
extern double BonusBarLength;     // px, 0..158
extern double HealthBarLength;    // px, 4..166
extern int32_t RunBestBonus;      // highest bonus level of the run

// The meter's start values for a stage start with the given health.
void ResetBonusMeter(double health);
void UpdateBonusMeter(double dt);
// A hit loses the bonus: the level, the landings towards the next and the blink.
void ClearBonusProgress();
