// Platform breaking.
#pragma once

#include <cstdint>

// Heaven: platforms that collide break.
void BreakCollidingPlatforms();
