// The background objects rise in their two layers, re-enter from below and
// keep real time whatever the game speed.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "game/world/background_objects.h"
#include "tests/run_harness.h"

namespace {

// Starts a fresh run at difficulty 3, stage 7 with the given speed index. Every test here starts
// this way.
void StartHeaven(int speedIndex) {
    HarnessRunSetup s;
    s.difficulty = 3;
    s.stage = 7;
    s.speedIndex = speedIndex;
    HarnessStartRun(s);
}

TEST(BackgroundObjectsTest, LayersClassesAndStartingPlaces) {
    StartHeaven(4);
    // The first kNearObjects objects use sprites 100 to 103, the rest 100 to 102.
    for (int i = 0; i < kBackgroundObjectCount; i++) {
        const BackgroundObject& o = BackgroundObjects[i];
        bool near = i < kNearObjects;
        EXPECT_GE(o.y, -200.0);
        EXPECT_LT(o.y, 800.0);
        EXPECT_GE(o.x, 150.0);
        EXPECT_LT(o.x, 650.0);
        EXPECT_GE(o.sprite, 100);
        EXPECT_LT(o.sprite, near ? 104 : 103);
    }
    // Rise speeds spread around the class's own value by at most A x 100 / 800.
    struct {
        int index;
        double rise, size;
        int kind;
    } rows[] = {
        {0, 0.3, 0.45, 1}, {4, 0.4, 0.4, 2}, {39, 0.5, 0.35, 3},
        {kNearObjects + 0, 1.4, 0.3, 0}, {kNearObjects + 7, 2.0, 0.25, 0}, {kNearObjects + 14, 4.0, 0.1, 0},
    };
    for (const auto& r : rows) {
        const BackgroundObject& o = BackgroundObjects[r.index];
        EXPECT_NEAR(o.riseSpeed, r.rise, r.rise / 8.0) << r.index;
        EXPECT_EQ(o.size, r.size) << r.index;
        EXPECT_EQ(o.classKind, r.kind) << r.index;
    }
}

TEST(BackgroundObjectsTest, ObjectsNeverLeaveAndRiseInRealTime) {
    // At both speed indexes, one half-unit step rises by riseSpeed x 0.5 x the speed factor x 6.
    for (int speed : {0, 4}) {
        SCOPED_TRACE(speed);
        StartHeaven(speed);
        BackgroundObject before = BackgroundObjects[kNearObjects + 3];
        ScrollBackgroundObjects(0.5);
        double rise = before.y - BackgroundObjects[kNearObjects + 3].y;
        EXPECT_NEAR(rise, before.riseSpeed * 0.5 * GameSpeedFactors[speed] * 6.0, 1e-9);

        int reentered = 0;
        // A y that grows between steps means the object wrapped, and it must land between 1000 and
        // 1400. The floor, -100 - 4.5 x 3.6 x 6 = -197.2, is the lowest y any object may show.
        // More wraps than objects shows that they keep coming back.
        for (int n = 0; n < 2000; n++) {
            double previous[kBackgroundObjectCount];
            for (int i = 0; i < kBackgroundObjectCount; i++) previous[i] = BackgroundObjects[i].y;
            ScrollBackgroundObjects(1.0);
            for (int i = 0; i < kBackgroundObjectCount; i++) {
                double y = BackgroundObjects[i].y;
                ASSERT_GE(y, -100.0 - 4.5 * 3.6 * 6);
                if (y > previous[i]) {
                    reentered++;
                    EXPECT_GE(y, 1000.0);
                    EXPECT_LT(y, 1400.0);
                }
            }
        }
        EXPECT_GT(reentered, kBackgroundObjectCount);
    }
}

TEST(BackgroundObjectsTest, BrokenPiecesFadeAndTheStageDarkensAfterTheFall) {
    StartHeaven(4);
    BreakPiece& piece = BreakPieces[5];
    // The piece moves by 2 and -1 and fades by 0.25 per unit step. After one step x is 102, y is
    // 199 and alpha is 0.75. After three more steps the piece is inactive.
    piece = BreakPiece{100.0, 200.0, 2.0, -1.0, 0.25, 1.0, 101, {0, 1}, 1.0};
    ScrollBackgroundObjects(1.0);
    EXPECT_EQ(piece.x, 102.0);
    EXPECT_EQ(piece.y, 199.0);
    EXPECT_EQ(piece.alpha, 0.75);
    for (int n = 0; n < 3; n++) ScrollBackgroundObjects(1.0);
    EXPECT_EQ(piece.active, 0.0);

    // EndShade starts at 1. With GameOverFlag set, 100 steps bring it to between 0.30 and 0.32.
    // The flag is cleared again because it is global.
    EXPECT_EQ(EndShade, 1.0);
    GameOverFlag = 1;
    for (int n = 0; n < 100; n++) ScrollBackgroundObjects(1.0);
    EXPECT_LE(EndShade, 0.32);
    EXPECT_GT(EndShade, 0.30);
    GameOverFlag = 0;
}

}  // namespace
