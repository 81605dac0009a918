#include "game/scenes/ending_gates.h"

#include <algorithm>
#include <cstdlib>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "game/run/stage_bottom.h"

double EndingGates[4];
double GateOpening;

DemoGateMove DemoGateMoves[2];

void ClearEndingGates() {
    EndingGates[0] = EndingGates[1] = EndingGates[2] = EndingGates[3] = 0.0;
    DemoGateMoves[0] = DemoGateMoves[1] = DemoGateMove{};
}

// Each gate's second value moves 1.86 times as fast as its offset.
constexpr double kGateSecondRatio = 1.86;

void StartDemoGateMove(int gate, int32_t rate, double distance) {
    if (gate < 0 || gate > 1) return;
    DemoGateMoves[gate] = DemoGateMove{rate, distance > 0.0 ? distance : 0.0};
}

void UpdateDemoGateMoves(double dt) {
    for (int gate = 0; gate < 2; gate++) {
        DemoGateMove& move = DemoGateMoves[gate];
        if (move.rate == 0 || move.distance <= 0.0 || dt <= 0.0) continue;
        const double step = std::min(std::abs(move.rate) * dt, move.distance);
        const double direction = move.rate < 0 ? -1.0 : 1.0;
        const double apart = gate == 0 ? -1.0 : 1.0;  // the left gate opens to the left
        EndingGates[2 * gate] += direction * step;
        EndingGates[2 * gate + 1] += direction * apart * kGateSecondRatio * step;
        move.distance -= step;
    }
}

void UpdateEndingGates(double dt) {
    double t = RealTime(dt);
    double& leftOffset = EndingGates[0];
    double& leftSecond = EndingGates[1];
    double& rightOffset = EndingGates[2];
    double& rightSecond = EndingGates[3];

    // A scene slides the gates together; a gate that passes the middle stops there.
    if (ScriptedSceneActive && !CinematicActive && StageScroll.viewDepth > -200.0) {
        if (leftOffset < 0.0) {
            leftOffset += t;
            if (leftOffset <= 0.0) {
                leftSecond -= kGateSecondRatio * t;
            } else {
                leftOffset = leftSecond = 0.0;
            }
        }
        if (rightOffset > 0.0) {
            rightOffset -= t;
            if (rightOffset >= 0.0) {
                rightSecond -= kGateSecondRatio * t;
            } else {
                rightOffset = rightSecond = 0.0;
            }
        }
    }
    // The stage bottom in view, near the wall layer, slides them apart; fully
    // open gates rest at 102 so that they stop moving.
    if (StageBottom == 2 && StageBottomDepth - StageScroll.wallDepth < 580.0) {
        if (leftOffset > -100.0) {
            leftOffset -= t;
            if (leftOffset > -100.0) {
                leftSecond += kGateSecondRatio * t;
            } else {
                leftOffset = -102.0;
            }
        }
        if (rightOffset < 100.0) {
            rightOffset += t;
            if (rightOffset < 100.0) {
                rightSecond += kGateSecondRatio * t;
            } else {
                rightOffset = 102.0;
            }
        }
    }
}
