// The font and alphabet sheets, drawn from the glyph tables so that the text
// renderers find every letter where they look for it.
#include "tools/glyph_pictures.h"

#include <cstring>

#include "framework/glyph_sheets.h"

namespace {

constexpr Rgba kWhite = {255, 255, 255, 255};
constexpr Rgba kHighlight = {255, 226, 120, 255};

void PaintFontSheet(Picture& sheet) {
    const Rgba colours[3] = {kWhite, kWhite, {255, 244, 200, 255}};
    const TextFace faces[3] = {kFaceSans, kFaceBold, kFaceSans};
    for (int i = 0; i < kFontGlyphCount; ++i) {
        int font = i / kFontGlyphsPerFont, glyph = i % kFontGlyphsPerFont;
        const char* text = FontGlyphText[glyph];
        if (font > 0 && glyph >= 86 && glyph <= 88) continue;  // blank in fonts 1 and 2
        int advance = FontAdvanceWidths[i];
        if (!*text || advance < 2) continue;
        int x = kFontCellWidth * (i % kFontSheetColumns);
        int y = kFontCellHeight * (i / kFontSheetColumns);
        int inkWidth = advance - 1 < kFontCellWidth ? advance - 1 : kFontCellWidth;
        DrawGlyphInBox(sheet, text, 12, faces[font], x, y, inkWidth, kFontCellHeight, 13,
                       colours[font], false);
    }
}

// One glyph of a set: the ink stays one texel inside each side of its
// rectangle (the small set narrows its quads by that much, and the pen
// advances by less than the rectangle's width).
void PaintSetGlyph(Picture& sheet, int set, const GlyphRect& r, const std::string& text, int yShift,
                   Rgba colour, TextFace face) {
    const GlyphSetLayout& layout = GlyphSets[set];
    if (r.w < 3) return;
    int top = layout.topOffset + r.row * layout.rowHeight + yShift;
    int size = set == 0 ? 15 : 20;
    int baseline = set == 0 ? 15 : 20;
    DrawGlyphInBox(sheet, text, size, face, r.x + 1, top, r.w - 2, layout.rowHeight, baseline,
                   colour, true);
}

void PaintGlyphSet(Picture& sheet, int set, int yShift, Rgba colour, TextFace face) {
    const GlyphSetLayout& layout = GlyphSets[set];
    for (int i = 0; i < kGlyphLetterCount; ++i) {
        std::string capital = i < 26 ? std::string(1, char('A' + i)) : GlyphExtraCapitals[i - 26];
        std::string small = i < 26 ? std::string(1, char('a' + i)) : GlyphExtraSmall[i - 26];
        PaintSetGlyph(sheet, set, layout.capitals[i], capital, yShift, colour, face);
        PaintSetGlyph(sheet, set, layout.small[i], small, yShift, colour, face);
    }
    for (int d = 0; d < 10; ++d)
        PaintSetGlyph(sheet, set, layout.digits[d], std::string(1, char('0' + d)), yShift, colour,
                      face);
    for (int p = 0; p < kGlyphPunctuationCount; ++p)
        PaintSetGlyph(sheet, set, layout.punctuation[p], std::string(1, kGlyphPunctuation[p]),
                      yShift, colour, face);
}

void PaintSheetRectGlyph(Picture& sheet, const SheetRect& r, const char* text, int yShift) {
    DrawGlyphInBox(sheet, text, 20, kFaceBold, r.x + 1, r.y + yShift, r.w - 2, r.h, 20, kWhite,
                   true);
}

// "Alfabet2_tga.tga": both sets, the name wheel's symbols and the pieces of
// the name entry.
void PaintWheelSheet(Picture& sheet) {
    PaintGlyphSet(sheet, 0, 0, kWhite, kFaceSans);
    PaintGlyphSet(sheet, 1, 0, kWhite, kFaceBold);
    // Command symbols: 6 delete, 7 case, 0 space, 9 end; the others show
    // their digit.
    const char* looks[kWheelSymbolCount] = {"!",
                                            "?",
                                            ".",
                                            "+",
                                            "'",
                                            "&",
                                            "%",
                                            "\xE2\x90\xA3",
                                            "1",
                                            "2",
                                            "3",
                                            "4",
                                            "\xE2\x86\x90",
                                            "\xE2\x87\xA7",
                                            "8",
                                            "\xE2\x9C\x93"};
    for (int i = 0; i < kWheelSymbolCount; ++i)
        PaintSheetRectGlyph(sheet, WheelSymbolRects[i], looks[i], 0);
    PaintSheetRectGlyph(sheet, WheelSymbolOneAlternate, "1", 1);

    const SheetRect& b = NameEntryBracketRect;
    sheet.FillRect(b.x + 4, b.y + 1, 4, b.h - 2, kWhite);
    sheet.FillRect(b.x + 4, b.y + 1, 10, 3, kWhite);
    sheet.FillRect(b.x + 4, b.y + b.h - 4, 10, 3, kWhite);
    const SheetRect& u = NameEntryUnderlineRect;
    sheet.FillRect(u.x, u.y, u.w, u.h, kWhite);
    const SheetRect& a = NameEntryArrowRect;
    for (int col = 0; col < a.w - 2; ++col) {
        int half = (a.h - 2) * (a.w - 2 - col) / (2 * (a.w - 2));
        sheet.FillRect(a.x + 1 + col, a.y + a.h / 2 - half, 1, 2 * half + 1, kWhite);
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
        out->ClearRect(0, kGlyphHighlightOffset, 256, 80, {0, 0, 0, 0});
        PaintGlyphSet(*out, 0, 0, kWhite, kFaceBold);
        PaintGlyphSet(*out, 0, kGlyphHighlightOffset, kHighlight, kFaceBold);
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
