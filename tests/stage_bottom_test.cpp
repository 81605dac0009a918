// Stage bottom placement: where a completed stage's floor lines up with both
// scenery layers.
#include <gtest/gtest.h>

#include <cstring>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/items/items.h"
#include "game/run/stage_bottom.h"
#include "game/world/platform_record.h"
#include "game/world/stage_opening.h"

namespace {

class StageBottomTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(BackdropRows, 0, sizeof BackdropRows);
        std::memset(WallSegments, 0, sizeof WallSegments);
        StageScroll = StageScrollRecord{};
        StageBottom = 0;
        StageBottomLimit = 0.0;
        DifficultyIndex = 1;
        HighestStage = StageIndex = 0;
        // One full backdrop row and one wall row, all set 0 variant 0 tiles.
        for (int g = 0; g < 4; g++) {
            BackdropAt(g, 0).depth = 700.0;
            BackdropAt(g, 0).state = 15;
        }
        WallSegments[0].depth = 700.0;
        WallSegments[0].state = 255;
    }
};

TEST_F(StageBottomTest, PlacesTheBottomWhereBothLayersMeetBelowTheScreen) {
    PlaceStageBottom();
    ASSERT_EQ(StageBottom, 1);
    // Sub-row 1 ends at 762 (the first below 740); the first allowed wall
    // cell below it ends at 800 (cell 1, tile 6).
    EXPECT_EQ(StageBottomBackdropCountdown, 762.0);
    EXPECT_EQ(StageBottomWallCountdown, 800.0);
    EXPECT_EQ(StageBottomDepth, 800.0);
    // The pools stop at the main-layer depth where the two layers meet.
    EXPECT_GT(StageBottomMeetDepth, 740.0);
    EXPECT_EQ(StageBottomLimit, StageBottomMeetDepth);
    EXPECT_EQ(BackdropAt(2, 0).state, 3);
    EXPECT_EQ(WallSegments[0].state, 3);
}

TEST_F(StageBottomTest, NothingIsPlacedWhereNoCellFits) {
    struct Case {
        const char* name;
        double backdropDepth;
    } cases[] = {
        {"every sub-row above 740", 600.0},
        {"the last sub-row ends exactly at 740", 616.0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int g = 0; g < 4; g++) BackdropAt(g, 0).depth = c.backdropDepth;
        WallSegments[0].depth = 700.0;
        PlaceStageBottom();
        EXPECT_EQ(StageBottom, 0) << c.name;
    }
}

TEST_F(StageBottomTest, LayersScrollingAlikeNeverMeetAndPlaceNothing) {
    // On easy stage 0 five slow-down levels bring the backdrop (half the view
    // speed, 1.5, plus the item's -2.5) and the walls (2.0 - 2.5) to -0.5.
    SpeedItemLevels[1] = 5;
    PlaceStageBottom();
    SpeedItemLevels[1] = 0;
    EXPECT_EQ(StageBottom, 0);
    PlaceStageBottom();
    EXPECT_EQ(StageBottom, 1) << "the same rows take a bottom at differing speeds";
}

}  // namespace
