// The lamp ring and the score tables drawn on a real OpenGL context from the
// built game data: lit, dark and broken lamps look apart, and the board's
// rows put lettering into the panel. With DROPVALE_SCREENSHOT_DIR set the
// frames are also written there as lamp_ring.ppm and score_tables.ppm.
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/textures.h"
#include "frontend/lamp_board.h"
#include "frontend/scoretables/score_board.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scores/score_blocks.h"
#include "tests/gl/canvas_context.h"

namespace {

class ScoreTablesGlTest : public CanvasContextTest {
protected:
    void SetUp() override {
        CanvasContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ClearTextureSlotFlags();  // each test loads its pictures into its own context
        const int l = kTextureFilterLinear;
        LoadTextureCached("Bell_tga.tga", TextureNames[kLampSheetSlot], l, 2, kLampSheetSlot);
        LoadTextureCached("Alfabet3_tga.tga", TextureNames[kAlfabet3Slot], l, 0, kAlfabet3Slot);
        LoadTextureCached("Alfabet2_tga.tga", TextureNames[kAlfabet2Slot], l, 2, kAlfabet2Slot);
        LoadTextureCached("Alfabet4_tga.tga", TextureNames[kAlfabet4Slot], l, 0, kAlfabet4Slot);
    }
    void TearDown() override {
        std::memset(GameSettings.brokenLamps, 0, sizeof GameSettings.brokenLamps);
        CanvasContextTest::TearDown();
    }
    static int Brightness(const std::vector<uint8_t>& rgb, int x, int y) {
        const uint8_t* p = At(rgb, x, y);
        return p[0] + p[1] + p[2];
    }
    static void SetLevel(int row, int lamp, int level) {
        for (int plane = 0; plane < 3; plane++)
            if (level >> plane & 1) GameSettings.lampStateSets[plane * 4 + row] |= 1 << lamp;
    }
};

TEST_F(ScoreTablesGlTest, LitDarkAndBrokenLampsLookApart) {
    // The upper edge: x 400 is row 1 lamp 0 (lit), x 420 lamp 1 (dark),
    // x 440 lamp 2 (lit but broken).
    SetLevel(1, 0, 7);
    SetLevel(1, 2, 7);
    GameSettings.brokenLamps[1] = 1 << 2;
    SetClearColor(0, 0, 0, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
    DrawAwardStrip();
    const std::vector<uint8_t> rgb = Frame("lamp_ring");
    const int lit = Brightness(rgb, 400, 447), dark = Brightness(rgb, 420, 447), broken = Brightness(rgb, 440, 447);
    EXPECT_GT(lit, dark + 150);
    EXPECT_GT(lit, broken + 150);
    EXPECT_NE(dark, broken);
    // The halo of a lit lamp reaches past its bulb; a dark one has none.
    EXPECT_GT(Brightness(rgb, 409, 447), Brightness(rgb, 429, 447));
}

TEST_F(ScoreTablesGlTest, TheBoardShowsItsRowsInThePanel) {
    for (int e = 0; e < 10; e++) {
        ScoreEntry& entry = LocalScoreBlocks[1].entries[e];
        entry.value = 50000 - 5000 * e;
        std::snprintf(entry.name, sizeof entry.name, "Tobbin");
    }
    GameSettings.highScoreListMode = 2;
    ScoreTablesScreen = ScoreTablesScreenRecord{};
    ScoreTablesScreen.shownDifficulty = 1;
    ScoreTablesScreen.currentTable = 1;
    ScoreTablesScreen.columnAlpha[0] = ScoreTablesScreen.columnAlpha[1] = 1.0;
    BuildScoreBoard(true);
    ScoreTablesScreen.scroll = 200.0;  // the heading and the first rows in view
    SetClearColor(0, 0, 0, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
    DrawHighScoreTable();
    DrawScoreTableFooter();
    DrawPanelFrame();
    const std::vector<uint8_t> rgb = Frame("score_tables");
    // Lettering in the rows' band, between the place and the value columns.
    int lettered = 0;
    for (int y = 260; y < 460; y++)
        for (int x = 150; x < 650; x++) lettered += Brightness(rgb, x, y) > 300;
    EXPECT_GT(lettered, 500);
    // The frame is dark red, the footer strip drawn below the rows.
    const uint8_t* frame = At(rgb, 60, 300);
    EXPECT_GT(frame[0], 10);
    EXPECT_EQ(frame[1] + frame[2], 0);
    EXPECT_GT(Brightness(rgb, 300, 484), 0);
    ScoreTablesScreen = ScoreTablesScreenRecord{};
    LocalScoreBlocks[1] = ScoreTableBlock{};
}

}  // namespace
