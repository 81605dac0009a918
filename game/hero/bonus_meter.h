// The bonus level and its meter.
#pragma once

#include <cstdint>

extern int32_t BonusLevel;  // 0..20
// The meter's start values for a stage start with the given health.
void ResetBonusMeter(double health);
void UpdateBonusMeter(double dt);
