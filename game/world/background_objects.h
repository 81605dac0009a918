// The background objects that drift upwards behind the platforms in two
// depth layers, and the cherubs' spawner.
#pragma once

#include <cstdint>

#include "game/game_state.h"  // EndShade

struct BackgroundObject {
    double x, y;          // canvas x, screen y
    double work[2];       // kept for the drawing
    double riseSpeed;
    double size;          // size factor
    double third;         // third factor
    int32_t sprite;       // 100 .. 103
    int32_t classKind;
    int32_t randomBits[2];
};
constexpr int kNearObjects = 40;  // layer 1, the first records
constexpr int kFarObjects = 15;   // layer 0, the last records
constexpr int kBackgroundObjectCount = kNearObjects + kFarObjects;
extern BackgroundObject BackgroundObjects[kBackgroundObjectCount];
extern double BackgroundDrift;  // sideways drift in runs started from the stage selection

// Broken pieces of platforms, moved and faded with the background.
struct BreakPiece {
    double x, y, speedX, speedY, fadeSpeed, alpha;
    int32_t kind;  // 100 .. 103
    int32_t randomBits[2];
    double active;  // 1.0 while alive, 0.0 free
};
constexpr int kBreakPieceCount = 40;
extern BreakPiece BreakPieces[kBreakPieceCount];

void ClearBackgroundObjects();
// Fills one record; index counts within its layer (1 near, 0 far).
void InitBackgroundObject(int index, int layer, bool initial);
void InitBackgroundObjects();
// One game step: objects rise and re-enter below, broken pieces move and
// fade, and the stage darkens after the fall.
void ScrollBackgroundObjects(double dt);
// The broken pieces move and fade by a real-time step.
void DriftBreakPieces(double step);
