#include "game/scenes/idle_timers.h"

// Stand-in until the ending idle timers land.
void UpdateHeroIdleTimers(double) {}
