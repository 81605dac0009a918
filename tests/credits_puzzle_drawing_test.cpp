// The credits screen as the recording GL backend sees it: the board number,
// the very-high-contrast squares, the buttons and the hover they report, the
// key cursor, the scan frames and the score pop-ups.
#include <algorithm>
#include <cmath>

#include "framework/textures.h"
#include "frontend/credits/puzzle_drawing.h"
#include "game/hero/score.h"
#include "platform/qgl.h"
#include "render/hud/point_popups.h"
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

// The keyboard cursor and the scan frames of the scanning schemes, at normal
// and very high contrast: each frame sits on its cell, column or row, and
// the direction arrow points the way the scan runs.
TEST_F(CreditsPuzzleDrawingTest, KeyCursorAndScanFramesMarkTheirCellColumnAndRow) {
    LoadBoard({
        "..1...",
        "..0...",
        "010101",
    });
    State().cursorColumn = 2;
    auto boxes = [](const std::vector<Quad>& quads) {
        std::vector<std::vector<double>> found;
        for (const Quad& q : quads)
            if (q.slot == -1) found.push_back({q.x0, q.y0, q.x1, q.y1});
        return found;
    };
    auto has = [](const std::vector<std::vector<double>>& found, std::vector<double> box) {
        return std::find(found.begin(), found.end(), box) != found.end();
    };
    // Keys: a one-pixel frame around cell (2, 14), grey with the pulse.
    FrontEndPhase = std::acos(0.0);  // |cos| 0: the darkest grey
    PressKey(VK_UP);
    ASSERT_EQ(PuzzleKeyCursorShown, 1);
    ASSERT_EQ(State().cursorRow, 14);
    auto quads = Draw();
    auto found = boxes(quads);
    const double cx = 140, cy = 394;
    EXPECT_TRUE(has(found, {cx, cy + 1, cx + 1, cy + 20}));
    EXPECT_TRUE(has(found, {cx + 20, cy + 1, cx + 21, cy + 20}));
    EXPECT_TRUE(has(found, {cx + 1, cy, cx + 20, cy + 1}));
    EXPECT_TRUE(has(found, {cx + 1, cy + 20, cx + 20, cy + 21}));
    for (const Quad& q : quads) {
        if (q.slot == -1 && q.x0 == cx && q.y0 == cy + 1) {
            EXPECT_NEAR(q.r, 0.6, 1e-6);
        }
    }

    // High contrast: thicker bars pushed out by 4..8 pixels with the pulse,
    // drawn once more over the panel and letters.
    AppliedContrastMode = 1;
    GameSettings.contrastMode = 1;
    FrontEndPhase = 0.0;  // growth 8, white
    found = boxes(Draw());
    EXPECT_EQ(std::count(found.begin(), found.end(), std::vector<double>{cx - 8, cy - 9, cx + 3, cy + 28}), 2);
    AppliedContrastMode = 0;
    GameSettings.contrastMode = 0;

    // One switch: the column frame from the column's top block (row 13) to
    // the board's bottom, no key cursor.
    GameSettings.controlSetting = 7;
    found = boxes(Draw());
    EXPECT_FALSE(has(found, {cx, cy + 1, cx + 1, cy + 20})) << "no key cursor while scanning";
    EXPECT_TRUE(has(found, {cx, 375, cx + 1, 434}));
    EXPECT_TRUE(has(found, {cx + 20, 375, cx + 21, 434}));
    EXPECT_TRUE(has(found, {cx + 1, 374, cx + 20, 375}));
    EXPECT_TRUE(has(found, {cx + 1, 434, cx + 20, 435}));
    // Rows: a frame across the board on the cursor's row as well.
    State().cursorMode = 1;
    found = boxes(Draw());
    EXPECT_TRUE(has(found, {101, cy, 700, cy + 1}));
    EXPECT_TRUE(has(found, {100, cy + 1, 101, cy + 20}));
    // Direction: the arrow over the column's span, an outline then the
    // arrow, mirrored with its outline two pixels left when the scan runs
    // backwards.
    State().cursorMode = 2;
    auto arrows = [] {
        std::vector<Quad> found;
        for (const Quad& q : Draw())
            if (q.slot == kMenuAlphabetSlot) found.push_back(q);
        return found;
    };
    auto a = arrows();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(std::vector<double>({a[0].x0, a[0].y0, a[0].x1, a[0].y1}), std::vector<double>({144, 396, 161, 413}));
    EXPECT_EQ(a[0].r, 0.0f) << "the outline is black";
    EXPECT_EQ(std::vector<double>({a[1].x0, a[1].y0, a[1].x1, a[1].y1}), std::vector<double>({146, 398, 157, 411}));
    EXPECT_EQ(a[0].u, 216);
    EXPECT_EQ(a[0].v, 116);
    State().scanAxis = -1;
    a = arrows();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].x0, 142);
    EXPECT_EQ(a[1].x0, 146);
    EXPECT_EQ(a[0].u, 227) << "mirrored";

    // Very high contrast: a wide column from the top block to the bottom
    // (drawn before the blocks), the row, and the white arrow on the column.
    AppliedContrastMode = 2;
    GameSettings.contrastMode = 2;
    State().scanAxis = 1;
    State().cursorMode = 1;
    quads = Draw();
    found = boxes(quads);
    EXPECT_TRUE(has(found, {61, 347, 89, 427}));
    EXPECT_TRUE(has(found, {9, 373, 764, 401}));
    const double firstBlock = 11 + 26 * 0;
    auto firstOf = [&](std::vector<double> box) {
        for (size_t i = 0; i < quads.size(); i++)
            if (quads[i].slot == -1 && std::vector<double>{quads[i].x0, quads[i].y0, quads[i].x1, quads[i].y1} == box)
                return static_cast<long>(i);
        return -1L;
    };
    EXPECT_LT(firstOf({61, 347, 89, 427}), firstOf({firstBlock, 401, firstBlock + 24, 425}))
        << "the column frame lies under the blocks";
    State().cursorMode = 2;
    a = arrows();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(std::vector<double>({a[0].x0, a[0].y0, a[0].x1, a[0].y1}), std::vector<double>({66.5, 378.5, 83.5, 395.5}));
    EXPECT_EQ(a[1].r, 1.0f) << "the inner arrow is white";
    // Keys at very high contrast: a white square in the cell, blinking.
    GameSettings.controlSetting = 1;
    FrontEndPhase = 0.0;
    found = boxes(Draw());
    EXPECT_TRUE(has(found, {65, 377, 85, 397}));
    FrontEndPhase = std::acos(-1.0);  // cos -1: the blink's dark half
    FrontEndKeyRepeat = 0.0;
    found = boxes(Draw());
    EXPECT_FALSE(has(found, {65, 377, 85, 397}));
}

// Score pop-ups over the board: the value picks the glyph size, a centre
// near an edge of the board is moved inside it, and the combo and percent
// pop-ups draw their small pieces around the digits.
TEST_F(CreditsPuzzleDrawingTest, PopupsStayOverTheBoardWithTheirOwnSizesAndPieces) {
    LoadBoard({"01"});
    for (ScorePopup& p : ScorePopups) p = ScorePopup{};
    GameSettings.showPoints = 1;
    AddScorePopup(7000, 100, 0, 214.0);   // ordinary, near the left edge
    AddScorePopup(3, 600, 1, 314.0);      // combo level, x already inside
    AddScorePopup(25, 680, 2, 414.0);     // percent, near the right edge
    auto popups = [] {
        std::vector<Quad> found;
        for (const Quad& q : Draw())
            if (q.slot == kPopupSheetSlot) found.push_back(q);
        return found;
    };
    auto q = popups();
    ASSERT_EQ(q.size(), 4u + 2u + 4u);
    // 7000 takes class 4 (14 x 17 from texel (100 + 14d, 0)) centred on 127.
    EXPECT_EQ(std::vector<double>({q[0].x0, q[0].x1, q[0].y1 - q[0].y0}), std::vector<double>({103, 117, 17}));
    EXPECT_EQ(q[0].u, 100 + 14 * 7);
    EXPECT_EQ(q[1].x0, 115);
    // The combo level: its 47 x 8 piece, then 9 x 8 digits from x + 19.
    EXPECT_EQ(std::vector<double>({q[4].x0, q[4].x1, q[4].y1 - q[4].y0}), std::vector<double>({573, 620, 8}));
    EXPECT_EQ(q[4].u, 0);
    EXPECT_EQ(q[4].v, 23);
    EXPECT_EQ(std::vector<double>({q[5].x0, static_cast<double>(q[5].u)}), std::vector<double>({619, 27}));
    // The percent: centre 658, piece at x - 33, digits from x + 7, the sign
    // 8 right of the last digit.
    EXPECT_EQ(q[6].x0, 625);
    EXPECT_EQ(q[6].u, 49);
    EXPECT_EQ(q[7].x0, 665);
    EXPECT_EQ(q[8].x0, 671);
    EXPECT_EQ(std::vector<double>({q[9].x0, static_cast<double>(q[9].u)}), std::vector<double>({679, 88}));
    // The typed pop-ups shade from white to blue as they age.
    EXPECT_EQ(q[4].b, 1.0f);
    // A large value takes the larger digits, its centre kept further in.
    for (ScorePopup& p : ScorePopups) p = ScorePopup{};
    AddScorePopup(250000, 620, 0, 214.0);  // 620 + 92 passes 695
    q = popups();
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(std::vector<double>({q[0].x0, q[0].x1 - q[0].x0, q[0].y1 - q[0].y0}), std::vector<double>({557, 25, 30}));
    EXPECT_EQ(std::vector<int>({q[0].u, q[0].v}), std::vector<int>({50, 58}));
    EXPECT_EQ(q[5].x0, 557 + 5 * 23);
    // None at very high contrast.
    AppliedContrastMode = 2;
    GameSettings.contrastMode = 2;
    EXPECT_TRUE(popups().empty());
    for (ScorePopup& p : ScorePopups) p = ScorePopup{};
}
