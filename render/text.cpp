/*
 * Lays out and draws text in two ways. FontTextLists and DrawFontText turn a string into a font's
 * display-list indices and call those lists. DrawGlyphText instead builds textured quads glyph by
 * glyph from GlyphSets, with kerning, highlighting and per-character positions. Both return the
 * text's width, and with draw at 0 they only measure it. DrawWheelLetter draws one name-entry
 * wheel character rotated about its centre point.
 */
#include "render/text.h"

#include <cstring>

#include "framework/loading_screen.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/glyph_layout.h"
#include "render/primitives.h"

namespace {

constexpr double kSheetTexel = 1.0 / 256.0;
constexpr int kHighlightOffset = 80;  // texel rows to the highlighted alphabet

// Letters, digits and the listed punctuation take part in kerning. The c != 0 test is needed
// because strchr also matches the string's terminator.
bool InKerningSet(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("!?.,:;-+'&%()", c) != nullptr;
}

// Style 1 reads the third alphabet sheet, styles 2, 4, 8 and 9 the fourth, and every other style
// the second.
int SheetSlotForStyle(int style) {
    switch (style) {
    case 1: return kAlfabet3Slot;
    case 2:
    case 4:
    case 8:
    case 9: return kAlfabet4Slot;
    default: return kAlfabet2Slot;
    }
}

// The colour mode is applied first, and a style colour then overrides it. Styles 2, 3, 4, 8 and 9
// replace it outright and ignore alpha; style 6 applies only under colour mode 0. Mode 1 is
// translucent black: 0.7 scaled by alpha, unless alpha is about 1.
void SetGlyphTextColour(int colourMode, int style, double alpha) {
    switch (colourMode) {
    case 1: SetDrawColor(0.0, 0.0, 0.0, alpha > 0.99999 ? 0.7 : 0.7 * alpha); break;
    case 2: SetDrawColor(0.0, 0.0, 0.0, 1.0); break;
    case 6: SetDrawColor(0.54296875, 0.359375, 0.16015625, 1.0); break;
    default:
        if (alpha <= 0.99999) SetDrawColor(1.0, 1.0, 1.0, alpha);  // else the caller's colour stays
        break;
    }
    switch (style) {
    case 2: SetDrawColor(0.7, 0.8, 0.75, 1.0); break;
    case 3: SetDrawColor(0.43, 0.45, 1.0, 0.8); break;
    case 4: SetDrawColor(0.55, 0.85, 0.45, 0.8); break;
    case 6:
        if (colourMode == 0) SetDrawColor(0.99609375, 0.796875, 0.59765625, 1.0);
        break;
    case 8: SetDrawColor(1.0, 1.0, 1.0, 1.0); break;
    case 9: SetDrawColor(0.77734375, 0.75390625, 0.65234375, 1.0); break;
    default: break;
    }
}

// A texel rectangle of the wheel sheet, or false when the character has none.
bool WheelCell(unsigned char c, int& u, int& v, int& w, int& h) {
    // Letters and the wheel's punctuation come from the large glyph set, each one a full row high.
    const GlyphSetLayout& large = GlyphSets[1];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter || (c != 0 && std::strchr(kWheelPunctuation, c))) {
        const GlyphCell& cell = large.cells[GlyphCellForChar(c)];
        u = cell.x;
        v = large.top + cell.row * large.rowHeight;
        w = cell.w;
        h = large.rowHeight;
        return true;
    }
    const WheelSymbolCell* found = nullptr;
    // While the name is prefilled, '1' shows the clearing symbol instead of its table entry.
    if (c == '1' && NameEntryState.prefilled) {
        found = &kWheelClearSymbolCell;
    } else {
        // The scan does not stop at a match, so if a symbol appears twice the last entry wins.
        for (const WheelSymbolCell& cell : kWheelSymbolCells)
            if (static_cast<unsigned char>(cell.symbol) == c) found = &cell;
    }
    if (!found) return false;
    u = found->x;
    v = found->y;
    w = found->w;
    h = found->h;
    return true;
}

}  // namespace

// lists must have room for kFontTextMaxChars entries. Longer text is cut off there, and the return
// value is the number of entries used. Null text gives 0, and an unknown font falls back to font
// 0.
int FontTextLists(const char* text, int font, uint8_t digitSpaces, uint16_t* lists) {
    if (!text) return 0;
    if (font < 0 || font >= kFontCount) font = 0;
    bool digitMode = digitSpaces != 0;
    int count = 0;
    for (; text[count] && count < kFontTextMaxChars; count++) {
        const unsigned char c = static_cast<unsigned char>(text[count]);
        // Each known glyph becomes font x kFontGlyphsPerFont + glyph, so with the list base added
        // the call reaches that font's list.
        const int glyph = FontGlyphForChar(c);
        if (glyph >= 0)
            lists[count] = static_cast<uint16_t>(font * kFontGlyphsPerFont + glyph);
        else
            lists[count] = digitMode ? kFontDigitBlankList : kFontBlankList;
        // Digit mode lasts while every character so far is a space, a dot or a digit, so unknown
        // characters in a number's leading padding get the digit-width blank. The first other
        // character ends the mode, but only after its own entry has been chosen.
        if (c != ' ' && c != '.' && !(c >= '0' && c <= '9')) digitMode = false;
    }
    return count;
}

int DrawFontText(const char* text, int font, int x, int y, uint8_t dim, uint8_t digitSpaces, uint8_t draw) {
    uint16_t lists[kFontTextMaxChars];
    const int count = FontTextLists(text, font, digitSpaces, lists);
    int width = 0;
    // The width is summed even when draw is 0, which lets the call serve as a measure.
    for (int i = 0; i < count; i++) width += FontAdvanceWidths[lists[i]];
    if (draw) {
        BindTextureSlot(kFontSheetSlot);
        qglPushMatrix();
        if (dim) qglColor4f(1.0f, 1.0f, 1.0f, 0.4f);
        // y counts down from the top, so it is flipped against kCanvasHeight before translating.
        qglTranslated(x, kCanvasHeight - y, 0.0);
        qglListBase(FontListBase);
        qglCallLists(count, GL_UNSIGNED_SHORT, lists);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        qglPopMatrix();
    }
    return width;
}

double DrawGlyphText(const char* text, int glyphSet, uint8_t tabular, uint8_t draw, int colourMode,
                     int* positions, int positionCount, int style, uint8_t tightW, double x, double y,
                     double scale, double alpha) {
    if (!text) return 0.0;
    const int set = glyphSet == 1 ? 1 : 0;
    // In demo runs with a non-regular contrast setting, plain set-0 text is drawn in style 2
    // instead.
    if (DemoRunActive && GameSettings.contrastMode != kContrastRegular && colourMode == 0 && style == 0 && set == 0)
        style = 2;
    const GlyphSetLayout& layout = GlyphSets[set];
    const std::array<int8_t, kKerningIndexCount * kKerningIndexCount>& kerning = GlyphKerning[set];

    if (draw) {
        qglPushMatrix();
        BindTextureSlot(SheetSlotForStyle(style));
        SetGlyphTextColour(colourMode, style, alpha);
        qglBegin(GL_QUADS);
    }

    double pen = x;
    bool highlight = false;
    int previous = -1;  // the previous character drawn or passed over, -1 none yet
    for (int i = 0; text[i]; i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool blank = c == ' ';
        const int cellIndex = GlyphCellForChar(c);
        // A space always counts as known; any other character needs a cell of nonzero width in
        // this set.
        const bool known = blank || (cellIndex >= 0 && layout.cells[cellIndex].w != 0);
        // "*" in style 1 switches the highlighted alphabet; characters the
        // sheets lack are passed over. Neither draws nor advances.
        if ((c == '*' && style == 1) || !known) {
            if (c == '*' && style == 1) highlight = !highlight;
            // Skipped characters still record a position: the pen where the next glyph starts,
            // before kerning.
            if (positions && i < positionCount) positions[i] = static_cast<int>(pen);
            continue;
        }

        // Proportional text moves each glyph back by the table value for the pair (current,
        // previous). Nothing is kerned next to a space, and skipped characters never become
        // previous, so a pair kerns across them.
        if (!tabular && previous >= 0 && previous != ' ' && !blank)
            pen -= kerning[KerningIndexForChar(c) * kKerningIndexCount +
                           KerningIndexForChar(static_cast<unsigned char>(previous))];
        // A W after the first character moves 1 px left before it and 1 px after it, closing the
        // gap on both sides.
        const bool tightenW = tightW && c == 'W' && i > 0;
        if (tightenW) pen -= 1.0;
        if (positions && i < positionCount) positions[i] = static_cast<int>(pen);
        previous = c;

        // A space advances 5 x scale, plus 2 in set 0 (7 at scale 1). In tabular text it advances
        // 9 x scale + 2 in set 0 and 11 x scale in set 1.
        if (blank) {
            if (tabular)
                pen += set == 0 ? 9.0 * scale + 2.0 : 11.0 * scale;
            else
                pen += 5.0 * scale + (set == 0 ? 2.0 : 0.0);
            continue;
        }

        const GlyphCell& cell = layout.cells[cellIndex];
        // Set 0 drops one texel column on each side of the cell, so a cell 12 wide is drawn 10
        // wide starting at x + 1.
        const int texelLeft = set == 0 ? cell.x + 1 : cell.x;
        const int texelWidth = set == 0 ? cell.w - 2 : cell.w;
        if (draw) {
            const int texelTop = layout.top + cell.row * layout.rowHeight + (highlight ? kHighlightOffset : 0);
            const float s0 = static_cast<float>(texelLeft * kSheetTexel);
            const float s1 = static_cast<float>((texelLeft + texelWidth) * kSheetTexel);
            const float t0 = static_cast<float>(texelTop * kSheetTexel);
            const float t1 = static_cast<float>((texelTop + layout.rowHeight) * kSheetTexel);
            const double quadWidth = texelWidth * scale;
            // Set 1 quads are 4 px shorter than the row they sample, which squeezes the glyph
            // vertically.
            const double quadHeight = set == 0 ? layout.rowHeight * scale : layout.rowHeight * scale - 4.0;
            const double top = kCanvasHeight - y;
            qglTexCoord2f(s0, t0);
            qglVertex2d(pen, top);
            qglTexCoord2f(s0, t1);
            qglVertex2d(pen, top - quadHeight);
            qglTexCoord2f(s1, t1);
            qglVertex2d(pen + quadWidth, top - quadHeight);
            qglTexCoord2f(s1, t0);
            qglVertex2d(pen + quadWidth, top);
        }
        // Set 0 advances the trimmed width plus 2, less 1 x scale in proportional text: 12 tabular
        // or 11 proportional for a 12-wide cell at scale 1. Set 1 advances 2 texels less than the
        // quad it drew, so its glyphs overlap.
        if (set == 0)
            pen += tabular ? texelWidth * scale + 2.0 : (texelWidth - 1) * scale + 2.0;
        else
            pen += (cell.w - 2) * scale;
        if (tightenW) pen -= 1.0;
    }

    if (draw) {
        // Colour mode 0 in style 0 or 1 at full alpha never changed the colour, so the caller's
        // colour is left as it was.
        if (!(colourMode == 0 && (style == 0 || style == 1) && alpha >= 1.0)) SetDrawColor(1.0, 1.0, 1.0, 1.0);
        qglEnd();
        qglPopMatrix();
    }
    // The result is the distance from x to the pen, with kerning and the last advance included.
    return pen - x;
}

// Pairs outside the kerning set give 0; other pairs read set 0's table, indexed current character
// first.
int GlyphPairKerning(unsigned char current, unsigned char previous) {
    if (!InKerningSet(current) || !InKerningSet(previous)) return 0;
    return GlyphKerning[0][KerningIndexForChar(current) * kKerningIndexCount + KerningIndexForChar(previous)];
}

void DrawWheelLetter(unsigned char character, double x, double y, double angle, double scale, double grey) {
    int u, v, w, h;
    // A character with no wheel cell draws nothing.
    if (!WheelCell(character, u, v, w, h)) return;
    // The clearing look of the delete symbol sits one pixel lower.
    const double lower = (character == '1' && NameEntryState.prefilled) ? 1.0 : 0.0;
    qglPushMatrix();
    BindTextureSlot(kAlfabet2Slot);
    qglTranslated(x, kCanvasHeight - y - lower, 0.0);
    // angle is in radians, and the GL rotation takes degrees.
    qglRotated(angle * 57.2957795, 0.0, 0.0, 1.0);
    SetDrawColor(grey, grey, grey, 1.0);
    // The quad holds the glyph turned half a turn, so that the wheel's
    // rotation by pi shows it upright.
    const double halfW = w * scale * 0.5, halfH = h * scale * 0.5;
    const double s0 = u * kSheetTexel, s1 = (u + w) * kSheetTexel;
    const double t0 = v * kSheetTexel, t1 = (v + h) * kSheetTexel;
    qglBegin(GL_QUADS);
    // Both texture axes run opposite to the vertex axes, and that reversal is the half turn.
    qglTexCoord2d(s1, t1);
    qglVertex2d(-halfW, halfH);
    qglTexCoord2d(s1, t0);
    qglVertex2d(-halfW, -halfH);
    qglTexCoord2d(s0, t0);
    qglVertex2d(halfW, -halfH);
    qglTexCoord2d(s0, t1);
    qglVertex2d(halfW, halfH);
    qglEnd();
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();
}
