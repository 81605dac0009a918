// The tutorial run's state: the script's place and clock, the text slots, the tutorial flags and fade, the floating labels
// and the pointer arrows. The run, its drawing and the tutorial script share
// it; StartTutorialRun clears it. The scripted steering is TutorialDemo
// (frontend/front_end_services.h), which the hero reads.
#pragma once

#include <cstdint>

constexpr int kTutorialScripts = 3;  // 0 the basics, 1 items, 2 scoring
constexpr int kTutorialTextSlots = 8;
constexpr int kFloatingTexts = 3;
constexpr int kFloatingTextChars = 15;

struct TutorialRunRecord {
    int32_t eyeCount;       // the demo's open eyes (stands in for the eye row)
    int32_t stepCounter;    // the step run last; 0 at the start (step 0 never runs)
    int32_t scriptIndex;    // 0 the basics, 1 items, 2 scoring
    double clock;           // the tutorial clock, in units
    uint8_t flagA;          // a trap hurts by 1
    int32_t flagB;          // points are added
    int32_t flagC;          // platform and HUD drawing show their tutorial part
    int32_t flagD;          // safe landings raise the bonus level
    double fadeRate;        // the tutorial fade's rate, 0 until the fade starts
    double fade;            // the tutorial fade, 0..1
    // The demo's scroll kind (TutorialDemoKind): no script step names it.
    // Ours: by script until its first restart (the basics open at half the
    // demo pace, the others at the demo pace), the demo pace after a
    // restart, and 3 (the stage's own speed) once scoring restarts with its
    // closing layout 3.
    int32_t demoKind;
};
extern TutorialRunRecord TutorialRunState;
// In a demo run: the pause, countdown and title signs are not drawn.
extern uint8_t TutorialSignOff;

// Slots 0..3 are the lines near the hero, 4..7 the closing passages (shown
// in slot 3 at very high contrast).
struct TutorialTextSlot {
    uint8_t active;
    const char* text;
    double shownAt;    // the tutorial clock when shown
    double timeValue;  // the script's time value for the line
};
extern TutorialTextSlot TutorialTextSlots[kTutorialTextSlots];
// The side the lines near the hero lean to (4 left, 3 right, else centred):
// RunTutorialScript leans each line it shows in slots 0..3 to the half of
// the canvas the hero is in.
constexpr uint8_t kTutorialTextLeft = 4;
constexpr uint8_t kTutorialTextRight = 3;
extern uint8_t TutorialTextSide;

// A floating label with a line to the thing it names.
struct FloatingText {
    uint8_t active;
    int32_t labelX, labelY;
    int32_t targetX;
    int32_t anchor;      // 1 the hero, 2 platform 6, 3 and 4 debris, 5 and 6 HUD places, else fixed
    double targetDepth;  // HUD anchors: a screen height
    double lifetime;
    double textWidth;
    char text[kFloatingTextChars + 1];
};
extern FloatingText FloatingTexts[kFloatingTexts];

// Pointer arrows 1 and 2 towards the HUD.
struct PointerArrow {
    double x, y;
    int32_t direction;  // +1 appearing, -1 disappearing
};
extern PointerArrow PointerArrows[2];
extern uint8_t PointerArrowFlags;
