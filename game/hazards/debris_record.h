// The debris record shared by the falling debris, the junk and the debris
// fragments.
#pragma once

#include <cstdint>

#include "framework/positional_sound.h"

// One debris record. Junk and falling debris use x, y (screen y), the drift
// target and rest level, the frame and life timers and the box; fragments
// use the depth, speeds, alpha and start delay.
struct DebrisRecord {
    double x;
    double y;           // screen y
    double driftTargetX;      // junk: the x it is drawn to (0 drifting freely)
    double restLevel;   // junk: the level it sinks to
    double frameTimer;
    double lifeTimer;   // junk: time left before it rises away
    int32_t kind;       // 1..28 (fragments 5..8)
    int32_t active;
    int32_t framePeriod;
    int32_t frameCount;
    int32_t frame;
    double hitLeft, hitRight, hitTop, hitBottom;
    // Fragments.
    double depth;
    double speedX;
    double speedY;      // positive is down
    double alpha;       // 1.0 fading to 0
    double startDelay;  // the fade waits for it
    double turned;      // non-zero while the piece lies upside down
    // The looping sound of a falling piece follows loopDepth.
    double loopDepth;
    LoopSoundLink loop;
};
