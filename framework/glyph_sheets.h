// Where each letter lies on the font and alphabet sheets of the data
// archive. The data builder draws the sheets from these tables and the text
// renderers cut their glyphs with them, so both always agree.
#pragma once

#include <cstdint>

// ---- The display-list font, "alfabet.tga" (256 x 256) ----
// Three fonts of 90 glyphs; glyph i of the sheet (i = font x 90 + glyph)
// lies in cell (14 x (i mod 18), 17 x (i div 18)), 14 x 17 texels.
constexpr int kFontGlyphCount = 270;
constexpr int kFontGlyphsPerFont = 90;
constexpr int kFontSheetColumns = 18;
constexpr int kFontCellWidth = 14;
constexpr int kFontCellHeight = 17;
// Advance of each glyph in canvas units (fonts at 0, 90 and 180).
extern const int8_t FontAdvanceWidths[kFontGlyphCount];
// The character drawn as glyph g (0..89) of every font, as UTF-8; empty for
// the icon glyphs 79..84 and the blank 89. Fonts 1 and 2 leave glyphs
// 86..88 blank as well (glyph 88 of font 1 is the digit-wide space).
extern const char* const FontGlyphText[kFontGlyphsPerFont];

// ---- The glyph sets of the alphabet sheets ----
// "Alfabet2_tga.tga", "Alfabet3_tga.tga", "Alfabet4_tga.tga" (256 x 256).
// A glyph's texel rectangle is x .. x + w across and
// topOffset + row x rowHeight .. + rowHeight down.
struct GlyphRect {
    uint8_t x;
    uint8_t w;
    uint8_t row;
};
constexpr int kGlyphLetterCount = 29;  // A..Z (a..z) and three more letters
constexpr int kGlyphPunctuationCount = 15;
// The punctuation entries in table order.
constexpr const char* kGlyphPunctuation = "!?.,:;-+'&%()@$";
// The three further letters after Z and z, as UTF-8.
extern const char* const GlyphExtraCapitals[3];
extern const char* const GlyphExtraSmall[3];

struct GlyphSetLayout {
    int rowHeight;
    int topOffset;
    GlyphRect capitals[kGlyphLetterCount];
    GlyphRect small[kGlyphLetterCount];
    GlyphRect digits[10];  // every digit has the set's digit width
    GlyphRect punctuation[kGlyphPunctuationCount];
};
constexpr int kGlyphSetCount = 2;
extern const GlyphSetLayout GlyphSets[kGlyphSetCount];
// Style 1 draws "*...*" text from a highlighted copy of the alphabet this
// many texels further down "Alfabet3_tga.tga".
constexpr int kGlyphHighlightOffset = 80;

// The glyph of character c in a set, or null when the set has none.
const GlyphRect* FindGlyphRect(int set, char c);

// The name-entry wheel's symbols on "Alfabet2_tga.tga": the punctuation
// "!?.+'&%" and the command digits "0".."4", "6".."9", plus the second look
// of "1". Rectangles in texels.
struct SheetRect {
    uint8_t x, y, w, h;
};
constexpr const char* kWheelSymbols = "!?.+'&%012346789";
constexpr int kWheelSymbolCount = 16;
extern const SheetRect WheelSymbolRects[kWheelSymbolCount];
extern const SheetRect WheelSymbolOneAlternate;
// Further pieces of "Alfabet2_tga.tga" drawn by the name entry.
extern const SheetRect NameEntryBracketRect;    // (220, 185) 18 x 27
extern const SheetRect NameEntryUnderlineRect;  // (0, 237) 170 x 3
extern const SheetRect NameEntryArrowRect;      // (193, 189) 26 x 19

// ---- The menu font, "Alfabet_meny_v2_tga.tga" (two 256 x 256 pages) ----
// Four styles: style 1 page 0 left half, style 2 page 0 right half (u + 128),
// style 3 page 1 left half, style 4 page 1 right half. Glyph g (0..47) is a
// cell 32 texels high at u = MenuFontColumns[g] within the half and
// v = 32 x MenuFontRows[g], MenuFontWidths[g] texels wide; the pen advances
// by the width - 6 (a blank 8, '<' width - 5).
constexpr int kMenuFontGlyphCount = 48;
constexpr int kMenuFontCellHeight = 32;
extern const uint8_t MenuFontColumns[kMenuFontGlyphCount];
extern const uint8_t MenuFontRows[kMenuFontGlyphCount];
extern const uint8_t MenuFontWidths[kMenuFontGlyphCount];
// The character drawn as menu glyph g (0 for the two unused glyphs).
extern const char MenuFontCharacters[kMenuFontGlyphCount + 1];
// Menu font glyph of a character ('<' uses the '>' glyph mirrored).
int MenuFontGlyph(char c);
