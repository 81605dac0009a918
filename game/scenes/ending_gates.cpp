#include "game/scenes/ending_gates.h"

double EndingGates[4];
double GateOpening;

void ClearEndingGates() { EndingGates[0] = EndingGates[1] = EndingGates[2] = EndingGates[3] = 0.0; }

// Stand-in until the gates move.
void UpdateEndingGates(double) {}
