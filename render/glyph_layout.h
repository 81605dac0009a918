// Where the letters lie on the game's alphabet sheets, how far each glyph of
// the display-list font advances, and the kerning of letter pairs.
//
// Header only and free of OpenGL, so the data builder can draw the sheets to
// match these tables exactly.
//
// Display-list font ("alfabet.tga"): three fonts of 90 glyphs; list
// f x 90 + g draws glyph g of font f and advances by FontAdvanceWidths at the
// same absolute list number. List 89 (font 0's last glyph) is the blank, and
// list 178 (font 1's "@") is the blank of digit width used in digit-space
// mode.
//
// Glyph sets of the 256 x 256 alphabet sheets ("Alfabet2_tga.tga",
// "Alfabet3_tga.tga", "Alfabet4_tga.tga"): set 0 (small) in rows of 20 texels
// from texel row 0, set 1 (large) in rows of 26 texels from texel row 80. A
// glyph cell is the texel rectangle x .. x + w, top + row x height ..
// top + (row + 1) x height. Set 0 draws each cell narrowed by one texel on
// either side (x + 1 .. x + w - 1), so its art keeps a one-texel margin left
// and right. On "Alfabet3_tga.tga" (the ticket text sheet) texel rows 80..160
// hold the highlighted copy of set 0, 80 texels below the plain one.
#pragma once

#include <array>
#include <cstdint>

// ---- Display-list font -------------------------------------------------------

constexpr int kFontGlyphsPerFont = 90;
constexpr int kFontCount = 3;
constexpr int kFontListCount = kFontGlyphsPerFont * kFontCount + 1;  // 271 lists
constexpr int kFontBlankList = 89;
constexpr int kFontDigitBlankList = 178;

inline constexpr int8_t FontAdvanceWidths[kFontGlyphsPerFont * kFontCount] = {
    // font 0: A..Z, three further glyphs, a..z, three further glyphs
    10, 7, 9, 10, 7, 7, 11, 9, 3, 6, 9, 6, 12, 10, 12, 7, 12, 7, 8, 7, 9, 10, 14, 9, 9, 9, 10, 10, 11,
    8, 8, 7, 7, 7, 4, 8, 7, 3, 3, 7, 3, 10, 7, 8, 8, 8, 5, 5, 4, 7, 7, 11, 8, 8, 8, 8, 7, 8,
    // digits, ! ? . , : ; - + ' & %, icons 79..84, / = _ @, blank
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 3, 6, 3, 4, 3, 4, 4, 8, 3, 9, 10, 0, 0, 0, 0, 0, 0, 7, 7, 11, 12, 4,
    // font 1: as font 0 but "=" 0, "_" 0, "@" 8
    10, 7, 9, 10, 7, 7, 11, 9, 3, 6, 9, 6, 12, 10, 12, 7, 12, 7, 8, 7, 9, 10, 14, 9, 9, 9, 10, 10, 11,
    8, 8, 7, 7, 7, 4, 8, 7, 3, 3, 7, 3, 10, 7, 8, 8, 8, 5, 5, 4, 7, 7, 11, 8, 8, 8, 8, 7, 8,
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 3, 6, 3, 4, 3, 4, 4, 8, 3, 9, 10, 0, 0, 0, 0, 0, 0, 7, 0, 0, 8, 4,
    // font 2: as font 1
    10, 7, 9, 10, 7, 7, 11, 9, 3, 6, 9, 6, 12, 10, 12, 7, 12, 7, 8, 7, 9, 10, 14, 9, 9, 9, 10, 10, 11,
    8, 8, 7, 7, 7, 4, 8, 7, 3, 3, 7, 3, 10, 7, 8, 8, 8, 5, 5, 4, 7, 7, 11, 8, 8, 8, 8, 7, 8,
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 3, 6, 3, 4, 3, 4, 4, 8, 3, 9, 10, 0, 0, 0, 0, 0, 0, 7, 0, 0, 8, 4,
};

// The glyph number of a character within a font, or -1 when the font has no
// glyph for it (the blank is drawn instead).
constexpr int FontGlyphForChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 29 + (c - 'a');
    if (c >= '0' && c <= '9') return 58 + (c - '0');
    switch (c) {
    case '!': return 68;
    case '?': return 69;
    case '.': return 70;
    case ',': return 71;
    case ':': return 72;
    case ';': return 73;
    case '-': return 74;
    case '+': return 75;
    case '\'': return 76;
    case '&': return 77;
    case '%': return 78;
    case 0x14: return 79;  // icon glyphs selected by control characters
    case 0x02: return 80;
    case 0x06: return 81;
    case 0x04: return 82;
    case 0x01: return 84;
    case '/': return 85;
    case '=': return 86;
    case '_': return 87;
    case '@': return 88;
    default: return -1;
    }
}

// ---- Glyph sets of the alphabet sheets ---------------------------------------

struct GlyphCell {
    uint8_t x;    // texel column of the cell's left edge
    uint8_t w;    // cell width in texels (0: the set has no such glyph)
    uint8_t row;  // row number within the set
};

// Cell order in a set: capitals A..Z and three further letters no character
// reaches (0..28), small letters a..z and three more (29..57), digits 0..9
// (58..67), then the punctuation of kGlyphPunctuation (68..82).
constexpr int kGlyphCapitals = 0;
constexpr int kGlyphSmall = 29;
constexpr int kGlyphDigits = 58;
constexpr int kGlyphPunctuationFirst = 68;
constexpr int kGlyphCellCount = 83;
inline constexpr char kGlyphPunctuation[] = "!?.,:;-+'&%()@$";

struct GlyphSetLayout {
    int rowHeight;  // texels
    int top;        // texel row of the set's first row
    GlyphCell cells[kGlyphCellCount];
};

inline constexpr GlyphSetLayout GlyphSets[2] = {
    // Set 0: small letters, rows of 20 from texel row 0.
    {20, 0, {
        // A..Z
        {0, 12, 0}, {12, 10, 0}, {22, 11, 0}, {33, 11, 0}, {44, 10, 0}, {54, 9, 0}, {63, 12, 0},
        {75, 9, 0}, {84, 4, 0}, {88, 8, 0}, {96, 11, 0}, {107, 9, 0}, {116, 14, 0}, {130, 11, 0},
        {141, 12, 0}, {153, 10, 0}, {163, 12, 0}, {175, 10, 0}, {185, 10, 0}, {195, 9, 0},
        {204, 9, 0}, {213, 9, 0}, {222, 18, 0}, {0, 12, 1}, {12, 12, 1}, {24, 11, 1},
        {35, 7, 1}, {42, 7, 1}, {49, 7, 1},
        // a..z
        {56, 12, 1}, {68, 11, 1}, {79, 10, 1}, {89, 11, 1}, {100, 10, 1}, {110, 7, 1}, {117, 11, 1},
        {128, 10, 1}, {138, 5, 1}, {143, 6, 1}, {149, 10, 1}, {159, 5, 1}, {164, 15, 1}, {179, 10, 1},
        {189, 11, 1}, {200, 11, 1}, {211, 11, 1}, {222, 8, 1}, {230, 9, 1}, {239, 7, 1}, {246, 10, 1},
        {0, 10, 2}, {10, 15, 2}, {25, 10, 2}, {35, 11, 2}, {46, 10, 2},
        {56, 12, 2}, {68, 12, 2}, {80, 12, 2},
        // 0..9
        {194, 11, 2}, {205, 11, 2}, {216, 11, 2}, {227, 11, 2}, {238, 11, 2},
        {0, 11, 3}, {11, 11, 3}, {22, 11, 3}, {33, 11, 3}, {44, 11, 3},
        // ! ? . , : ; - + ' & % ( ) @ $
        {114, 5, 2}, {119, 10, 2}, {129, 5, 2}, {134, 5, 2}, {139, 5, 2}, {144, 5, 2}, {149, 8, 2},
        {157, 10, 2}, {167, 5, 2}, {172, 11, 2}, {183, 11, 2}, {55, 7, 3}, {62, 7, 3}, {69, 16, 3},
        {85, 11, 3},
    }},
    // Set 1: large letters, rows of 26 from texel row 80. On "Alfabet2_tga.tga"
    // texels x 193..238 of rows 184..212 and rows 236..256 belong to the name
    // entry's pieces and the wheel's symbols, so the set stays clear of them.
    {26, 80, {
        // A..Z
        {0, 16, 0}, {16, 15, 0}, {31, 15, 0}, {46, 16, 0}, {62, 14, 0}, {76, 13, 0}, {89, 16, 0},
        {105, 16, 0}, {121, 7, 0}, {128, 11, 0}, {139, 16, 0}, {155, 13, 0}, {168, 20, 0},
        {188, 16, 0}, {204, 17, 0}, {221, 15, 0}, {236, 17, 0}, {0, 16, 1}, {16, 15, 1},
        {31, 16, 1}, {47, 16, 1}, {63, 16, 1}, {79, 25, 1}, {104, 16, 1}, {120, 16, 1},
        {136, 15, 1}, {151, 0, 1}, {151, 0, 1}, {151, 0, 1},
        // a..z
        {0, 14, 2}, {14, 14, 2}, {28, 13, 2}, {41, 14, 2}, {55, 13, 2}, {68, 10, 2}, {78, 14, 2},
        {92, 14, 2}, {106, 7, 2}, {113, 8, 2}, {121, 13, 2}, {134, 7, 2}, {141, 20, 2}, {161, 14, 2},
        {175, 14, 2}, {189, 14, 2}, {203, 14, 2}, {217, 11, 2}, {228, 12, 2}, {240, 10, 2},
        {0, 14, 3}, {14, 14, 3}, {28, 19, 3}, {47, 14, 3}, {61, 14, 3}, {75, 13, 3},
        {88, 0, 3}, {88, 0, 3}, {88, 0, 3},
        // 0..9
        {88, 15, 3}, {103, 15, 3}, {118, 15, 3}, {133, 15, 3}, {148, 15, 3},
        {163, 15, 3}, {178, 15, 3}, {193, 15, 3}, {208, 15, 3}, {223, 15, 3},
        // ! ? . , : ; - + ' & % ( ) @ $   ("@" is absent in this set)
        {0, 7, 4}, {7, 12, 4}, {19, 7, 4}, {26, 7, 4}, {33, 7, 4}, {40, 7, 4}, {47, 10, 4},
        {57, 13, 4}, {70, 7, 4}, {77, 15, 4}, {92, 14, 4}, {106, 9, 4}, {115, 9, 4}, {124, 0, 4},
        {124, 14, 4},
    }},
};

// The cell of a character in a glyph set, or -1 when no cell holds it.
constexpr int GlyphCellForChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return kGlyphCapitals + (c - 'A');
    if (c >= 'a' && c <= 'z') return kGlyphSmall + (c - 'a');
    if (c >= '0' && c <= '9') return kGlyphDigits + (c - '0');
    for (int i = 0; kGlyphPunctuation[i]; i++)
        if (static_cast<unsigned char>(kGlyphPunctuation[i]) == c) return kGlyphPunctuationFirst + i;
    return -1;
}

// ---- Kerning -------------------------------------------------------------------

// Per set a table of 81 x 81 signed pixels, indexed by
// (kerning index of the current character) x 81 + (that of the previous one);
// the pen moves left by the value.
constexpr int kKerningIndexCount = 81;

constexpr int KerningIndexForChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 29 + (c - 'a');
    if (c >= '0' && c <= '9') return 69 + (c - '0');
    switch (c) {
    case '!': return 58;
    case '?': return 59;
    case '.': return 60;
    case ',': return 61;
    case ':': return 62;
    case ';': return 63;
    case '-': return 64;
    case '+': return 65;
    case '\'': return 66;
    case '&': return 67;
    case '%': return 68;
    case '(': return 79;
    case ')':
    case '@':
    case '$': return 80;
    default: return 0;
    }
}

struct KerningPair {
    char previous;
    char current;
    int8_t small;  // set 0
    int8_t large;  // set 1
};

inline constexpr KerningPair kKerningPairs[] = {
    {'A', 'V', 2, 3}, {'V', 'A', 2, 3}, {'A', 'W', 1, 2}, {'W', 'A', 1, 2}, {'A', 'T', 2, 2},
    {'T', 'A', 2, 2}, {'A', 'Y', 2, 3}, {'Y', 'A', 2, 3}, {'L', 'T', 2, 3}, {'L', 'V', 2, 3},
    {'L', 'W', 1, 2}, {'L', 'Y', 2, 3}, {'P', 'A', 1, 2}, {'F', 'A', 1, 2}, {'T', 'a', 2, 3},
    {'T', 'e', 2, 3}, {'T', 'o', 2, 3}, {'V', 'a', 1, 2}, {'V', 'e', 1, 2}, {'V', 'o', 1, 2},
    {'W', 'a', 1, 1}, {'W', 'e', 1, 1}, {'W', 'o', 1, 1}, {'Y', 'a', 2, 2}, {'Y', 'e', 2, 2},
    {'Y', 'o', 2, 2}, {'P', '.', 2, 3}, {'P', ',', 2, 3}, {'F', '.', 2, 3}, {'F', ',', 2, 3},
    {'T', '.', 2, 3}, {'T', ',', 2, 3}, {'V', '.', 2, 3}, {'V', ',', 2, 3}, {'W', '.', 1, 2},
    {'Y', '.', 2, 3}, {'r', '.', 1, 1}, {'r', ',', 1, 1}, {'L', '\'', 3, 4}, {'f', '\'', -1, -2},
};

constexpr std::array<int8_t, kKerningIndexCount * kKerningIndexCount> BuildKerningTable(int set) {
    std::array<int8_t, kKerningIndexCount * kKerningIndexCount> table{};
    for (const KerningPair& pair : kKerningPairs) {
        const int current = KerningIndexForChar(static_cast<unsigned char>(pair.current));
        const int previous = KerningIndexForChar(static_cast<unsigned char>(pair.previous));
        table[current * kKerningIndexCount + previous] = set == 0 ? pair.small : pair.large;
    }
    return table;
}

inline constexpr std::array<int8_t, kKerningIndexCount * kKerningIndexCount> GlyphKerning[2] = {
    BuildKerningTable(0), BuildKerningTable(1)};

// ---- The name wheel's symbols on "Alfabet2_tga.tga" -------------------------

// The name entry passes its command symbols as digits: "1" and "6" delete
// (the second look of "1" clears a proposed name and is drawn 1 pixel
// lower), "2" and "7" switch case, "3" and "0" add a space, "4" and "9" end
// the entry; "8" is spare. The punctuation the wheel draws ("!", "?", ".",
// "+", "'", "&", "%") uses the cells of glyph set 1.
struct WheelSymbolCell {
    char symbol;
    uint8_t x, y, w, h;  // texel rectangle
};

inline constexpr WheelSymbolCell kWheelSymbolCells[] = {
    {'0', 0, 210, 20, 26},   {'1', 20, 210, 20, 26},  {'2', 40, 210, 20, 26}, {'3', 60, 210, 20, 26},
    {'4', 80, 210, 20, 26},  {'6', 100, 210, 20, 26}, {'7', 120, 210, 20, 26}, {'8', 140, 210, 20, 26},
    {'9', 160, 210, 20, 26},
};
// The second look of "1".
inline constexpr WheelSymbolCell kWheelClearSymbolCell = {'1', 180, 210, 20, 26};
inline constexpr char kWheelPunctuation[] = "!?.+'&%";
