// The credits screen as the recording GL backend sees it: the board number,
// the very-high-contrast squares, the buttons and the hover they report.
#include <algorithm>
#include <cmath>

#include "framework/textures.h"
#include "frontend/credits/puzzle_drawing.h"
#include "platform/qgl.h"
#include "tests/credits_puzzle_fixture.h"
#include "tests/drawn_quads.h"

namespace {

class CreditsPuzzleDrawingTest : public CreditsPuzzleFixture {
protected:
    void SetUp() override {
        CreditsPuzzleFixture::SetUp();
        NameTextureSlotsForQuads();
        QGL_InitRecording();
    }
    void TearDown() override {
        for (GLuint& name : TextureNames) name = 0;
        CreditsPuzzleFixture::TearDown();
    }
    static std::vector<Quad> Draw() {
        QGL_ClearRecording();
        DrawPuzzleScreen();
        return DrawnQuads();
    }
    // The untextured squares of a size drawn in the row starting at y.
    static int SquaresInRow(const std::vector<Quad>& quads, double y, double size, double fromX, double toX) {
        return static_cast<int>(std::count_if(quads.begin(), quads.end(), [&](const Quad& q) {
            return q.slot == -1 && q.y0 == y && q.y1 - q.y0 == size && q.x1 - q.x0 == size && q.x0 >= fromX &&
                   q.x1 <= toX;
        }));
    }
};

TEST_F(CreditsPuzzleDrawingTest, TheBoardNumberIsOneGlyphOrTwoOverlappingForTheTenth) {
    LoadBoard({"01"}, 9, 6);
    auto glyphsOnPanel = [] {
        std::vector<std::pair<int, int>> glyphs;  // (glyph cell, x)
        for (const Quad& q : Draw())
            if (q.slot == kCreditsSheetSlot && q.y0 == 434 && q.y1 == 454)
                glyphs.push_back({q.u / 20 + 12 * (q.v / 20), static_cast<int>(q.x0)});
        return glyphs;
    };
    EXPECT_EQ(glyphsOnPanel(), (std::vector<std::pair<int, int>>{{70, 385}, {69, 394}}));
    State().boardNumber = 3;
    EXPECT_EQ(glyphsOnPanel(), (std::vector<std::pair<int, int>>{{73, 391}}));
    // Very high contrast: one white square of 35 per board, three to a row.
    AppliedContrastMode = 2;
    State().boardNumber = 9;
    const auto quads = Draw();
    EXPECT_EQ(SquaresInRow(quads, 455, 35, 650, 765), 3);
    EXPECT_EQ(SquaresInRow(quads, 575, 35, 650, 765), 1) << "the tenth square starts a fourth row";
}

TEST_F(CreditsPuzzleDrawingTest, VeryHighContrastShowsTheScoreAsRowsOfSquares) {
    LoadBoard({"01"}, 0, 2);
    AppliedContrastMode = 2;
    const struct {
        uint32_t score;
        int32_t last;
        int rows[5], lastRows[5];
    } cases[] = {
        {123456789u, 0, {8, 9, 9, 9, 9}, {0, 0, 0, 0, 0}},
        {0u, 4567, {0, 0, 0, 0, 0}, {0, 0, 0, 4, 5}},
        {31415u, 12345678, {0, 0, 0, 3, 1}, {8, 9, 9, 9, 9}},
    };
    const double rowY[5] = {444, 473, 502, 531, 560};
    for (const auto& c : cases) {
        State().puzzleScore = c.score;
        State().lastPoints = c.last;
        const auto quads = Draw();
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(SquaresInRow(quads, rowY[i], 24, 30, 330), c.rows[i]) << c.score << " row " << i;
            EXPECT_EQ(SquaresInRow(quads, rowY[i], 24, 340, 640), c.lastRows[i]) << c.last << " row " << i;
        }
    }
}

TEST_F(CreditsPuzzleDrawingTest, ButtonsReportTheHoveredOneAndClearTheSkipWhenNone) {
    LoadBoard({"01"});
    SpeakPuzzlePaused();
    for (int i = 0; i < 12; i++) CreditsPuzzleStep(1.0);
    ASSERT_EQ(State().pauseState, 2);
    ASSERT_EQ(State().buttonsShown[0], 1);
    PointerInsideWindow(true);
    InputEvent.x = 400;
    InputEvent.y = 240;
    State().skipHoverSpeech = 1;
    auto quads = Draw();
    EXPECT_EQ(HoverButton, 2) << "exit";
    EXPECT_EQ(State().skipHoverSpeech, 1);
    // The highlighted body comes from texel 185, the others from 41; the
    // left half is mirrored.
    int highlighted = 0, plain = 0;
    for (const Quad& q : quads) {
        if (q.slot != kGreatscoreSheetSlot) continue;
        highlighted += q.u == 185 + 71 || q.u == 185;
        plain += q.u == 41 + 71 || q.u == 41;
    }
    EXPECT_EQ(highlighted, 2);
    EXPECT_EQ(plain, 4);

    InputEvent.x = 10;
    Draw();
    EXPECT_EQ(HoverButton, 0);
    EXPECT_EQ(State().skipHoverSpeech, 0);
    // Keys: the selected button is the highlighted one.
    PointerInsideWindow(false);
    NameEntryState.selected = 2;
    Draw();
    EXPECT_EQ(HoverButton, 12) << "give up";
}

TEST_F(CreditsPuzzleDrawingTest, LettersLinkToEqualNeighboursAndAFlashingBlockShowsNoLink) {
    LoadBoard({
        "..Q",
        "QQQ",
    });
    const int start = 0, middle = 21, end = 42;
    auto links = [] {
        std::vector<std::pair<int, int>> pieces;  // (texel u of the first corner, canvas x)
        for (const Quad& q : Draw())
            if (q.slot == kCreditsSheetSlot && q.v == 140 && static_cast<int>(q.x0) % 20 == 1)
                pieces.push_back({q.u, static_cast<int>(q.x0)});
        return pieces;
    };
    // Row 15: start, middle, end across; column 2 also links down from
    // row 14 (the end piece turned) and up from row 15 (the start turned).
    const auto drawn = links();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(start, 101)), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(middle, 121)), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(end, 141)), drawn.end());
    EXPECT_EQ(drawn.size(), 5u);
    BlockAt(0, 15).flash = 0.5;
    EXPECT_EQ(links().size(), 4u) << "the flashing block draws no link of its own";
}

}  // namespace
