/*
 * Draws the score popups, the background objects and the coloured bands behind them.
 * DrawPointPopups hands each active popup to DrawPopup, which picks a size class, a centre and a
 * colour, then draws either one whole picture or one glyph per digit. On the credits puzzle screen
 * popups use their own classes and edge clamping and ignore the scroll; elsewhere y is taken
 * relative to the view depth. DrawBackgroundObjects turns break pieces and background objects into
 * one ObjectView form, so DrawObject sizes, tints and mirrors both alike. Popups and objects are
 * skipped in very high contrast.
 */
#include "render/hud/point_popups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/settings.h"
#include "framework/shell.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/score.h"
#include "game/run/screen_fades.h"
#include "game/world/background_objects.h"
#include "render/colour.h"
#include "render/hud/hud_quads.h"
#include "render/primitives.h"

namespace {

bool OnPuzzleScreen() { return AppState == 3 && FrontEndScreen == SCREEN_CREDITS_PUZZLE; }

// ---- Point popups ----

struct DigitGlyphs {
    int w, h;
    int top;  // above the popup's y
};
// Classes 2..7.
constexpr DigitGlyphs kGlyphs[8] = {
    {0, 0, 0}, {0, 0, 0}, {10, 12, 6}, {12, 15, 7}, {14, 17, 8}, {20, 25, 12}, {25, 30, 15}, {30, 37, 18},
};

// The texel of digit d in a class.
void DigitTexel(int cls, int d, int* u, int* v) {
    switch (cls) {
    case 2: *u = 10 * d, *v = 9; break;
    case 3: *u = 100 + 12 * d, *v = 17; break;
    case 4: *u = 100 + 14 * d, *v = 0; break;
    case 5: *u = 20 * d, *v = 33; break;
    case 6: *u = 25 * d, *v = 58; break;
    // Class 7 and above put digits 0..7 in one row at v 88 and 8 and 9 in a second row at v 125,
    // 30 texels apart.
    default: *u = 30 * (d % 8), *v = d <= 7 ? 88 : 125; break;
    }
}

// Left x of character i of n.
double DigitLeft(int cls, int x, int n, int i) {
    switch (cls) {
    // Classes 2 and 3 centre the n characters on x; class 3 with four digits starts at x - 22 and
    // steps by 11.
    case 2: return x - 9.0 * n / 2 + 9 * i;
    case 3: return x - 5.5 * n + 11 * i;
    // Classes 4 and up start from a fixed offset whatever the length.
    case 4: return x - 24 + 12 * i;
    case 5: return x - 30 + 15 * i;
    case 6: return x - 46 + 23 * i;
    default: return x - 62.5 + 25 * i;
    }
}

struct PopupPicture {
    int value;
    int u, v, w, h, dx, dy;
};
constexpr PopupPicture kPictures[] = {
    {-500, 5, 172, 47, 22, -23, -11}, {-750, 6, 200, 45, 23, -22, -11}, {-1000, 1, 227, 55, 22, -27, -11},
    {666, 60, 192, 68, 45, -34, -22},  {50000, 60, 125, 196, 65, -98, -32},
};

const PopupPicture* PictureOf(int cls, int value) {
    // Class 8 always takes the last picture; the others must match a value exactly, and no match
    // gives null.
    if (cls == 8) return &kPictures[4];
    for (const PopupPicture& p : kPictures)
        if (p.value == value) return &p;
    return nullptr;
}

// One glyph quad; grow widens it by that many pixels on every side.
void DrawGlyph(int u, int v, int w, int h, double left, double top, double grow) {
    DrawSheetQuad(kPopupSheetSlot, u, v, w, h, left - grow, top - grow, left + w + grow, top + h + grow);
}

int PuzzleClass(const ScorePopup& p) {
    // Small kinds 1 and 2 are always class 2; otherwise the value decides, so 7500 is class 4.
    if (p.small == 1 || p.small == 2) return 2;
    if (p.value < 5000) return 3;
    if (p.value < 10000) return 4;
    if (p.value < 100000) return 5;
    if (p.value < 1000000) return 6;
    return 7;
}

// The puzzle keeps a popup's centre over its board: margins left and right
// and the x that replaces a centre too near either edge.
int PuzzleCentre(const ScorePopup& p) {
    struct Bounds {
        int marginLeft, marginRight, left, right;
    };
    Bounds b;
    if (p.small == 1)
        b = {30, 30, 131, 669};
    else if (p.small == 2)
        b = {37, 37, 142, 658};
    else if (p.value < 5000)
        b = {18, 18, 123, 677};
    else if (p.value < 10000)
        b = {22, 22, 127, 673};
    else if (p.value < 100000)
        b = {30, 45, 135, 650};
    else if (p.value < 1000000)
        b = {46, 92, 151, 603};
    else
        b = {67, 114, 172, 581};
    // A value of 3000 at x 110 has 110 - 18 < 105, so it is drawn at 123.
    if (p.x - b.marginLeft < 105) return b.left;
    if (p.x + b.marginRight > 695) return b.right;
    return p.x;
}

// The puzzle's small combo and percent popups: 9 x 8 digits between pieces.
void DrawPuzzleTyped(const ScorePopup& p, const char* text, int x, int y) {
    const int top = y - 6;
    const int n = static_cast<int>(std::strlen(text));
    // Digits start 19 right of x after the small-1 label and 7 right after the other, stepping 6,
    // so the 9-wide cells overlap.
    const int start = p.small == 1 ? x + 19 : x + 7;
    if (p.small == 1)
        DrawGlyph(0, 23, 47, 8, x - 27, top, 0);
    else
        DrawGlyph(49, 23, 36, 8, x - 33, top, 0);
    for (int i = 0; i < n; i++)
        if (text[i] >= '0' && text[i] <= '9') DrawGlyph(9 * (text[i] - '0'), 0, 9, 8, start + 6 * i, top, 0);
    // Small kind 2 ends with one more glyph, 8 pixels past the last digit.
    if (p.small == 2 && n > 0) DrawGlyph(88, 23, 9, 8, start + 6 * (n - 1) + 8, top, 0);
}

// The popup's colour. age is the life left (it counts down), life the life
// the popup started with. The Mall's untyped digits take their second pass's
// colour here.
void SetPopupColour(const ScorePopup& p, int cls, bool puzzle) {
    const double age = p.life, life = p.initialLife;
    // Life counts down, so share falls from 1 to 0; a zero starting life gives 0.
    const double share = life > 0.0 ? age / life : 0.0;
    const bool fading = age < 30.0;
    const bool digits = cls >= 2 && cls <= 5;
    if (!puzzle && (InBonusStage(BONUS_MALL) || InBonusStage(BONUS_HEAVEN))) {
        if (p.small != 0)
            SetDrawColor(0.7, std::max(0.0, 0.7 - share), 0.5, age / 30.0);
        else if (digits && InBonusStage(BONUS_HEAVEN))
            SetDrawColor(0.984, 0.957, 0.0117, std::min(1.0, age / 30.0));
        else if (digits)
            SetDrawColor(0.884, 0.857, 0.0117, std::min(1.0, age / 30.0));
        else
            SetDrawColor(1.0, 1.0, 1.0, fading ? age / 30.0 : 1.0);
        return;
    }
    if (puzzle && p.small != 0) {
        const double c = 1.5 - share;
        SetDrawColor(std::clamp(c, 0.0, 1.0), std::clamp(c, 0.3, 1.0), 1.0, age / 30.0);
    } else if (digits) {
        // At age 15 of 60 this gives (0.25, 1, 0.7) with alpha 0.5; blue stays 0.2 until the last
        // 30 units.
        SetDrawColor(share, 1.0, fading ? std::min(1.0, 1.2 - age / 30.0) : 0.2, fading ? age / 30.0 : 1.0);
    } else {
        SetDrawColor(1.0, 1.0, 1.0, fading ? age / 30.0 : 1.0);
    }
}

void DrawPopup(const ScorePopup& p, bool puzzle) {
    // Outside the puzzle the class comes from the popup's value through PopupWidthClass.
    int cls = puzzle ? PuzzleClass(p) : PopupWidthClass(p.value);
    const int x = puzzle ? PuzzleCentre(p) : p.x;
    const double view = puzzle ? 0.0 : StageScroll.viewDepth;  // the puzzle has no view: depth is its y
    const int y = static_cast<int>(std::floor(p.y - view));
    char text[16];
    // Only the digits of this text are drawn, so a minus sign takes a position but no glyph.
    std::snprintf(text, sizeof text, "%d", p.value);

    // The colour is set before either drawing path, and the outlined path sets it again for its
    // second pass.
    SetPopupColour(p, cls, puzzle);
    if (puzzle && cls == 2) {
        DrawPuzzleTyped(p, text, x, y);
        return;
    }
    // Small popups outside the puzzle's typed path drop one size class, so class 5 is drawn with
    // class-4 glyphs.
    if (p.small != 0 && cls >= 3) cls--;
    // Classes 0, 1 and 8 are whole pictures, and a value with no picture draws nothing.
    if (cls <= 1 || cls == 8) {
        const PopupPicture* pic = PictureOf(cls, p.value);
        if (pic) DrawGlyph(pic->u, pic->v, pic->w, pic->h, x + pic->dx, y + pic->dy, 0);
        return;
    }
    // The Mall's untyped digits get a brown outline first: every glyph one
    // pixel larger on each side.
    const bool outlined = !puzzle && InBonusStage(BONUS_MALL) && p.small == 0 && cls <= 5;
    const int n = static_cast<int>(std::strlen(text));
    const DigitGlyphs& g = kGlyphs[cls];
    // Pass 0 runs only for outlined popups; pass 1 always draws the digits.
    for (int pass = outlined ? 0 : 1; pass < 2; pass++) {
        // The outline's alpha, (life - 10) / 30, reaches 0 ten units before the digits' alpha
        // does.
        if (pass == 0) SetDrawColor(0.5, 0.3, 0.0, std::min(1.0, (p.life - 10.0) / 30.0));
        if (pass == 1 && outlined) SetPopupColour(p, cls, puzzle);
        for (int i = 0; i < n; i++) {
            if (text[i] < '0' || text[i] > '9') continue;
            int u, v;
            DigitTexel(cls, text[i] - '0', &u, &v);
            DrawGlyph(u, v, g.w, g.h, std::trunc(DigitLeft(cls, x, n, i)), y - g.top, pass == 0 ? 1 : 0);
        }
    }
}

// ---- Background objects ----

struct ObjectPicture {
    int u, v, w, h;
};
// By kind and content 100..103; a zero width is no picture.
constexpr ObjectPicture kObjectPictures[4][4] = {
    {{156, 122, 79, 42}, {156, 164, 79, 44}, {156, 208, 79, 48}, {0, 0, 0, 0}},
    {{223, 0, 33, 18}, {224, 19, 32, 19}, {223, 38, 33, 21}, {224, 59, 32, 18}},
    {{160, 202, 41, 23}, {205, 200, 41, 25}, {160, 225, 44, 25}, {205, 226, 40, 23}},
    {{154, 0, 53, 29}, {155, 30, 53, 30}, {155, 60, 53, 29}, {155, 91, 52, 29}},
};
// The broken pieces take the small cloud shreds.
constexpr int kBreakPieceKind = 1;

// One object in the common form the pass draws.
struct ObjectView {
    // Near objects are scaled by fade + 0.5 and skipped at a zero scale; far objects are tinted by
    // fade, and kind 0 is scaled by scale.
    double x, y, fade, scale;
    int content, kind, keepX, keepY;
};

void DrawObject(const ObjectView& o, bool far) {
    // In the break-piece pass, scale carries b.active, so inactive pieces are skipped when drawn
    // near.
    if (!far && o.scale == 0.0) return;
    if (far)
        SetDrawColor(1.0 - 0.5 * o.fade, 1.0 - 0.4 * o.fade, 1.0 - 0.05 * o.fade, o.fade);
    else
        SetDrawColor(1.0, 1.0, 1.0, o.fade);
    ObjectPicture pic{0, 0, 0, 0};
    // A kind or content out of range leaves a zero-size picture, which draws as an empty quad.
    if (o.kind >= 0 && o.kind < 4 && o.content >= 100 && o.content <= 103) pic = kObjectPictures[o.kind][o.content - 100];
    // Kind 2 uses kHeavenSheetSlot and every other kind uses the slot after it.
    const int slot = kHeavenSheetSlot + (o.kind == 2 ? 0 : 1);
    double w = pic.w, h = pic.h;
    if (!far) {
        // A 79-wide picture is drawn 79 wide at fade 0.5 and 118.5 wide at fade 1.
        w *= o.fade + 0.5;
        h *= o.fade + 0.5;
    } else if (o.kind == 0) {
        w *= o.scale;
        h *= o.scale;
    }
    double left = o.x - w / 2, right = o.x + w / 2, top = o.y, bottom = o.y + h;
    // A zero keepX mirrors the picture and a zero keepY flips it, using DrawSheetQuad's swapped
    // edges.
    if (!o.keepX) std::swap(left, right);
    if (!o.keepY) std::swap(top, bottom);
    DrawSheetQuad(slot, pic.u, pic.v, pic.w, pic.h, left, top, right, bottom);
}

}  // namespace

void DrawPointPopups() {
    if (GameSettings.contrastMode == kContrastVeryHigh) return;
    const bool puzzle = OnPuzzleScreen();
    bool drawn = false;
    for (const ScorePopup& p : ScorePopups) {
        if (!p.active) continue;
        // The sheet is bound only once any popup is active, and the colour is reset only then.
        if (!drawn) BindTextureSlot(kPopupSheetSlot);
        drawn = true;
        DrawPopup(p, puzzle);
    }
    if (drawn) SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawGradientBand(const double* topColour, int setIndex, double bandBottom) {
    // A zero bottom stays 0, so the band reaches the canvas bottom; any other value is truncated.
    const double bottom = bandBottom == 0.0 ? 0.0 : std::trunc(bandBottom);
    // The full-width band needs both a colour and a non-zero bottom.
    if (topColour && bandBottom != 0.0) {
        SetDrawColor(topColour[0], topColour[1], topColour[2], 1.0);
        DrawUntexturedQuad(0, bottom, kCanvasWidth, kCanvasHeight);
    }
    // Sets 0..7 also paint two side strips, x 0..137 and 663 to the width, in the set's current
    // colours divided by 256.
    if (setIndex >= 0 && setIndex < 8) {
        const double* c = SceneColorSets[setIndex].current;
        SetDrawColor(c[0] / 256.0, c[1] / 256.0, c[2] / 256.0, 1.0);
        DrawUntexturedQuad(0, bottom, 137, kCanvasHeight);
        SetDrawColor(c[3] / 256.0, c[4] / 256.0, c[5] / 256.0, 1.0);
        DrawUntexturedQuad(663, bottom, kCanvasWidth, kCanvasHeight);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawBackgroundObjects(int set, uint8_t far) {
    if (GameSettings.contrastMode == kContrastVeryHigh) return;
    if (set == BG_NEAR_OBJECTS) {
        // Break pieces pass their own kind as the content and kBreakPieceKind as the kind, and
        // they are drawn whatever `set` says beyond BG_NEAR_OBJECTS.
        for (const BreakPiece& b : BreakPieces)
            DrawObject({b.x, b.y, b.alpha, b.active, b.kind, kBreakPieceKind, b.randomBits[0], b.randomBits[1]}, far != 0);
    } else {
        // The far set is objects 0 up to kNearObjects; any other set takes kNearObjects up to
        // kBackgroundObjectCount.
        const int first = set == BG_FAR_OBJECTS ? 0 : kNearObjects;
        const int end = set == BG_FAR_OBJECTS ? kNearObjects : kBackgroundObjectCount;
        for (int i = first; i < end; i++) {
            const BackgroundObject& o = BackgroundObjects[i];
            DrawObject({o.x, o.y, o.size, o.third, o.sprite, o.classKind, o.randomBits[0], o.randomBits[1]}, far != 0);
        }
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
