// Key repeats over frames of several steps.
//
// A frame driver runs a frame's steps back to back: all of them read the keys
// as they stand at the frame's start, though every step after the first
// catches up on time that passed before that reading. A key first seen held
// in such a frame may have gone down just before it; counted over the
// catch-up steps, a short tap during a stalled frame would pass for a held
// key and repeat. So a repeat countdown does not count in the catch-up steps
// of the frame in which its keys were first seen held; from the next frame on
// (the keys held at both readings) it counts every step.
#pragma once

#include <cstdint>

struct FrameStepsRecord {
    uint32_t frame;      // advanced by the frame drivers at every frame's first step
    uint8_t catchingUp;  // 1 while a driver runs a step after its frame's first
};
extern FrameStepsRecord FrameSteps;

// The frame drivers: before each step of a frame (0 the first), and once the
// frame's steps are over. Steps run by anything else count as whole frames.
void BeginFrameStep(int32_t stepInFrame);
void EndFrameSteps();

// Whether the keys of a repeat countdown were held when it was last counted,
// and the frame in which they were first seen held.
struct KeyRepeatMark {
    uint32_t pressFrame;
    uint8_t keyHeld;
};

// Whether a repeat countdown counts down in this step; `held`: one of its
// keys is held now.
bool KeyRepeatCounts(KeyRepeatMark& mark, bool held);
// The common count of a step: down by dt (not below 0) while one of the
// countdown's keys is held, 0 once none is.
void CountKeyRepeatDown(double& countdown, KeyRepeatMark& mark, double dt, bool held);
