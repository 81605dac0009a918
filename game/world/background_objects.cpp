/*
 * Keeps two layers of background objects rising up the screen, and moves and fades the pieces of
 * broken platforms. InitBackgroundObjects fills every record at a random height.
 * ScrollBackgroundObjects then lifts each record by its rise speed on every step and refills any
 * record that passes y = -100, so it re-enters below the view; it also drives the break pieces.
 * The record array holds the near layer first and the far layer after it, and RecordOf maps
 * layer-relative indices onto it. ClearBackgroundObjects resets EndShade to 1, and after game over
 * it fades toward 0.32.
 */
#include "game/world/background_objects.h"

#include <cstring>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_frame.h"
#include "platform/rand15.h"

BackgroundObject BackgroundObjects[kBackgroundObjectCount];
double BackgroundDrift;
double EndShade = 1.0;
BreakPiece BreakPieces[kBreakPieceCount];

namespace {

// A class template: rise is the base rise speed, size and third are copied into the record, and
// kind becomes classKind.
struct ObjectClass {
    double rise, size, third;
    int32_t kind;
};
// By layer (0 far, 1 near) and class 0..4.
constexpr ObjectClass kClasses[2][5] = {
    {{1.4, 0.3, 1.5, 0}, {2.0, 0.25, 2.0, 0}, {2.5, 0.2, 2.5, 0}, {3.0, 0.15, 3.0, 0}, {4.0, 0.1, 4.0, 0}},
    {{0.1, 0.5, 0.4, 1}, {0.2, 0.5, 0.4, 1}, {0.3, 0.45, 0.4, 1}, {0.4, 0.4, 0.5, 2}, {0.5, 0.35, 0.7, 3}},
};

// Far indices 0..4 are class 0, 5..7 class 1, 8..10 class 2, 11..13 class 3 and the rest class 4.
// Near indices use only classes 2 to 4: indices 0..3 are class 2, 4..15 class 3, and the rest
// class 4.
int ClassOf(int index, int layer) {
    if (layer == 0) {
        if (index < 5) return 0;
        if (index < 8) return 1;
        if (index < 11) return 2;
        if (index < 14) return 3;
        return 4;
    }
    if (index < 4) return 2;
    if (index < 16) return 3;
    return 4;
}

// Near indices map straight onto the first kNearObjects records, and far indices are offset past
// them. For example, far index 3 is record 43.
BackgroundObject& RecordOf(int index, int layer) {
    return BackgroundObjects[layer == 1 ? index : kNearObjects + index];
}

}  // namespace

void ClearBackgroundObjects() {
    std::memset(BackgroundObjects, 0, sizeof BackgroundObjects);
    std::memset(BreakPieces, 0, sizeof BreakPieces);
    EndShade = 1.0;
}

void InitBackgroundObject(int index, int layer, bool initial) {
    const ObjectClass& c = kClasses[layer == 1 ? 1 : 0][ClassOf(index, layer)];
    BackgroundObject& o = RecordOf(index, layer);
    o = BackgroundObject{};
    // x is 50..749 in runs started from stage selection, otherwise 150..649.
    o.x = SelectedStageRun ? 50 + Rand15() % 700 : 150 + Rand15() % 500;
    // The first fill spreads objects over -200..799; a refill starts them below the view at
    // 1000..1399.
    o.y = initial ? -200 + Rand15() % 1000 : 1000 + Rand15() % 400;
    int direction = Rand15() % 2 ? 1 : -1;
    // The jitter range is rise × 100. For example, rise 0.4 gives range 40, so riseSpeed is 0.4 ±
    // up to 39/800 ≈ 0.049. A zero range skips the modulo and keeps the base speed.
    int range = static_cast<int>(c.rise * 100);
    o.riseSpeed = range > 0 ? c.rise + direction * (Rand15() % range) / 800.0 : c.rise;
    o.size = c.size;
    o.third = c.third;
    o.classKind = c.kind;
    // Near sprites are 100..103; far sprites are only 100..102.
    o.sprite = 100 + Rand15() % (layer == 1 ? 4 : 3);
    o.randomBits[0] = Rand15() % 2;
    o.randomBits[1] = Rand15() % 2;
}

void InitBackgroundObjects() {
    BackgroundDrift = DriftDirection;
    for (int i = 0; i < kNearObjects; i++) InitBackgroundObject(i, 1, true);
    for (int i = 0; i < kFarObjects; i++) InitBackgroundObject(i, 0, true);
}

void ScrollBackgroundObjects(double dt) {
    double step = RealTime(dt);
    // After game over, EndShade falls by 0.02 per real-time unit. It stops once it is at or below
    // 0.32, so it can end slightly under that.
    if (GameOverFlag && EndShade > 0.32) EndShade -= 0.02 * step;
    for (int n = 0; n < kBackgroundObjectCount; n++) {
        BackgroundObject& o = BackgroundObjects[n];
        o.y -= o.riseSpeed * step * 6.0;
        // The sideways drift scales with each object's own rise speed, so faster objects also
        // drift further.
        if (SelectedStageRun) o.x += o.riseSpeed * step * BackgroundDrift * 0.5;
        if (o.y < -100.0) {
            // Turns the record number back into a layer index: below kNearObjects it is a near
            // index as is, otherwise n - kNearObjects in the far layer.
            if (n < kNearObjects)
                InitBackgroundObject(n, 1, false);
            else
                InitBackgroundObject(n - kNearObjects, 0, false);
        }
    }
    DriftBreakPieces(step);
}

void DriftBreakPieces(double step) {
    for (BreakPiece& piece : BreakPieces) {
        // A free piece is skipped entirely.
        if (piece.active == 0.0) continue;
        piece.x += piece.speedX * step;
        piece.y += piece.speedY * step;
        piece.alpha -= piece.fadeSpeed * step;
        // A piece that has faded out is freed; its other fields stay as they are until it is
        // reused.
        if (piece.alpha <= 0.0) piece.active = 0.0;
    }
}

