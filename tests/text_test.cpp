// The text renderers: display-list font text, glyph-quad text with kerning,
// its measure-only mode, the wheel letters, and the sheet layout tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/loading_screen.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "render/glyph_layout.h"
#include "render/text.h"
#include "tests/recorded_calls.h"

namespace {

// Texture coordinates of the glyph quads are single precision.
std::string Tf(double texels) {
    char buf[48];
    snprintf(buf, sizeof buf, "%.9g", static_cast<double>(static_cast<float>(texels / 256.0)));
    return buf;
}

double Measure(const char* text, int set, bool tabular = false, double scale = 1.0, uint8_t tightW = 0) {
    return DrawGlyphText(text, set, tabular, 0, 0, nullptr, 0, 0, tightW, 0.0, 0.0, scale, 1.0);
}

class TextTest : public ::testing::Test {
protected:
    // The shared records these tests change, back to their start (also
    // afterwards, so that other tests find them untouched).
    static void ResetShared() {
        GameSettings = GameSettingsRecord{};
        DemoRunActive = 0;
        NameEntryState = NameEntryRecord{};
        FontListBase = 1000;
        for (int i = 0; i < kTextureSlotCount; i++) TextureNames[i] = 1000 + i;
    }
    void SetUp() override {
        ResetShared();
        QGL_InitRecording();
    }
    void TearDown() override {
        ResetShared();
        for (GLuint& name : TextureNames) name = 0;
        FontListBase = 0;
    }
};

// ---- Display-list font ----

TEST_F(TextTest, FontTextListNumbersAndDigitSpaces) {
    uint16_t lists[kFontTextMaxChars];
    ASSERT_EQ(FontTextLists("Ab1 !/\x14", 1, 0, lists), 7);
    EXPECT_EQ(std::vector<uint16_t>(lists, lists + 7), (std::vector<uint16_t>{90, 120, 149, 89, 158, 175, 169}));

    // Blanks take digit width until a character other than a blank, a dot
    // or a digit ends the mode for the rest of the text.
    ASSERT_EQ(FontTextLists("  1.5 x 2", 0, 1, lists), 9);
    EXPECT_EQ(std::vector<uint16_t>(lists, lists + 9),
              (std::vector<uint16_t>{178, 178, 59, 70, 63, 178, 52, 89, 60}));
    EXPECT_EQ(DrawFontText("  1.5 x 2", 0, 0, 0, 0, 1, 0), 8 + 8 + 8 + 3 + 8 + 8 + 8 + 4 + 8);
    EXPECT_EQ(DrawFontText("  1.5 x 2", 0, 0, 0, 0, 0, 0), 4 + 4 + 8 + 3 + 8 + 4 + 8 + 4 + 8);
    // "=", "_" and "@" differ between font 0 and the others.
    EXPECT_EQ(DrawFontText("=_@", 0, 0, 0, 0, 0, 0), 7 + 11 + 12);
    EXPECT_EQ(DrawFontText("=_@", 2, 0, 0, 0, 0, 0), 0 + 0 + 8);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(TextTest, FontTextDrawsItsListsAndIsCutAt400Characters) {
    EXPECT_EQ(DrawFontText("Hi", 0, 30, 40, 1, 0, 1), 9 + 3);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{
                              "glBindTexture 3553 1299", "glPushMatrix", "glColor4f 1 1 1 0.400000006",
                              "glTranslated 30 560 0", "glListBase 1000", "glCallLists 2 5123 0",
                              "glColor4f 1 1 1 1", "glPopMatrix"}));

    QGL_ClearRecording();
    const std::string longText(450, 'A');
    EXPECT_EQ(DrawFontText(longText.c_str(), 0, 0, 0, 0, 0, 1), 400 * 10);
    EXPECT_EQ(Recorded({QGL_glCallLists}), (std::vector<std::string>{"glCallLists 400 5123 0"}));
}

// ---- Glyph text ----

TEST_F(TextTest, MeasureOnlyNeedsNoContext) {
    // With every GL entry point gone, measuring must still work.
#define QGL_CLEAR(ret, name, params, args) q##name = nullptr;
    QGL_FUNCTIONS(QGL_CLEAR)
#undef QGL_CLEAR
    const double width = DrawGlyphText("Falling AWAY 123", 1, 0, 0, 1, nullptr, 0, 3, 1, 10.0, 20.0, 1.5, 0.5);
    const int fontWidth = DrawFontText("Score: 100", 0, 0, 0, 0, 1, 0);
    QGL_InitRecording();
    EXPECT_GT(width, 0.0);
    EXPECT_GT(fontWidth, 0);
    // Drawing gives the same width as measuring.
    EXPECT_DOUBLE_EQ(DrawGlyphText("Falling AWAY 123", 1, 0, 1, 1, nullptr, 0, 3, 1, 10.0, 20.0, 1.5, 0.5), width);
}

TEST_F(TextTest, GlyphQuadsOfTheSmallSet) {
    const double width = DrawGlyphText("Ab", 0, 0, 1, 0, nullptr, 0, 0, 0, 100.0, 50.0, 1.0, 1.0);
    // A: cell x 0 w 12 row 0, drawn narrowed to texels 1..11 (10 wide), then
    // advances 9 + 2; b: cell x 68 w 11 row 1, texels 69..78.
    const std::vector<std::string> expected = {
        "glPushMatrix",
        "glBindTexture 3553 1081",
        "glBegin 7",
        "glTexCoord2f " + Tf(1) + " 0",
        "glVertex2d 100 550",
        "glTexCoord2f " + Tf(1) + " " + Tf(20),
        "glVertex2d 100 530",
        "glTexCoord2f " + Tf(11) + " " + Tf(20),
        "glVertex2d 110 530",
        "glTexCoord2f " + Tf(11) + " 0",
        "glVertex2d 110 550",
        "glTexCoord2f " + Tf(69) + " " + Tf(20),
        "glVertex2d 111 550",
        "glTexCoord2f " + Tf(69) + " " + Tf(40),
        "glVertex2d 111 530",
        "glTexCoord2f " + Tf(78) + " " + Tf(40),
        "glVertex2d 120 530",
        "glTexCoord2f " + Tf(78) + " " + Tf(20),
        "glVertex2d 120 550",
        "glEnd",
        "glPopMatrix",
    };
    EXPECT_EQ(Recorded(), expected);  // colour mode 0, style 0, alpha 1: no colour at all
    EXPECT_DOUBLE_EQ(width, 11 + 10);
}

TEST_F(TextTest, LargeSetQuadsAreFourPixelsShortAndAdvanceTwoLess) {
    const double width = DrawGlyphText("A", 1, 0, 1, 0, nullptr, 0, 0, 0, 10.0, 100.0, 2.0, 1.0);
    EXPECT_DOUBLE_EQ(width, (16 - 2) * 2.0);
    EXPECT_EQ(Recorded({QGL_glVertex2d, QGL_glTexCoord2f}),
              (std::vector<std::string>{"glTexCoord2f 0 " + Tf(80), "glVertex2d 10 500",
                                        "glTexCoord2f 0 " + Tf(106), "glVertex2d 10 452",
                                        "glTexCoord2f " + Tf(16) + " " + Tf(106), "glVertex2d 42 452",
                                        "glTexCoord2f " + Tf(16) + " " + Tf(80), "glVertex2d 42 500"}));
}

TEST_F(TextTest, KerningBlanksTabularAndTightW) {
    // "AV": 11 + 8 advances, pulled together by the pair's kerning of 2.
    EXPECT_EQ(GlyphPairKerning('V', 'A'), 2);
    EXPECT_DOUBLE_EQ(Measure("AV", 0), 11 + 8 - 2);
    EXPECT_DOUBLE_EQ(Measure("AV", 0, true), 12 + 9);  // tabular: no kerning, W + 2 advances
    EXPECT_DOUBLE_EQ(Measure("A V", 0), 11 + 7 + 8);   // no kerning across a blank
    EXPECT_DOUBLE_EQ(Measure("AV", 1), 14 + 14 - 3);   // the large set has its own table

    struct Blank {
        int set;
        bool tabular;
        double scale;
        double advance;
    };
    for (const Blank& b : {Blank{0, false, 1.0, 7.0}, Blank{0, true, 1.0, 11.0}, Blank{1, false, 2.0, 10.0},
                           Blank{1, true, 2.0, 22.0}, Blank{0, false, 0.5, 4.5}})
        EXPECT_DOUBLE_EQ(Measure(" ", b.set, b.tabular, b.scale), b.advance) << b.set << " " << b.tabular;

    // A tightened "W" gives up a pixel on each side, but not as the first
    // character.
    EXPECT_DOUBLE_EQ(Measure("AWA", 0) - Measure("AWA", 0, false, 1.0, 1), 2.0);
    EXPECT_DOUBLE_EQ(Measure("WA", 0) - Measure("WA", 0, false, 1.0, 1), 0.0);

    // Pairs outside the kerning set are 0.
    EXPECT_EQ(GlyphPairKerning('V', '@'), 0);
    EXPECT_EQ(GlyphPairKerning('#', 'A'), 0);
    EXPECT_EQ(GlyphPairKerning('V', ' '), 0);
}

TEST_F(TextTest, PositionsArrayGetsEachPenAndIsBounded) {
    int positions[4] = {-1, -1, -1, -1};
    DrawGlyphText("AV W", 0, 0, 0, 0, positions, 3, 0, 1, 100.0, 0.0, 1.0, 1.0);
    EXPECT_EQ(positions[0], 100);
    EXPECT_EQ(positions[1], 109);  // 100 + 11 - 2 (kerning)
    EXPECT_EQ(positions[2], 117);  // after V's 8
    EXPECT_EQ(positions[3], -1);   // beyond the count given
}

TEST_F(TextTest, AsterisksInStyle1SwitchToTheHighlightedAlphabet) {
    const double width = DrawGlyphText("a*b*c", 0, 0, 1, 0, nullptr, 0, 1, 0, 0.0, 0.0, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(width, Measure("abc", 0));
    EXPECT_EQ(Recorded({QGL_glBindTexture}), (std::vector<std::string>{"glBindTexture 3553 1256"}));
    const auto texels = Recorded({QGL_glTexCoord2f});
    ASSERT_EQ(texels.size(), 12u);  // three quads, no asterisk
    EXPECT_EQ(texels[0], "glTexCoord2f " + Tf(57) + " " + Tf(20));
    EXPECT_EQ(texels[4], "glTexCoord2f " + Tf(69) + " " + Tf(100));  // b, 80 texels down
    EXPECT_EQ(texels[8], "glTexCoord2f " + Tf(80) + " " + Tf(20));
    // In any other style the asterisk is a character the sheets lack.
    EXPECT_DOUBLE_EQ(Measure("a*b*c", 0), Measure("abc", 0));
}

TEST_F(TextTest, ColourModesStylesAndTheReset) {
    struct Case {
        int colourMode, style;
        double alpha;
        bool demo;
        std::vector<std::string> colours;
        std::string sheet;
    };
    const Case cases[] = {
        {0, 0, 1.0, false, {}, "1081"},
        {0, 0, 0.5, false, {"glColor4f 1 1 1 0.5", "glColor4f 1 1 1 1"}, "1081"},
        {1, 0, 1.0, false, {"glColor4f 0 0 0 0.699999988", "glColor4f 1 1 1 1"}, "1081"},
        {1, 0, 0.5, false, {"glColor4f 0 0 0 0.349999994", "glColor4f 1 1 1 1"}, "1081"},
        {2, 8, 1.0, false, {"glColor4f 0 0 0 1", "glColor4f 1 1 1 1", "glColor4f 1 1 1 1"}, "1069"},
        {6, 0, 1.0, false, {"glColor4f 0.54296875 0.359375 0.16015625 1", "glColor4f 1 1 1 1"}, "1081"},
        {0, 3, 1.0, false, {"glColor4f 0.430000007 0.449999988 1 0.800000012", "glColor4f 1 1 1 1"}, "1081"},
        {0, 6, 1.0, false, {"glColor4f 0.99609375 0.796875 0.59765625 1", "glColor4f 1 1 1 1"}, "1081"},
        {1, 6, 1.0, false, {"glColor4f 0 0 0 0.699999988", "glColor4f 1 1 1 1"}, "1081"},  // 6 needs mode 0
        {0, 1, 1.0, false, {}, "1256"},
        // A demo run in a contrast mode draws plain small text in style 2.
        {0, 0, 1.0, true, {"glColor4f 0.699999988 0.800000012 0.75 1", "glColor4f 1 1 1 1"}, "1069"},
    };
    for (const Case& c : cases) {
        DemoRunActive = c.demo;
        GameSettings.contrastMode = c.demo ? 1 : 0;
        QGL_ClearRecording();
        DrawGlyphText("x", 0, 0, 1, c.colourMode, nullptr, 0, c.style, 0, 0.0, 0.0, 1.0, c.alpha);
        EXPECT_EQ(Recorded({QGL_glColor4f}), c.colours) << c.colourMode << " " << c.style << " " << c.alpha;
        EXPECT_EQ(Recorded({QGL_glBindTexture})[0], "glBindTexture 3553 " + c.sheet);
    }
}

TEST_F(TextTest, WheelLettersAreCentredAndTurned) {
    DrawWheelLetter('A', 400.0, 300.0, M_PI, 2.0, 0.4);
    // The quad holds the glyph upside down; the wheel's half turn shows it
    // upright. Set 1's A: texels 0..16 x 80..106.
    EXPECT_EQ(Recorded(), (std::vector<std::string>{
                              "glPushMatrix", "glBindTexture 3553 1081", "glTranslated 400 300 0",
                              "glRotated 180 0 0 1", "glColor4f 0.400000006 0.400000006 0.400000006 1",
                              "glBegin 7", "glTexCoord2d 0.0625 0.4140625", "glVertex2d -16 26",
                              "glTexCoord2d 0.0625 0.3125", "glVertex2d -16 -26", "glTexCoord2d 0 0.3125",
                              "glVertex2d 16 -26", "glTexCoord2d 0 0.4140625", "glVertex2d 16 26", "glEnd",
                              "glColor4f 1 1 1 1", "glPopMatrix"}));

    // Symbols without a picture draw nothing.
    QGL_ClearRecording();
    DrawWheelLetter('5', 400.0, 300.0, 0.0, 1.0, 1.0);
    DrawWheelLetter('#', 400.0, 300.0, 0.0, 1.0, 1.0);
    EXPECT_TRUE(Recorded().empty());

    // The delete symbol's clearing look is a different picture, 1 pixel lower.
    DrawWheelLetter('1', 400.0, 300.0, 0.0, 1.0, 1.0);
    const std::string plain = Recorded({QGL_glTexCoord2d})[0];
    QGL_ClearRecording();
    NameEntryState.prefilled = 1;
    DrawWheelLetter('1', 400.0, 300.0, 0.0, 1.0, 1.0);
    EXPECT_EQ(Recorded({QGL_glTranslated})[0], "glTranslated 400 299 0");
    EXPECT_NE(Recorded({QGL_glTexCoord2d})[0], plain);
}

// ---- The sheet layout the data builder draws to ----

struct Rect {
    int x0, y0, x1, y1;
};
bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

TEST(GlyphLayoutTest, CellsFitTheSheetAndDoNotOverlap) {
    std::vector<Rect> large;
    for (int set = 0; set < 2; set++) {
        const GlyphSetLayout& layout = GlyphSets[set];
        std::vector<Rect> cells;
        for (int i = 0; i < kGlyphCellCount; i++) {
            const GlyphCell& c = layout.cells[i];
            if (c.w == 0) continue;
            Rect r{c.x, layout.top + c.row * layout.rowHeight, c.x + c.w, layout.top + (c.row + 1) * layout.rowHeight};
            EXPECT_LE(r.x1, 256) << set << " " << i;
            EXPECT_LE(r.y1, set == 0 ? 80 : 256) << set << " " << i;  // set 0 leaves room for the highlight copy
            for (const Rect& other : cells) EXPECT_FALSE(Overlap(r, other)) << "set " << set << " cell " << i;
            cells.push_back(r);
        }
        if (set == 1) large = cells;
    }
    // Set 1 and the wheel symbols keep clear of the name entry's pieces on
    // "Alfabet2_tga.tga" (bracket, underline, arrow) and of each other.
    const Rect pieces[] = {{220, 185, 238, 212}, {0, 237, 170, 240}, {193, 189, 219, 208}};
    std::vector<Rect> symbols;
    for (const WheelSymbolCell& s : kWheelSymbolCells) symbols.push_back({s.x, s.y, s.x + s.w, s.y + s.h});
    const WheelSymbolCell& clear = kWheelClearSymbolCell;
    symbols.push_back({clear.x, clear.y, clear.x + clear.w, clear.y + clear.h});
    for (const Rect& piece : pieces) {
        for (const Rect& r : large) EXPECT_FALSE(Overlap(r, piece));
        for (const Rect& r : symbols) EXPECT_FALSE(Overlap(r, piece));
    }
    for (const Rect& s : symbols)
        for (const Rect& r : large) EXPECT_FALSE(Overlap(r, s));
}

TEST(GlyphLayoutTest, KnownCellsAndWidths) {
    struct Known {
        int set;
        char c;
        int x, w, row;
    };
    const Known known[] = {
        {0, 'A', 0, 12, 0},  {0, 'I', 84, 4, 0},  {0, 'W', 222, 18, 0}, {0, 'a', 56, 12, 1},
        {0, '0', 194, 11, 2}, {0, '4', 238, 11, 2}, {0, '5', 0, 11, 3},  {0, '9', 44, 11, 3},
        {0, '!', 114, 5, 2}, {0, '(', 55, 7, 3},  {1, 'A', 0, 16, 0},   {1, 'R', 0, 16, 1},
        {1, 'W', 79, 25, 1}, {1, '@', 124, 0, 4},
    };
    for (const Known& k : known) {
        const GlyphCell& cell = GlyphSets[k.set].cells[GlyphCellForChar(k.c)];
        EXPECT_EQ(cell.x, k.x) << k.set << k.c;
        EXPECT_EQ(cell.w, k.w) << k.set << k.c;
        EXPECT_EQ(cell.row, k.row) << k.set << k.c;
    }
    for (int d = 0; d < 10; d++) {
        EXPECT_EQ(GlyphSets[0].cells[kGlyphDigits + d].w, 11);
        EXPECT_EQ(GlyphSets[1].cells[kGlyphDigits + d].w, 15);
    }
    EXPECT_EQ(FontAdvanceWidths[kFontBlankList], 4);
    EXPECT_EQ(FontAdvanceWidths[kFontDigitBlankList], 8);
    // Kerning values stay within -2..4.
    for (int set = 0; set < 2; set++)
        for (int8_t v : GlyphKerning[set]) {
            EXPECT_GE(v, -2);
            EXPECT_LE(v, 4);
        }
}

}  // namespace
