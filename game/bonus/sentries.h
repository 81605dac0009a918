// The sentries of the Mall and of Chaos runs.
#pragma once

#include <cstdint>

void UpdateSentries(int32_t flagA, int32_t flagB, double dt);
