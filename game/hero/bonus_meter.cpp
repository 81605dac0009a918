#include "game/hero/bonus_meter.h"

int32_t BonusLevel;

// Stand-in until the bonus meter lands.
void ResetBonusMeter(double) {}
void UpdateBonusMeter(double) {}
