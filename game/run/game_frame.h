// The run's frame driver: turns real time into fixed game steps, draws the
// run once per frame, keeps the frame statistics and the lag state.
#pragma once

#include <cstdint>

// Real time of one game step in units of 17 ms, by SpeedIndex (4 = 100 percent).
extern const double GameSpeedFactors[8];
extern int32_t SpeedIndex;  // copied from the speed setting at the start of a run

// Milliseconds on the GetTimeMs clock.
struct FrameClockRecord {
    double frameStart;     // read at the start of each frame
    double lastStepTime;   // game time has been stepped up to here
    double stageStart;     // the current stage's play time began here
    double pauseStart;     // the current pause began here
    double pausedTime;     // spent paused since the stage start
    double accumulator;    // time owed to the steps of this frame
};
extern FrameClockRecord FrameClock;

extern int32_t LagCounter;
// 0..3, the detail class the HUD's online icons show; 3 keeps the run out of
// the global tables.
extern int32_t LagClass;
extern double LagRaiseTime;  // ms
extern int32_t FastFrameRun; // frames in a row not slower than 50 ms

extern uint32_t DamageSoundChannel;  // the damage cry now playing, 0 none

// One step's real time: the step fraction times the game-speed factor.
double RealTime(double fraction);

// Resets the lag state (a run or stage start).
void ResetLagState();
void ClassifyCounterLevel();
// One displayed frame of a run; false once the run is over.
bool GameFrame();
