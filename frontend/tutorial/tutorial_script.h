// The tutorial scripts: the step table, the interpreter and the floating
// labels.
#pragma once

#include <cstdint>

#include "frontend/tutorial/tutorial_state.h"

constexpr int kTutorialSteps = 146;

enum TutorialOpcode : int32_t {
    OP_END = 0,         // exit fade; the selector comes back
    OP_START = 1,
    OP_SHOW = 2,        // value slot, text, alternate, a
    OP_HIDE = 3,        // value slot
    OP_RESTART = 4,     // value layout 0..3
    OP_HOLD_LEFT = 5,   // value units
    OP_HOLD_RIGHT = 6,  // value units
    OP_DEBRIS = 7,
    OP_ITEMS = 8,       // value layout 0 or 1
    OP_ARROW_1 = 9,     // a, b; value 0 appear, 1 disappear
    OP_ARROW_2 = 10,
    OP_FLAG_A = 11,
    OP_FLAG_B = 12,
    OP_FLAG_C = 13,
    OP_FLAG_D = 14,
    OP_EYES_MINUS = 15,
    OP_FADE = 16,
    OP_LABEL = 17,      // value preset 0..12, text
    OP_STAY = 18,
};

struct TutorialStep {
    int32_t opcode;
    int32_t a, b;
    const char* text;
    int32_t value;
    const char* alternate;  // the text at very high contrast, when there is one
    int32_t time;           // the tutorial clock after which the next step runs
};
// Steps after a script's end are all zero.
extern const TutorialStep TutorialScriptTable[kTutorialScripts][kTutorialSteps];

// Clears the tutorial run's state and chooses the script (0..2).
void ResetTutorialRun(int32_t script);
// Runs the next step of the current script.
void RunTutorialScript();
// Adds a floating label; nothing happens while three are shown.
void AddFloatingText(int32_t labelX, int32_t labelY, int32_t targetX, int32_t anchor, double targetDepth,
                     double lifetime, const char* text);
