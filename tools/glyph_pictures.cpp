// The font and alphabet sheets, drawn from the glyph tables so that the text
// renderers find every letter where they look for it.
#include "tools/glyph_pictures.h"

#include <cstring>

#include "frontend/menu_font_layout.h"
#include "render/glyph_layout.h"

namespace {

constexpr Rgba kWhite = {255, 255, 255, 255};
constexpr Rgba kHighlight = {255, 226, 120, 255};
// Style 1 draws "*...*" words from a highlighted copy of the small set this
// many texels further down "Alfabet3_tga.tga".
constexpr int kHighlightOffset = 80;

// The display-list font: glyph i of the sheet in cell (14 (i mod 18),
// 17 (i div 18)), 14 x 17 texels, its ink within its advance width.
constexpr int kFontCellWidth = 14;
constexpr int kFontCellHeight = 17;
constexpr int kFontSheetColumns = 18;

// The three letters after Z and z that no character reaches.
const char* const kExtraCapitals[3] = {"\xC3\x85", "\xC3\x84", "\xC3\x96"};
const char* const kExtraSmall[3] = {"\xC3\xA5", "\xC3\xA4", "\xC3\xB6"};

// The text drawn as glyph g of a font; empty for the icons and blanks.
std::string FontGlyphText(int glyph) {
    if (glyph >= 26 && glyph <= 28) return kExtraCapitals[glyph - 26];
    if (glyph >= 55 && glyph <= 57) return kExtraSmall[glyph - 55];
    for (int c = 0x20; c < 0x7F; ++c)
        if (FontGlyphForChar(static_cast<unsigned char>(c)) == glyph)
            return std::string(1, char(c));
    return "";
}

void PaintFontSheet(Picture& sheet) {
    const Rgba colours[3] = {kWhite, kWhite, {255, 244, 200, 255}};
    const TextFace faces[3] = {kFaceSans, kFaceBold, kFaceSans};
    for (int i = 0; i < kFontGlyphsPerFont * kFontCount; ++i) {
        int font = i / kFontGlyphsPerFont, glyph = i % kFontGlyphsPerFont;
        std::string text = FontGlyphText(glyph);
        int advance = FontAdvanceWidths[i];
        // Fonts 1 and 2 advance 0 for "=" and "_", and their "@" is the
        // blank of digit width.
        if (text.empty() || advance < 2 || (font > 0 && glyph == 88)) continue;
        int x = kFontCellWidth * (i % kFontSheetColumns);
        int y = kFontCellHeight * (i / kFontSheetColumns);
        int inkWidth = advance - 1 < kFontCellWidth ? advance - 1 : kFontCellWidth;
        DrawGlyphInBox(sheet, text, 12, faces[font], x, y, inkWidth, kFontCellHeight, 13,
                       colours[font], false);
    }
}

// One glyph of a set: the ink stays one texel inside each side of its cell
// (the small set narrows its quads by that much, and the pen advances by
// less than the cell's width).
void PaintSetGlyph(Picture& sheet, int set, const GlyphCell& cell, const std::string& text,
                   int yShift, Rgba colour, TextFace face) {
    const GlyphSetLayout& layout = GlyphSets[set];
    if (cell.w < 3) return;
    int top = layout.top + cell.row * layout.rowHeight + yShift;
    int size = set == 0 ? 15 : 20;
    int baseline = set == 0 ? 15 : 20;
    DrawGlyphInBox(sheet, text, size, face, cell.x + 1, top, cell.w - 2, layout.rowHeight, baseline,
                   colour, true);
}

void PaintGlyphSet(Picture& sheet, int set, int yShift, Rgba colour, TextFace face) {
    const GlyphSetLayout& layout = GlyphSets[set];
    for (int i = 0; i < 29; ++i) {
        std::string capital = i < 26 ? std::string(1, char('A' + i)) : kExtraCapitals[i - 26];
        std::string small = i < 26 ? std::string(1, char('a' + i)) : kExtraSmall[i - 26];
        PaintSetGlyph(sheet, set, layout.cells[kGlyphCapitals + i], capital, yShift, colour, face);
        PaintSetGlyph(sheet, set, layout.cells[kGlyphSmall + i], small, yShift, colour, face);
    }
    for (int d = 0; d < 10; ++d)
        PaintSetGlyph(sheet, set, layout.cells[kGlyphDigits + d], std::string(1, char('0' + d)),
                      yShift, colour, face);
    for (int p = 0; kGlyphPunctuation[p]; ++p)
        PaintSetGlyph(sheet, set, layout.cells[kGlyphPunctuationFirst + p],
                      std::string(1, kGlyphPunctuation[p]), yShift, colour, face);
}

void PaintSymbol(Picture& sheet, const WheelSymbolCell& cell, const char* text, int yShift) {
    DrawGlyphInBox(sheet, text, 20, kFaceBold, cell.x + 1, cell.y + yShift, cell.w - 2, cell.h, 20,
                   kWhite, true);
}

// "Alfabet2_tga.tga": both sets, the name wheel's symbols and the pieces of
// the name entry: bracket (220, 185) 18 x 27, underline (0, 237) 170 x 3,
// direction arrow (193, 189) 26 x 19.
void PaintWheelSheet(Picture& sheet) {
    PaintGlyphSet(sheet, 0, 0, kWhite, kFaceSans);
    PaintGlyphSet(sheet, 1, 0, kWhite, kFaceBold);
    for (const WheelSymbolCell& cell : kWheelSymbolCells) {
        const char* look = "";
        switch (cell.symbol) {
            case '1':
            case '6':
                look = "\xE2\x86\x90";
                break;  // delete: left arrow
            case '2':
            case '7':
                look = "\xE2\x87\xA7";
                break;  // case: shift arrow
            case '3':
            case '0':
                look = "\xE2\x90\xA3";
                break;  // space: open box
            case '4':
            case '9':
                look = "\xE2\x9C\x93";
                break;  // end: check mark
            default:
                look = "8";
                break;
        }
        PaintSymbol(sheet, cell, look, 0);
    }
    PaintSymbol(sheet, kWheelClearSymbolCell, "\xE2\x86\x90", 1);

    // The bracket as the right one, "]": the name entry mirrors it for the
    // left.
    sheet.FillRect(220 + 10, 185 + 1, 4, 25, kWhite);
    sheet.FillRect(220 + 4, 185 + 1, 10, 3, kWhite);
    sheet.FillRect(220 + 4, 185 + 23, 10, 3, kWhite);
    sheet.FillRect(0, 237, 170, 3, kWhite);
    for (int col = 0; col < 24; ++col) {
        int half = 17 * (24 - col) / 48;
        sheet.FillRect(193 + 1 + col, 189 + 9 - half, 1, 2 * half + 1, kWhite);
    }
}

void PaintMenuFontHalf(Picture& sheet, int left, int style) {
    for (int g = 0; g < kMenuFontGlyphCount; ++g) {
        char c = MenuFontCharacters[g];
        int w = MenuFontWidths[g];
        if (c == ' ' || w <= 8) continue;
        int x = left + MenuFontColumns[g] + 4, y = kMenuFontCellHeight * MenuFontRows[g];
        std::string text(1, c);
        if (style == 3) {
            // The shadow layer: dark, spread by a pixel each way.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    DrawGlyphInBox(sheet, text, 24, kFaceBold, x + dx, y + dy + 1, w - 8,
                                   kMenuFontCellHeight, 24, {0, 0, 0, 110}, true);
        } else if (style == 4) {
            // The glow: a bright halo behind the letter.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    DrawGlyphInBox(sheet, text, 24, kFaceBold, x + dx, y + dy, w - 8,
                                   kMenuFontCellHeight, 24, {255, 240, 180, 40}, true);
            DrawGlyphInBox(sheet, text, 24, kFaceBold, x, y, w - 8, kMenuFontCellHeight, 24, kWhite,
                           true);
        } else {
            Rgba colour = style == 1 ? kWhite : Rgba{225, 225, 225, 255};
            DrawGlyphInBox(sheet, text, 24, kFaceBold, x, y, w - 8, kMenuFontCellHeight, 24, colour,
                           true);
        }
    }
}

}  // namespace

bool PaintGlyphPicture(const std::string& name, Picture* out) {
    if (name == "alfabet.tga") {
        *out = Picture(256, 256);
        PaintFontSheet(*out);
    } else if (name == "Alfabet2_tga.tga") {
        *out = Picture(256, 256);
        PaintWheelSheet(*out);
    } else if (name == "Alfabet3_tga.tga") {
        // Style 1: the small set, and its highlighted copy further down.
        *out = Picture(256, 256);
        PaintGlyphSet(*out, 1, 0, kWhite, kFaceBold);
        out->ClearRect(0, kHighlightOffset, 256, 80, {0, 0, 0, 0});
        PaintGlyphSet(*out, 0, 0, kWhite, kFaceBold);
        PaintGlyphSet(*out, 0, kHighlightOffset, kHighlight, kFaceBold);
    } else if (name == "Alfabet4_tga.tga") {
        *out = Picture(256, 256);
        PaintGlyphSet(*out, 0, 0, kWhite, kFaceSans);
        PaintGlyphSet(*out, 1, 0, kWhite, kFaceSans);
    } else if (name == "Alfabet_meny_v2_tga.tga") {
        *out = Picture(512, 256);
        PaintMenuFontHalf(*out, 0, 1);
        PaintMenuFontHalf(*out, 128, 2);
        PaintMenuFontHalf(*out, 256, 3);
        PaintMenuFontHalf(*out, 384, 4);
    } else {
        return false;
    }
    return true;
}
