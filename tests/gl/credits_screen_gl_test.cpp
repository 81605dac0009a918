// The credits screen drawn on a real OpenGL context from the built game
// data: every block shows its colour's tile where the board puts it. With
// DROPVALE_SCREENSHOT_DIR set the frame is also written there as
// credits_puzzle.ppm.
#include <vector>

#include "framework/texture_tables.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/credits/puzzle_drawing.h"
#include "frontend/credits/puzzle_rules.h"
#include "platform/rand15.h"
#include "render/text.h"
#include "tests/gl/canvas_context.h"

namespace {

class CreditsScreenGlTest : public CanvasContextTest {
protected:
    void SetUp() override {
        CanvasContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int n = kTextureFilterNearest;
        LoadTextureCached("Credits_tga.tga", TextureNames[kCreditsSheetSlot], n, 2, kCreditsSheetSlot);
        LoadTextureCached("Alfabet2_tga.tga", TextureNames[kAlfabet2Slot], kTextureFilterLinear, 2, kAlfabet2Slot);
        LoadTextureStrip(256, "Greatscore_tga.tga", kGreatscoreSheetSlot, 2, n, 8, kGreatscoreSheetSlot);
        LoadTextureStrip(256, "Delrubriker_tga.tga", kHeadingStripFirstSlot, 7, n, 2, kHeadingStripFirstSlot);
    }

    void TearDown() override {
        CreditsPuzzleState = CreditsPuzzleStateRecord{};
        CanvasContextTest::TearDown();
    }
};

TEST_F(CreditsScreenGlTest, EveryBlockShowsItsColoursTileInItsCell) {
    SeedRand15(5);
    StartPuzzleBoard(0);
    SetClearColor(0, 0, 0, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
    DrawPuzzleScreen();
    const std::vector<uint8_t> rgb = Frame("credits_puzzle");

    // The tile's middle, read from the sheet's own block tiles.
    const uint8_t* pink = nullptr;
    const uint8_t* purple = nullptr;
    int checked = 0;
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
        if (b.state != 1 || b.letter != 0) continue;
        const uint8_t* p = At(rgb, 100 + 20 * b.column + 10, 114 + 20 * b.row + 10);
        const uint8_t*& seen = b.colour == 0 ? pink : purple;
        if (!seen) seen = p;
        ASSERT_TRUE(p[0] == seen[0] && p[1] == seen[1] && p[2] == seen[2]) << b.column << "," << b.row;
        checked++;
    }
    ASSERT_TRUE(pink && purple);
    EXPECT_GT(checked, 200);
    EXPECT_GT(pink[0], pink[2]) << "pink is redder than it is blue";
    EXPECT_GT(purple[2], purple[0]) << "purple is bluer than it is red";
    // Outside the board the canvas stays black.
    const uint8_t* outside = At(rgb, 50, 300);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
}

}  // namespace
