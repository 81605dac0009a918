// Small effects: bursts, steam, dust, shards, sparks and cherubs.
#pragma once

#include <cstdint>

void UpdateSparks(double dt);
void ClearSparks();
