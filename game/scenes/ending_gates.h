// The two gates at the bottom of a stage and in the scenes.
#pragma once

#include <cstdint>

// Left offset, left second value, right offset, right second value.
extern double EndingGates[4];
extern double GateOpening;
void ClearEndingGates();
void UpdateEndingGates(double dt);
