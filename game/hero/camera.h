// The camera: the scroll of the stage layers.
#pragma once

#include <cstdint>

// Layer depths: backdrop tiles, walls and floors, and the view (`ViewDepth`).
struct StageScrollRecord {
    double backdropDepth;
    double wallDepth;
    double viewDepth;
};
extern StageScrollRecord StageScroll;
extern int32_t DriftDirection;  // +1 or -1, drawn at each stage start
extern double RisingLevel[2];   // target and current screen y of the rising line
// The fireworks' vertical shift per step, so that they move with the view
// (New Year only; 0 at the title and at a run start).
extern double FireworkGravity;
void UpdateCamera(double dt);

// View speed and wall-layer speed (parallax on), px per step, by
// [row][HighestStage]: the row is the difficulty, in the bonus stage its kind.
extern const double ScrollSpeedTable[4][10];
extern const double WallScrollSpeedTable[4][10];
extern uint8_t MallMusicWobble;  // the Mall's music speed wobbles
extern double AlpsRamp[2];       // the Alps' extra speed and the largest it reached
// Start values of a run.
void ResetCamera();
// The speed items' change to the view's scroll speed.
double SpeedItemAdjustment();
// The view's scroll speed per step for the difficulty and stage, with the
// speed items as the roaming creatures reckon them.
double ViewScrollSpeed();
