// The collision boxes of the world step.
#pragma once

#include <cstdint>

extern int32_t HitBoxCount;
