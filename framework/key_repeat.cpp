/*
 * Tracks the frame counter and the catch-up flag that frame drivers set, and uses them to hold
 * back repeat countdowns in the catch-up steps of the frame where their keys were first seen held.
 */
#include "framework/key_repeat.h"

FrameStepsRecord FrameSteps;

void BeginFrameStep(int32_t stepInFrame) {
    if (stepInFrame == 0) FrameSteps.frame++;
    FrameSteps.catchingUp = stepInFrame > 0 ? 1 : 0;
}

void EndFrameSteps() { FrameSteps.catchingUp = 0; }

bool KeyRepeatCounts(KeyRepeatMark& mark, bool held) {
    if (!held) {
        mark.keyHeld = 0;
        return true;
    }
    if (!mark.keyHeld) {
        mark.keyHeld = 1;
        mark.pressFrame = FrameSteps.frame;
    }
    // A countdown counts on every step except catch-up steps of the very frame in which its keys
    // went down.
    return !(FrameSteps.catchingUp && mark.pressFrame == FrameSteps.frame);
}

void CountKeyRepeatDown(double& countdown, KeyRepeatMark& mark, double dt, bool held) {
    bool counts = KeyRepeatCounts(mark, held);
    if (!held)
        countdown = 0.0;
    else if (counts)
        countdown = countdown > dt ? countdown - dt : 0.0;
}
