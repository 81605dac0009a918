// The two gates at the bottom of a stage and in the scenes.
#pragma once

#include <cstdint>

// Left offset, left second value, right offset, right second value.
extern double EndingGates[4];
extern double GateOpening;
// Clears the gates and the demo's gate moves.
void ClearEndingGates();
void UpdateEndingGates(double dt);

// A demo run moves the gates itself: per gate (0 left, 1 right) a
// whole-number rate per unit for its offset, negative to the left (its
// second value moves 1.86 times as fast, growing while the gate moves
// apart), and the distance it still has to go.
struct DemoGateMove {
    int32_t rate;
    double distance;
};
extern DemoGateMove DemoGateMoves[2];
void StartDemoGateMove(int gate, int32_t rate, double distance);
// Moves each gate by its rate until its distance is used up.
void UpdateDemoGateMoves(double dt);
