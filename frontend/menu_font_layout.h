// Where the letters of the menu font lie on "Alfabet_meny_v2_tga.tga", a
// strip of two 256 x 256 pages. Header only, so the data builder draws the
// sheet from the same tables the menu drawing reads.
//
// Style 1 uses page 0's left half, style 2 its right half (u + 128), style 3
// page 1's left half and style 4 its right half. Glyph g (0..47) is a cell
// 32 texels high at u = MenuFontColumns[g] within the half and
// v = 32 x MenuFontRows[g], MenuFontWidths[g] texels wide. The pen advances
// by the width - 6 (a blank by 8, '<' by the width - 5), so the ink keeps 4
// texels clear of each side of its cell.
#pragma once

#include <cstdint>

constexpr int kMenuFontGlyphCount = 48;
constexpr int kMenuFontCellHeight = 32;
constexpr int kMenuFontHalfWidth = 128;

// clang-format off
inline constexpr uint8_t MenuFontColumns[kMenuFontGlyphCount] = {
    0, 21, 43, 63, 85, 106, 0, 22, 44, 58, 74, 96, 0, 29, 51, 73, 95, 0, 18, 38, 55, 77, 99, 0,
    22, 44, 64, 78, 92, 92, 106, 0, 13, 13, 29, 45, 73, 95, 0, 22, 44, 66, 88, 0, 22, 44, 66, 92,
};
inline constexpr uint8_t MenuFontRows[kMenuFontGlyphCount] = {
    0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4,
    4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7,
};
inline constexpr uint8_t MenuFontWidths[kMenuFontGlyphCount] = {
    21, 22, 20, 22, 21, 17, 22, 22, 14, 16, 22, 14, 29, 22, 22, 22, 22, 18, 20, 17, 22, 22, 28, 22,
    22, 20, 14, 14, 0, 14, 20, 13, 0, 16, 16, 28, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 26, 22,
};
// clang-format on

// The character drawn as glyph g; a blank for the two unused glyphs 28, 32.
inline constexpr char MenuFontCharacters[kMenuFontGlyphCount + 1] =
    "abcdefghijklmnopqrstuvwxyz.: !?' ()%0123456789&>";

// The glyph of a character: 'a'..'z' 0..25, '.' 26, ':' 27, '!' 29, '?' 30,
// apostrophe 31, '(' 33, ')' 34, '%' 35, digits 36..45, '&' 46, '>' and '<'
// (drawn mirrored) 47; any other character glyph 0.
constexpr int MenuFontGlyph(char c) {
    if (c == '<') return 47;
    if (c == ' ' || c == '\0') return 0;
    for (int g = 0; g < kMenuFontGlyphCount; ++g)
        if (MenuFontCharacters[g] == c) return g;
    return 0;
}
