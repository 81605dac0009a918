/*
 * Lays out and draws the menu rows: each row's label and, for a value row, its current value's
 * name, in the four styles of the menu font or as the play symbol. DrawMenuText is the one path
 * for glyphs. It draws, it measures (MeasureMenuText is the same call with drawing off), and,
 * given a list with recording on, it appends each glyph to MenuTransition as a piece for the
 * menu-change animation. DrawMenuItems walks the slots, and LayOutRow writes each row's pointer
 * rectangles into its slot. DrawLabel and DrawValue then choose the passes and colours by
 * selection, editing and contrast mode.
 */
#include "frontend/menus/menu_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/setting_texts.h"
#include "framework/settings.h"
#include "frontend/menu_font_layout.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_values.h"
#include "frontend/tickets/ticket_state.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"

namespace {

// The advance returned for the '*' symbol, which is wider than its 128-texel picture.
constexpr int32_t kSymbolWidth = 145;
constexpr int32_t kBlankAdvance = 8;
constexpr int32_t kPlayItem = 1;
// Style 1 or 2 reads slot 253, and style 3 or 4 reads slot 254.
constexpr int kFontFirstSlot = 253;  // two pages: styles 1, 2 and styles 3, 4
constexpr int kMenuPictureSlot = 255;
constexpr double kTexel = 1.0 / 256.0;
constexpr double kRadiansToDegrees = 180.0 / 3.141592;
constexpr double kValueRimAlpha = 0.55;  // the pale rim round an unselected value

// The play symbol's picture and its halo (shadow and glow styles), and the
// edited value's arrows, on the menu picture sheet.
constexpr int kSymbolU = 0, kSymbolV = 0, kSymbolHaloV = 64, kSymbolW = 128, kSymbolH = 64;
constexpr int kArrowU = 136, kArrowUpV = 0, kArrowDownV = 16, kArrowW = 23, kArrowH = 16;

// Kerning: how far a glyph moves left after the glyph before it. Pairs are
// written as they read (previous, then this).
struct KernPair {
    char previous, current;
    int8_t amount;
};
constexpr KernPair kKernPairs[] = {
    {'a', 'v', 1}, {'v', 'a', 1}, {'a', 'w', 1}, {'w', 'a', 1}, {'a', 'y', 1}, {'y', 'a', 1},
    {'o', 'v', 1}, {'v', 'o', 1}, {'o', 'w', 1}, {'w', 'o', 1}, {'o', 'y', 1}, {'y', 'o', 1},
    {'e', 'v', 1}, {'v', 'e', 1}, {'e', 'y', 1}, {'y', 'e', 1}, {'t', 'o', 1}, {'t', 'e', 1},
    {'t', 'a', 1}, {'f', 'o', 1}, {'f', 'a', 1}, {'f', 'e', 1}, {'r', 'a', 1}, {'r', 'o', 1},
    {'r', '.', 2}, {'v', '.', 2}, {'y', '.', 2}, {'w', '.', 1}, {'f', '.', 1}, {'t', '.', 1},
    {'l', 't', 1}, {'l', 'y', 1}, {'n', '\'', 1}, {'s', '\'', 1}, {'\'', 's', 1}, {'(', 'a', 1},
};

struct KerningTable {
    int8_t amount[kMenuFontGlyphCount][kMenuFontGlyphCount + 1];  // [this glyph][previous glyph]
};
constexpr KerningTable BuildKerning() {
    KerningTable t{};
    // Built at compile time. The pair ('a', 'v') sets amount[21][0] = 1, so a 'v' after an 'a' is
    // drawn one texel further left.
    for (const KernPair& p : kKernPairs) t.amount[MenuFontGlyph(p.current)][MenuFontGlyph(p.previous)] = p.amount;
    return t;
}
constexpr KerningTable kKerning = BuildKerning();

// The drawn stage names (the spoken ones differ in places).
const char* const kDrawnHeroStages[] = {
    "prologue: tobbin's wet date", "episode i: tobbin goes to church", "episode ii: tales from the crypt",
    "episode iii: bedrock blues",  "episode iv: mantle mayhem",         "episode v: into the core",
    "episode vi: through the gates", "finale: brimward tobbin",         "epilogue: ",
    "epilogue: ",                  "coda: "};
const char* const kDrawnHeroineStages[] = {
    "prologue: quessa's hot date", "episode i: quessa has no prayer", "episode ii: tail in the crypt",
    "episode iii: bedrock blonde", "episode iv: mantle maiden",        "episode v: omg robots!!!",
    "episode vi: through the gates", "finale: brimward quessa",        "epilogue: ",
    "epilogue: ",                  "coda: "};
const char* const kDrawnBonusStages[] = {"the mall", "the game", "void", "heaven"};
constexpr int32_t kStageValues = 11;

// The difficulty is masked to 0..3, and 0 and 3 take the heroine's names. Values 8 and 9 add the
// difficulty's bonus stage, 9 also adds ' (hard)', and 10 adds 'endless void'. Difficulty 1 with
// value 9 gives 'epilogue: the game (hard)'. The caller keeps value in 0..10, and snprintf cuts
// the text to size.
void DrawStageName(int32_t difficulty, int32_t value, char* out, int size) {
    difficulty &= 3;
    bool heroine = difficulty == 0 || difficulty == 3;
    const char* suffix = value == 10 ? "endless void" : (value == 8 || value == 9 ? kDrawnBonusStages[difficulty] : "");
    std::snprintf(out, static_cast<size_t>(size), "%s%s%s", (heroine ? kDrawnHeroineStages : kDrawnHeroStages)[value],
                  suffix, value == 9 ? " (hard)" : "");
}

// The value column of a row is as wide as the widest name of its list, so
// that it keeps its place as the value changes.
int32_t WidestValueName(int32_t itemId) {
    // The stage item 8 lists its eleven names from 0; other items take their range from the
    // setting texts.
    int32_t first = itemId == 8 ? 0 : SettingFirstValue(itemId);
    int32_t count = itemId == 8 ? kStageValues : SettingValueCount(itemId);
    int32_t widest = 0;
    for (int32_t v = first; v < first + count; v++) {
        char name[kMenuTextSize];
        MenuValueText(itemId, v, name, sizeof name);
        widest = std::max(widest, MeasureMenuText(name));
    }
    return widest;
}

void EmitQuad(double x, double y, double w, double h, double s0, double t0, double s1, double t1) {
    // Canvas y runs downwards, so both edges are flipped against kCanvasHeight, and (s0, t0) goes
    // to the top-left corner.
    const double top = kCanvasHeight - y, bottom = kCanvasHeight - y - h;
    qglBegin(GL_QUADS);
    qglTexCoord2d(s0, t0);
    qglVertex2d(x, top);
    qglTexCoord2d(s0, t1);
    qglVertex2d(x, bottom);
    qglTexCoord2d(s1, t1);
    qglVertex2d(x + w, bottom);
    qglTexCoord2d(s1, t0);
    qglVertex2d(x + w, top);
    qglEnd();
}

// A texel rectangle drawn at (x, y), only its rows [top, bottom] (fractions
// of its height), turned about its centre by the rotation (radians).
void DrawCell(int slot, int u, int v, int w, int h, double x, double y, bool mirror, double rotation, double top,
              double bottom) {
    // An empty or inverted band draws nothing.
    if (bottom <= top) return;
    double s0 = u * kTexel, s1 = (u + w) * kTexel;
    // Swapping the u edges mirrors the cell, which is how '<' is drawn from the '>' glyph.
    if (mirror) std::swap(s0, s1);
    // The band fractions cut the texture rows and the quad alike, so the part that is drawn keeps
    // its place: band 0.5..1 of a 32-high cell is its lower 16 rows, drawn from y + 16.
    const double t0 = (v + h * top) * kTexel, t1 = (v + h * bottom) * kTexel;
    BindTextureSlot(slot);
    if (rotation == 0.0) {
        EmitQuad(x, y + h * top, w, h * (bottom - top), s0, t0, s1, t1);
        return;
    }
    // A turned cell is moved to its centre in GL coordinates and drawn about the origin; push and
    // pop keep the turn out of later drawing.
    qglPushMatrix();
    qglTranslated(x + w * 0.5, kCanvasHeight - (y + h * 0.5), 0.0);
    qglRotated(rotation * kRadiansToDegrees, 0.0, 0.0, 1.0);
    EmitQuad(-w * 0.5, kCanvasHeight - h * 0.5 + h * top, w, h * (bottom - top), s0, t0, s1, t1);
    qglPopMatrix();
}

void AppendPiece(MenuTransitionRecord* list, char c, double x, double y, int32_t style, double r, double g, double b,
                 double a, double bandBottom, int32_t seed) {
    // With no list, or with all 200 pieces filled, the glyph is dropped, and that letter takes no
    // part in the animation.
    if (list == nullptr || list->count >= kMenuTextPieces) return;
    MenuTextPiece& p = list->pieces[list->count];
    // Clearing the piece leaves its motion fields at zero for StartMenuTransition.
    p = MenuTextPiece{};
    p.character = c;
    p.x = x;
    p.y = y;
    p.style = style;
    p.colour[0] = r;
    p.colour[1] = g;
    p.colour[2] = b;
    p.colour[3] = a;
    p.bandBottom = bandBottom;
    p.seed = seed;
    p.number = list->count;
    list->count++;
}

double Fraction(double v) { return v - std::floor(v); }

// The bright band that runs down through the letters of the highlighted
// label or value, once per cycle of the menu clock.
double SweepPhase(const char* text) {
    // sin x 1.1 + 3 runs over 1.9..4.1, so the fraction covers 0..1, and the symbol's value is one
    // whole height higher. Callers draw rows p - 0.1 .. p + 0.8, so at p = 0.5 the band is 0.4 to
    // 1.
    double p = Fraction(std::sin(FrontEndPhase) * 1.1 + 3.0);
    return text[0] == '*' ? p - 1.0 : p;
}

// Runs between 0.9 and 1.0 at half the rate of the menu clock, and scales the value colours.
double Pulse() { return std::fabs(std::cos(FrontEndPhase * 0.5) * 0.1) + 0.9; }

// Classes 0, 1, 2 and 6 have their own colours; class 3 and any other class are white.
void ClassColour(int32_t colourClass, double rgb[3]) {
    switch (colourClass) {
        case 0: rgb[0] = 0.109375, rgb[1] = 0.4609375, rgb[2] = 0.05078125; break;
        case 1: rgb[0] = 0.72265625, rgb[1] = 0.68359375, rgb[2] = 0.0390625; break;
        case 2: rgb[0] = 0.71875, rgb[1] = 0.19140625, rgb[2] = 0.046875; break;
        case 6: rgb[0] = 0.80078125, rgb[1] = 0.52734375, rgb[2] = 0.1171875; break;
        default: rgb[0] = rgb[1] = rgb[2] = 1.0; break;
    }
}

// Despite its name the box takes any colour, and the draw colour is reset to white afterwards.
void WhiteBox(double left, double top, double right, double bottom, double r, double g, double b) {
    SetDrawColor(r, g, b, 1.0);
    DrawUntexturedQuad(left, kCanvasHeight - bottom, right, kCanvasHeight - top);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

struct RowLayout {
    double labelWidth;
    double valueX;
};

// The row's rectangles; the drawing places the value with the same figures.
RowLayout LayOutRow(MenuItemSlot& row) {
    double x = row.x, y = row.y;
    RowLayout layout{static_cast<double>(MeasureMenuText(row.label)), 0.0};
    if (row.itemId == kPlayItem) {
        row.rowRect[0] = x + 10.0;
        row.rowRect[1] = x + 118.0;
        row.rowRect[2] = y + 6.0;
        row.rowRect[3] = y + 58.0;
    } else {
        row.rowRect[0] = x + 1.0;
        row.rowRect[1] = x + layout.labelWidth + 5.0;
        row.rowRect[2] = y - 2.0;
        row.rowRect[3] = y + 31.0;
    }
    if (row.kind != ROW_VALUE) return layout;
    layout.valueX = x + layout.labelWidth;
    row.valueRect[0] = layout.valueX;
    row.valueRect[1] = layout.valueX + WidestValueName(row.itemId) + 5.0;
    row.valueRect[2] = y - 15.0;
    row.valueRect[3] = y + 29.0;
    row.rowRect[1] = row.valueRect[1];
    return layout;
}

void DrawLabel(const MenuItemSlot& row, int slot, double width, uint8_t draw, uint8_t reset, int32_t seed) {
    const double x = row.x, y = row.y;
    const char* label = row.label;
    const bool veryHigh = AppliedContrastMode >= kContrastVeryHigh;
    // The label is highlighted only when its slot is selected, no value is being edited, no ticket
    // is shown and the title is shown.
    const bool selected = MenuState.selectedSlot == slot && MenuState.editedItemId == 0 && TicketState == 0 &&
                          TitleShown;
    // Pieces are recorded only on a resetting pass.
    MenuTransitionRecord* list = reset ? &MenuTransition : nullptr;
    if (row.disabled) {
        // At very high contrast a disabled label is neither drawn nor recorded.
        if (veryHigh) return;
        // Unlit: alternate bright and dark one-row bands.
        if (draw)
            for (int band = 0; band < kMenuFontCellHeight; band++) {
                // The 32 passes, one per texel row of the cell, alternate 0.6 and 0.2 grey; the
                // pass after them only records the letters, in 0.4 grey.
                double grey = band % 2 == 0 ? 0.6 : 0.2;
                DrawMenuText(x, y, label, 1, 0.0, 1, 0, 0, nullptr, grey, grey, grey, 1.0,
                             band / double(kMenuFontCellHeight), (band + 1) / double(kMenuFontCellHeight));
            }
        DrawMenuText(x, y, label, 1, 0.0, 0, 1, seed, list, 0.4, 0.4, 0.4, 1.0);
        return;
    }
    // At very high contrast the selection shows as black text on a white box, and the symbol's box
    // has a fixed size.
    if (selected && veryHigh) {
        if (draw) {
            if (label[0] == '*')
                WhiteBox(x - 2.0, y + 5.0, x + 127.0, y + 58.0, 1.0, 1.0, 1.0);
            else
                WhiteBox(x - 2.0, y - 4.0, x + width + 7.0, y + 32.0, 1.0, 1.0, 1.0);
        }
        DrawMenuText(x, y, label, 1, 0.0, draw, 1, seed, list, 0.0, 0.0, 0.0, 1.0);
        return;
    }
    if (selected) {
        double p = SweepPhase(label);
        if (draw)
            DrawMenuText(x, y - 1.0, label, 4, 0.0, 1, 0, 0, nullptr, -1.0, -1.0, -1.0, -1.0, std::min(1.0, p - 0.1),
                         std::min(1.0, p + 0.8));
        DrawMenuText(x, y, label, 1, 0.0, draw, 1, seed, list, 0.7, 0.6, 0.2, 1.0);
        return;
    }
    // An unselected label gets style 3 beneath it (except at very high contrast), then style 2,
    // which is the pass that records.
    if (!veryHigh && draw) DrawMenuText(x, y, label, 3, 0.0, 1, 0, 0, nullptr);
    DrawMenuText(x, y, label, 2, 0.0, draw, 1, seed, list);
}

void DrawValue(const MenuItemSlot& row, int slot, double valueX, uint8_t draw, uint8_t reset, int32_t seed) {
    MenuTransitionRecord* list = reset ? &MenuTransition : nullptr;
    // A row without a setting field draws no value.
    int32_t* field = MenuSettingField(row.itemId);
    if (field == nullptr) return;
    char text[kMenuTextSize];
    MenuValueText(row.itemId, *field, text, sizeof text);
    const double y = row.y;
    const bool veryHigh = AppliedContrastMode >= kContrastVeryHigh;
    const bool edited = MenuState.selectedSlot == slot && MenuState.editedItemId != 0 && TicketState == 0 &&
                        TitleShown;
    double rgb[3];
    ClassColour(MenuValueColourClass(row.itemId, *field), rgb);
    double pulse = Pulse();
    // The value's class colour, dimmed by the pulse.
    double r = rgb[0] * pulse, g = rgb[1] * pulse, b = rgb[2] * pulse;
    if (!edited) {
        if (!veryHigh && draw) {
            // Style 3 comes first, then the white rim: style 2 at alpha 0.55, one pixel off in
            // each of four directions. The coloured style-1 letters go on top.
            DrawMenuText(valueX, y, text, 3, 0.0, 1, 0, 0, nullptr);
            // A pale rim round the letters: the darker classes (the green
            // above all) would sink into the dark band behind the rows.
            static constexpr double kRim[4][2] = {{-1.0, 0.0}, {1.0, 0.0}, {0.0, -1.0}, {0.0, 1.0}};
            for (const auto& d : kRim)
                DrawMenuText(valueX + d[0], y + d[1], text, 2, 0.0, 1, 0, 0, nullptr, 1.0, 1.0, 1.0, kValueRimAlpha);
        }
        DrawMenuText(valueX, y, text, 1, 0.0, draw, 1, seed, list, r, g, b, 1.0);
        return;
    }
    double width = MeasureMenuText(text);
    // At very high contrast the edited value is black on a box of its class colour brightened by
    // 1.3, with each channel capped at 1.
    if (veryHigh) {
        if (draw)
            WhiteBox(valueX - 2.0, y - 4.0, valueX + width + 7.0, y + 32.0, std::min(1.0, rgb[0] * 1.3),
                     std::min(1.0, rgb[1] * 1.3), std::min(1.0, rgb[2] * 1.3));
        DrawMenuText(valueX, y, text, 1, 0.0, draw, 1, seed, list, 0.0, 0.0, 0.0, 1.0);
    } else {
        double p = SweepPhase(text);
        if (draw)
            DrawMenuText(valueX, y - 1.0, text, 4, 0.0, 1, 0, 0, nullptr, -1.0, -1.0, -1.0, -1.0,
                         std::min(1.0, p - 0.1), std::min(1.0, p + 0.8));
        DrawMenuText(valueX, y, text, 1, 0.0, draw, 1, seed, list, r, g, b, 1.0);
    }
    if (!draw) return;
    // The arrows that say the value can be stepped up and down.
    const double arrowX = valueX + width + 6.0, middle = y + 16.0;
    DrawCell(kMenuPictureSlot, kArrowU, kArrowUpV, kArrowW, kArrowH, arrowX, middle - kArrowH, false, 0.0, 0.0, 1.0);
    DrawCell(kMenuPictureSlot, kArrowU, kArrowDownV, kArrowW, kArrowH, arrowX, middle, false, 0.0, 0.0, 1.0);
}

}  // namespace

int32_t DrawMenuText(double x, double y, const char* text, int32_t style, double rotation, uint8_t draw,
                     uint8_t record, int32_t seed, MenuTransitionRecord* list, double r, double g, double b,
                     double a, double bandTop, double bandBottom) {
    // Null text measures 0 and draws nothing.
    if (text == nullptr) return 0;
    style = std::clamp(style, 1, 4);
    // A colour with r above -1 is used as given. With r at or below -1 and alpha above -1, the
    // text is white at that alpha. With both at or below -1, the current colour is kept and not
    // reset afterwards.
    const bool coloured = r > -1.0 || a > -1.0;
    if (draw && coloured) {
        if (r > -1.0)
            SetDrawColor(r, g, b, a);
        else
            SetDrawColor(1.0, 1.0, 1.0, a);
    }
    bandTop = std::max(0.0, bandTop);
    bandBottom = std::min(1.0, bandBottom);
    // Without record the list is ignored, so measuring passes append nothing.
    if (!record) list = nullptr;
    int32_t width;
    if (text[0] == '*') {
        // Styles 1 and 2 draw the symbol and styles 3 and 4 its halo; its advance is always 145.
        if (draw)
            DrawCell(kMenuPictureSlot, kSymbolU, style <= 2 ? kSymbolV : kSymbolHaloV, kSymbolW, kSymbolH, x, y, false,
                     rotation, bandTop, bandBottom);
        AppendPiece(list, '*', x, y, style, r, g, b, a, bandBottom, seed);
        width = kSymbolWidth;
    } else {
        const int slot = kFontFirstSlot + (style >= 3 ? 1 : 0);
        // Style 1 uses slot 253 at u + 0, style 2 slot 253 at u + 128, style 3 slot 254 at u + 0,
        // and style 4 slot 254 at u + 128.
        const int half = style % 2 == 0 ? kMenuFontHalfWidth : 0;
        double pen = x;
        int previous = -1;
        for (const char* c = text; *c; c++) {
            if (*c == ' ') {
                // A blank moves the pen by 8 and breaks kerning, so no kerning pair spans it.
                pen += kBlankAdvance;
                previous = -1;
                continue;
            }
            const int glyph = MenuFontGlyph(*c);
            if (previous >= 0) pen -= kKerning.amount[glyph][previous];
            const int w = MenuFontWidths[glyph];
            if (draw)
                DrawCell(slot, half + MenuFontColumns[glyph], kMenuFontCellHeight * MenuFontRows[glyph], w,
                         kMenuFontCellHeight, pen, y, *c == '<', rotation, bandTop, bandBottom);
            AppendPiece(list, *c, pen, y, style, r, g, b, a, bandBottom, seed);
            // For 'av': 'a' (width 21) advances 15, kerning pulls 'v' back to 14, and 'v' (width
            // 22) moves on 16, so 'av' measures 30.
            pen += *c == '<' ? w - 5 : w - 6;
            previous = glyph;
        }
        // The width includes the last glyph's advance.
        width = static_cast<int32_t>(pen - x);
    }
    if (draw && coloured) SetDrawColor(1.0, 1.0, 1.0, 1.0);
    return width;
}

// All styles share one set of widths, so measuring in style 1 fits all four.
int32_t MeasureMenuText(const char* text) { return DrawMenuText(0.0, 0.0, text, 1, 0.0, 0, 0, 0, nullptr); }

void MenuValueText(int32_t itemId, int32_t value, char* out, int size) {
    // The output stays empty unless a name is found, so an out-of-range stage value and an unnamed
    // value both leave it empty.
    if (size <= 0) return;
    out[0] = '\0';
    if (itemId == 8) {
        if (value >= 0 && value < kStageValues) DrawStageName(DifficultyIndex, value, out, size);
        return;
    }
    if (const char* name = MenuValueName(itemId, value)) std::snprintf(out, static_cast<size_t>(size), "%s", name);
}

int32_t MenuValueColourClass(int32_t itemId, int32_t value) {
    // Classes are chosen by the value's offset from the setting's first value, or by the value
    // itself for the stage item 8. An offset outside the list gives class 3, white. Item 7 at its
    // first value + 2 gives class 2.
    const int32_t v = value - (itemId == 8 ? 0 : SettingFirstValue(itemId));
    auto pick = [v](std::initializer_list<int32_t> classes) {
        return v >= 0 && v < static_cast<int32_t>(classes.size()) ? classes.begin()[v] : 3;
    };
    switch (itemId) {
        case 7: return pick({0, 1, 2, 2});
        case 8:
            // When StageValueNotCleared holds, class 6 is returned before the list is consulted.
            if (StageValueNotCleared(DifficultyIndex, value)) return 6;
            return pick({0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 0});
        case 10: return pick({0, 1});
        case 15: return pick({1, 0, 0, 0, 2, 2});
        case 16:
        case 17: return pick({2, 0, 0, 1});
        // Item 18 is judged by its absolute value: 1 gives class 1 and any other value class 2.
        case 18: return value == 1 ? 1 : 2;
        case 21: return pick({0, 0, 0, 0, 0, 1, 2, 2});
        case 25: return pick({1, 2, 2});
        case 26: return v == 0 ? 1 : 2;
        case 13:
        case 27:
        case 28:
        case 29:
        case 46:
        case 48:
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
        case 57: return pick({2, 1});
        case 31: return v == 0 ? 1 : 0;
        case 32:
        case 33:
        case 43:
        case 58: return 1;
        case 35: return pick({1, 0, 0, 0});
        case 36: return pick({1, 0, 0, 0, 2});
        case 37: return pick({1, 0, 0, 2});
        case 38: return pick({1, 0, 0, 2, 2});
        case 39: return pick({1, 0, 0, 2});
        case 45: return pick({1, 0});
        case 47: return pick({2, 1, 0});
        case 49: return pick({1, 0, 0, 2, 2});
        case 51: return pick({2, 1, 1});
        default: return 3;
    }
}

void DrawMenuItems(MenuItemSlot* slots, uint8_t draw, uint8_t reset) {
    // Only a fresh layout is recorded: a measuring pass in between must not
    // add the rows a second time to the letters a menu change animates.
    if (reset) MenuTransition.count = 0;
    // A random base below 200 is drawn per call, and row i's seed is base + i. The label and value
    // of a row therefore share a seed, and so share their delay and drift.
    const int32_t seedBase = Rand15() % 200;
    for (int i = 0; i < kMenuSlots; i++) {
        MenuItemSlot& row = slots[i];
        if (!row.present) continue;
        // The layout runs on every pass, drawing or not, so the slot's rectangles always follow
        // the current rows.
        RowLayout layout = LayOutRow(row);
        DrawLabel(row, i, layout.labelWidth, draw, reset, seedBase + i);
        if (row.kind == ROW_VALUE) DrawValue(row, i, layout.valueX, draw, reset, seedBase + i);
    }
}
