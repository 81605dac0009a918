// The idle timers of the ending.
#pragma once

#include <cstdint>

void UpdateHeroIdleTimers(double dt);
