// One fixed step of a run: the run's interface, the player's input and, unless
// the run is paused, the game world in its fixed order.
#pragma once

#include <cstdint>

// The step's own state; StartStage clears it, all but the banner's slide.
struct GameStepStateRecord {
    int32_t pantingFrame;      // low-health panting frame 0..4
    int32_t pantingFacing;     // facing when the cycle started
    double pantingTimer;
    uint32_t pointsAnnounced;  // thousands of points last spoken
    double lastPointsTime;     // ms
    uint8_t demoMusicStarted;
    double switchDelay;        // after the fall, before the switch acts
    double steeringPanelTimer;  // towards the pointer glow's next frame
    double bannerOffset;       // the stage banner's slide
    double resultPulse;
    double resultGlow;
    double resultTicker;
    double pointerIdleTimer;
    double cursorTimer;
    uint32_t voidBestDepth;    // the Void's best depth in this run
    double hazardTick;         // world time towards the next debris and devil test
    double devilDelay;
    double poisonTimer;
    int32_t poisonCount;
    double conveyorFrame;      // the Mall's conveyor frame 0..4
    double deathFrameTimer;
    uint8_t sceneDebrisDone;
    uint8_t stepTimerFlag;
    double stepTimer;
};
extern GameStepStateRecord GameStepState;

// World time; the grass unlock (ticket 121, the Mall's extra set off for
// good, hard's stage maximum 10) is carried out when it runs out. Set by
// eating the Mall's grass; the goods' own description calls it GrassTimer.
extern double PendingUnlockTimer;
extern uint8_t BlinkPhase;          // flips every 20 units of real time
extern double BlinkTimer;
extern uint8_t StageGoalPassed;     // the goal of a regular stage was withdrawn

// One step; false once the run is over.
bool GameStep(double fraction);
// A run started from the menus starts with the last run's result strip out
// of view.
void HideResultStrip();
