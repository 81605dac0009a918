/*
 * Draws the name-entry screen in the form its phase calls for, working from the shared
 * NameEntryState. DrawNameEntry picks the alphabet wheel for phase 1, the letter board for phases
 * 2, 5 and 6, the typed-name panel for 3 and the remembered-name list for 4. Each form draws a
 * heading, the name with a caret after it, and keys greyed when disabled or shrinking while they
 * flash. DrawAlphabetWheel also writes back lastKey and the offered key's position into
 * highlightColumn and highlightRow, which the wheel logic uses as the start of a letter's flight.
 * Positions are canvas units with y from the top, turned bottom-up through kCanvasHeight where raw
 * GL vertices are sent.
 */
#include "frontend/name_entry/name_entry_drawing.h"

#include <cmath>
#include <cstring>

#include "framework/settings.h"
#include "framework/textures.h"
#include "frontend/front_end_state.h"
#include "frontend/name_entry/name_keys.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scores/score_blocks.h"

namespace {

// Texture slots by use: headings, caret and key highlights; the board picture; the light burst.
constexpr int kGreatScoreSlot = 257;
constexpr int kBoardSlot = 258;
constexpr int kBurstSlot = 96;
constexpr int kWheelPicture = 6;  // "hjul_tga.tga" among the front-end pictures
// Texture coordinates are given in texels of a 256-texel sheet and scaled by this.
constexpr double kTexel = 1.0 / 256.0;
constexpr double kPi = 3.141592653589793;
// Kept equal to the wheel logic's key step so the drawn ring lines up with the keys the wheel
// stops on.
constexpr double kKeyAngle = 0.20268;

bool AppliedVeryHighContrast() { return AppliedContrastMode == kContrastVeryHigh; }
// Any count other than one, zero included, selects the plural heading.
bool SeveralPlaces() { return RunSubmitSummary.localCount + RunSubmitSummary.globalCount != 1; }

// A texel rectangle stretched over the canvas rectangle x0..x1, y0..y1
// (y from the top); mirrored exchanges left and right, flipped top and bottom.
void DrawPiece(int slot, double u, double v, double w, double h, double x0, double y0, double x1, double y1,
               bool mirrored, bool flipped) {
    // For example u 220 and w 18 give s from 0.859 to 0.930.
    double s0 = u * kTexel, s1 = (u + w) * kTexel, t0 = v * kTexel, t1 = (v + h) * kTexel;
    if (mirrored) std::swap(s0, s1);
    if (flipped) std::swap(t0, t1);
    BindTextureSlot(slot);
    qglBegin(GL_QUADS);
    qglTexCoord2d(s0, t0);
    // Canvas y from the top becomes GL y from the bottom; corners go top-left, bottom-left,
    // bottom-right, top-right.
    qglVertex2d(x0, kCanvasHeight - y0);
    qglTexCoord2d(s0, t1);
    qglVertex2d(x0, kCanvasHeight - y1);
    qglTexCoord2d(s1, t1);
    qglVertex2d(x1, kCanvasHeight - y1);
    qglTexCoord2d(s1, t0);
    qglVertex2d(x1, kCanvasHeight - y0);
    qglEnd();
}

enum BracketForm { kWheelForm, kBoardForm, kTypedForm };

// The bracket pair around the name and, below very high contrast, the
// underline.
void DrawBrackets(BracketForm form) {
    // Only the board and typed forms grow at very high contrast; the wheel's brackets stay regular
    // size.
    bool large = form != kWheelForm && AppliedVeryHighContrast();
    // For example the regular typed form puts the brackets at 300..318 and 482..500 over 251..278,
    // with the underline at 274..277; the wheel form is flipped top to bottom.
    double top = form == kWheelForm ? 273 : form == kBoardForm ? (large ? 99 : 149) : 251;
    double height = large ? 54 : 27;
    double left0 = large ? 206 : 300, right0 = large ? 558 : 482, width = large ? 36 : 18;
    bool flipped = form == kWheelForm;
    DrawPiece(kAlfabet2Slot, 220, 185, 18, 27, left0, top, left0 + width, top + height, true, flipped);
    DrawPiece(kAlfabet2Slot, 220, 185, 18, 27, right0, top, right0 + width, top + height, false, flipped);
    if (large) return;
    double line = form == kWheelForm ? 295 : form == kBoardForm ? 172 : 274;
    DrawPiece(kAlfabet2Slot, 0, 237, 170, 3, 319, line, 481, line + 3, false, false);
}

void DrawHeading(int xOne, int xSeveral, int y) {
    if (SeveralPlaces())
        DrawTexturedQuad(kGreatScoreSlot, 0, 90, 212, 36, xSeveral, y);
    else
        DrawTexturedQuad(kGreatScoreSlot, 0, 0, 198, 36, xOne, y);
}

void DrawHeadingScaled(double xOne, double xSeveral, double y, double scale) {
    if (SeveralPlaces())
        DrawTexturedQuadF(kGreatScoreSlot, 0, 90, 212, 36, xSeveral, y, scale);
    else
        DrawTexturedQuadF(kGreatScoreSlot, 0, 0, 198, 36, xOne, y, scale);
}

void DrawCaret(double x, double y, double scale) { DrawTexturedQuadF(kGreatScoreSlot, 200, 73, 22, 14, x, y, scale); }

// Returns the width DrawGlyphText reports, which the callers use to place the caret.
double DrawLargeText(const char* text, double x, double y, double scale, int style = 0) {
    return DrawGlyphText(text, 1, 0, 1, 0, nullptr, 0, style, 0, x, y, scale, 1.0);
}

// Each letter of the name at its point of flight from its key; minY keeps
// the board's letters from rising above the name.
void DrawFlyingLetters(double minY) {
    const NameEntryRecord& s = NameEntryState;
    // Stops at the terminator or after kNameEntryPositions characters; blanks are skipped because
    // they draw nothing.
    for (int i = 0; i < kNameEntryPositions && s.name[i]; i++) {
        if (s.name[i] == ' ') continue;
        char letter[2] = {s.name[i], 0};
        // letterFly counts down from 100 to 0, so travelled runs from 0 to 100; at letterFly 40
        // the letter is 60 steps, or 60%, of the way from its start to its place.
        double travelled = 100.0 - s.letterFly[i];
        double x = std::trunc(s.letterX[i] + travelled * s.letterStepX[i]);
        double y = std::trunc(s.letterY[i] + travelled * s.letterStepY[i]);
        // The wheel passes -1e9, so its letters are never held back.
        DrawLargeText(letter, x, std::max(minY, y), 1.0);
    }
}

// The wheel key at the pointer: the key the stopped wheel offers when its
// sub-step is a candidate (0..4).
int32_t WheelKeyAtPointer() {
    const NameEntryRecord& s = NameEntryState;
    // For example wheelAngle 0.5 with newNameRow 2: 0.5 / 0.20268 = 2.467, minus 3 plus 2 gives
    // 1.467, truncated to key 1; a negative result is wrapped by adding the key count.
    int32_t k0 = static_cast<int32_t>(std::trunc(s.wheelAngle / kKeyAngle - 3 + s.newNameRow)) % kNameEntryKeys;
    return k0 < 0 ? k0 + kNameEntryKeys : k0;
}

// The stopped wheel has settled on its target.
bool WheelSettled() {
    const NameEntryRecord& s = NameEntryState;
    // A nonzero scanTimer means the wheel has been stopped; 0.2 radians is about one key either
    // side of the target.
    return s.scanTimer != 0.0 && s.wheelAngle > s.wheelTarget - 0.2 && s.wheelAngle < s.wheelTarget + 0.2;
}

// Key k's turn and its place on the ring of radius 150 around (400, 280).
double WheelKeyTurn(int k) { return NameEntryState.wheelAngle + (30 - k) * kKeyAngle - kPi; }
// A turn of pi puts a key at (400, 130), the top of the ring, where the pointer is.
double WheelKeyX(double theta) { return 400 + 150 * std::sin(theta); }
double WheelKeyY(double theta) { return 280 + 150 * std::cos(theta); }

// The key on offer, or -1: the candidate the settled wheel highlights at
// its pointer, unless it is still flashing from its use.
int32_t WheelKeyOnOffer() {
    const NameEntryRecord& s = NameEntryState;
    // Row 5 is the reverse slot, which offers no key.
    if (!WheelSettled() || s.newNameRow >= 5) return -1;
    int32_t k = WheelKeyAtPointer();
    // A key with a nonzero flash was just used and is not offered again until the flash has faded.
    return s.keyFlash[k] == 0.0 ? k : -1;
}

// The key on offer, pulsing larger and smaller.
void DrawOfferedWheelKey(int32_t k) {
    const NameEntryRecord& s = NameEntryState;
    const double theta = WheelKeyTurn(k);
    // The scale runs from 1.0 to 1.5 with scanPhase; a disabled key is dimmed to 0.4.
    DrawWheelLetter(kWheelKeyStrings[s.upperCase == 1 ? 1 : 0][k], WheelKeyX(theta), WheelKeyY(theta), theta,
                    1.0 + std::fabs(0.5 * std::sin(s.scanPhase)), s.keyDisabled[k] ? 0.4 : 1.0);
}

}  // namespace

void DrawNameEntry() {
    // Any other phase draws nothing.
    switch (NameEntryState.phase) {
        case 1: DrawAlphabetWheel(); break;
        case 2:
        case 5:
        case 6: DrawLetterBoard(); break;
        case 3: DrawTypedNamePanel(); break;
        case 4: DrawNameSlotList(); break;
        default: break;
    }
}

void DrawNameEntryLights(double h) {
    // The bursts are drawn only at regular contrast.
    if (AppliedContrastMode != kContrastRegular) return;
    const double edge = 162.0 * kTexel;
    for (const NameEntryLight& light : NameEntryLights) {
        SetDrawColor(light.level[0] / 256.0, light.level[1] / 256.0, light.level[2] / 256.0, 1.0);
        // The square's side grows with blinkPhase: at 0.5 it is 81 units.
        double side = std::trunc(162.0 * light.blinkPhase);
        qglPushMatrix();
        // Each light is centred at (400, h) in the bottom-up projection and turned by its angle in
        // degrees.
        qglTranslated(400.0, h, 0.0);
        qglRotated(light.angle, 0.0, 0.0, 1.0);
        BindTextureSlot(kBurstSlot);
        // The burst's bottom-left texel sits at the centre, mirrored into
        // each quadrant.
        for (int q = 0; q < 4; q++) {
            // Quadrant signs: q0 is (+,+), q1 (−,+), q2 (−,−), q3 (+,−).
            double sx = (q == 0 || q == 3) ? 1.0 : -1.0, sy = q < 2 ? 1.0 : -1.0;
            qglBegin(GL_QUADS);
            qglTexCoord2d(0.0, edge);
            qglVertex2d(0.0, 0.0);
            qglTexCoord2d(edge, edge);
            qglVertex2d(sx * side, 0.0);
            qglTexCoord2d(edge, 0.0);
            qglVertex2d(sx * side, sy * side);
            qglTexCoord2d(0.0, 0.0);
            qglVertex2d(0.0, sy * side);
            qglEnd();
        }
        qglPopMatrix();
    }
    // Restores white so later drawing is not tinted by the last light.
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawNameSlotList() {
    const NameEntryRecord& s = NameEntryState;
    DrawNameEntryLights(330.0);
    DrawHeading(302, 294, 137);
    DrawTexturedQuad(kGreatScoreSlot, 0, 63, 194, 26, 303, 366);
    // newNameRow picks the row that shows "+ENTER NEW NAME+" in place of a remembered name; at 5
    // all five names show and the prompt becomes a sixth row.
    int rows = s.newNameRow == 5 ? 6 : 5;
    for (int i = 0; i < rows; i++) {
        // For example row 2 with newNameRow below 5 sits at 193 + 50 + 10 = 253.
        double base = 193 + 25 * i + (s.newNameRow < 5 ? 10 : 0);
        const char* text = "+ENTER NEW NAME+";
        int style = 0;
        if (i != s.newNameRow && i <= 4) {
            text = GameSettings.playerNameList[i];
            // An empty slot is shown as "EMPTY" in style 3.
            if (!text[0]) {
                text = "EMPTY";
                style = 3;
            }
        }
        // The selected row pulses between 1.0 and 1.2 with scanPhase.
        double scale = i == s.selected ? 1.1 - 0.1 * std::cos(s.scanPhase) : 1.0;
        // The width is found first so that the row can be centred on x 400.
        double width = DrawGlyphText(text, 1, 0, 0, 0, nullptr, 0, style, 0, 0.0, 0.0, scale, 1.0);
        // Raising the text by 13 per unit of extra scale keeps the grown row level: at 1.2 it
        // moves up 2.6.
        DrawLargeText(text, 400.0 - width / 2.0, base - 13.0 * (scale - 1.0), scale, style);
    }
}

void DrawTypedNamePanel() {
    const NameEntryRecord& s = NameEntryState;
    bool large = AppliedVeryHighContrast();
    DrawNameEntryLights(330.0);
    DrawBrackets(kTypedForm);
    if (large)
        DrawHeadingScaled(204, 188, 100, 2.0);
    else
        DrawHeading(302, 294, 187);
    if (large)
        DrawTexturedQuadF(kGreatScoreSlot, 0, 37, 179, 25, 220, 400, 2.0);
    else
        DrawTexturedQuad(kGreatScoreSlot, 0, 37, 179, 25, 310, 316);
    // An anonymous entry draws no name, only the caret at the start of the line.
    if (s.anonymous) {
        if (large)
            DrawCaret(236, 310, 2.0);
        else
            DrawCaret(312, 270, 1.0);
        return;
    }
    if (large) {
        double width = DrawLargeText(s.name, 244, 253, 2.0);
        // The caret follows the name: regular size puts it at 312 plus the width, so a 60-wide
        // name puts it at 372; large size starts at 227.
        DrawCaret(227 + std::trunc(width), 294, 2.0);
    } else {
        double width = DrawLargeText(s.name, 320, 253, 1.0);
        DrawCaret(312 + std::trunc(width), 270, 1.0);
    }
}

void DrawLetterBoard() {
    const NameEntryRecord& s = NameEntryState;
    bool large = AppliedVeryHighContrast();
    DrawBrackets(kBoardForm);
    if (!large) DrawHeading(302, 294, 107);
    if (large)
        DrawTexturedQuadF(kGreatScoreSlot, 0, 37, 179, 25, 220, 500, 2.0);
    else
        DrawTexturedQuad(kGreatScoreSlot, 0, 37, 179, 25, 310, 186);
    // The picture is drawn as two halves, the right one a mirrored copy 253 texels wide,
    // overlapping the left by 4 units.
    DrawPiece(kBoardSlot, 0, 0, 256, 256, 147, 221, 403, 477, false, false);
    DrawPiece(kBoardSlot, 0, 0, 253, 256, 399, 221, 652, 477, true, false);

    // The board strings differ from the wheel's only in the glyphs of the four function keys.
    const char* keys = kBoardKeyStrings[s.upperCase == 1 ? 1 : 0];
    for (int key = 0; key < kNameEntryKeys; key++) {
        bool letter = key < kKeyDelete;
        // Letters sit in rows of nine, so key 20 lands in column 2, row 2 at (287, 370); function
        // keys 27..30 run along y 425 in steps of 126, so key 28 is at x 336.
        double x = letter ? 175 + 56 * (key % 9) : 210 + 126 * (key - kKeyDelete);
        double y = letter ? 250 + 60 * (key / 9) : 425;
        if (key == s.selected) {
            if (letter) {
                // The highlight is placed from highlightColumn and highlightRow in cell units, cut
                // to whole pixels by the cast, not from the key index.
                DrawTexturedQuad(kGreatScoreSlot, 199, 0, 53, 54, 149 + static_cast<int>(56 * s.highlightColumn),
                                 226 + static_cast<int>(60 * s.highlightRow));
            } else {
                double b = 149 + std::trunc(126 * s.highlightColumn);
                // The end key's highlight is shifted 2 left, and the space key's is made 2
                // narrower.
                double l = key == kKeyEnd ? -2 : 0, r = key == kKeySpace ? -2 : 0;
                DrawPiece(kGreatScoreSlot, 199, 0, 55, 45, b + l + 1, 402, b + l + r + 124, 447, false, false);
            }
        }
        double flash = s.keyFlash[key];
        // Disabled keys are greyed to 0.4, or to 0.3 at very high contrast while they are not
        // flashing.
        double grey = s.keyDisabled[key] ? ((large && flash == 0.0) ? 0.3 : 0.4) : 1.0;
        double base = large ? 2.0 : 1.0;
        if (flash == 0.0)
            DrawWheelLetter(keys[key], x, y, kPi, base, grey);
        else
            DrawWheelLetter(keys[key], x, y, kPi - flash * kPi / 2.0, base * (1.0 - flash), grey);
    }

    // At very high contrast there are no flying letters, and the name is drawn at double size.
    if (large) {
        double width = DrawLargeText(s.name, 244, 101, 2.0);
        DrawCaret(227 + std::trunc(width), 144, 2.0);
        return;
    }
    // Flying letters are held at y 151 so that they never rise above the name.
    if (!s.anonymous) DrawFlyingLetters(151.0);
    double width = DrawLargeText(s.name, 320, 151, 1.0);
    DrawCaret(312 + std::trunc(width), 170, 1.0);
}

void DrawAlphabetWheel() {
    // Not const, because the drawing records lastKey and the offered key's position.
    NameEntryRecord& s = NameEntryState;
    DrawTiledImage(&AnimationTextureSets[kWheelPicture]);
    DrawBrackets(kWheelForm);
    // Unlike SeveralPlaces, only more than one place blacks out a band and draws the plural
    // heading over the picture.
    if (RunSubmitSummary.localCount + RunSubmitSummary.globalCount > 1) {
        SetDrawColor(0.0, 0.0, 0.0, 1.0);
        DrawUntexturedQuad(294, kCanvasHeight - 262, 506, kCanvasHeight - 226);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        DrawTexturedQuad(kGreatScoreSlot, 0, 90, 212, 36, 294, 226);
    }
    // Recomputed every frame from the pointer, whether or not the wheel is stopped.
    s.lastKey = WheelKeyAtPointer();
    const int32_t offered = WheelKeyOnOffer();
    const char* keys = kWheelKeyStrings[s.upperCase == 1 ? 1 : 0];
    // Drawn from the last key to the first, so lower-numbered keys overlay higher ones.
    for (int k = kNameEntryKeys - 1; k >= 0; k--) {
        double theta = WheelKeyTurn(k);
        double x = WheelKeyX(theta), y = WheelKeyY(theta);
        double grey = s.keyDisabled[k] ? 0.4 : 1.0;
        double flash = s.keyFlash[k];
        if (flash != 0.0) {
            // A used key shrinks to nothing and turns toward half its angle as the flash is
            // applied.
            DrawWheelLetter(keys[k], x, y, theta * (1.0 - flash / 2.0), 1.0 - flash, grey);
        } else if (k == offered) {
            DrawOfferedWheelKey(k);
            // The offered key's place is kept for FlyFromWheel, the start of the chosen letter's
            // flight.
            s.highlightColumn = x;
            s.highlightRow = y;
        } else {
            DrawWheelLetter(keys[k], x, y, theta, 1.0, grey);
        }
    }
    // On the reverse slot an arrow is shown, mirrored by the sign of wheelSpeed.
    if (WheelSettled() && s.newNameRow >= 5) {
        if (s.wheelSpeed >= 0.0)
            DrawPiece(kAlfabet2Slot, 193, 189, 26, 19, 389, 165, 415, 184, true, false);
        else
            DrawPiece(kAlfabet2Slot, 193, 189, 26, 19, 387, 165, 413, 184, false, false);
    }
    // A mark is shown while the confirmation window runs.
    if (s.doneTimer != 0.0) DrawTexturedQuad(kGreatScoreSlot, 213, 96, 43, 23, 381, 163);
    if (!s.anonymous) DrawFlyingLetters(-1e9);
    // An anonymous entry draws no name, so its caret sits at 312.
    double width = s.anonymous ? 0.0 : DrawGlyphText(s.name, 1, 1, 0, 0, nullptr, 0, 0, 0, 320, 274, 1.0, 1.0);
    DrawCaret(312 + std::trunc(width), 291, 1.0);
}

// Only the wheel phase has a key on offer.
void DrawWheelKeyOnOffer() {
    if (NameEntryState.phase != 1) return;
    const int32_t k = WheelKeyOnOffer();
    if (k >= 0) DrawOfferedWheelKey(k);
}
