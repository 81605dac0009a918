#include "render/frame/demo_overlays.h"

#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/scenes.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.141592;
constexpr int kArrowHeadSlot = 231;  // second page of "alps_tga.tga"

// --- Pointer arrows -------------------------------------------------------

struct ArrowColours {
    double dark[3], light[3];
};
constexpr ArrowColours kHudArrow = {{0.078125, 0.1171875, 0.14453125}, {0.63671875, 0.58203125, 0.2109375}};
constexpr ArrowColours kStageArrow = {{0.3359375, 0.2109375, 0.0390625}, {0.6328125, 0.46484375, 0.125}};
constexpr ArrowColours kHighContrastArrow = {{0.20390625, 0.23320312, 0.10195312}, {0.6796875, 0.77734375, 0.33984375}};

bool ScreenAnchored(int32_t anchor) { return anchor == 5 || anchor == 6; }

// Where the line from the label's anchor point to the target leaves the
// label box; false when the target lies in the box (no arrow then).
bool ArrowStart(const FloatingText& f, double tx, double ty, double& sx, double& sy) {
    const double half = f.textWidth / 2.0;
    const double left = static_cast<int32_t>(f.labelX - half - 7.0);
    const double right = static_cast<int32_t>(f.labelX + half + 12.0);
    const double top = f.labelY - 9.0, bottom = f.labelY + 20.0;
    if (tx >= left && tx <= right && ty >= top && ty <= bottom) return false;
    const double lx = f.labelX, ly = f.labelY;
    if (ty != ly) {
        const double edge = ty < ly ? top : bottom;
        const double x = lx + (edge - ly) * (tx - lx) / (ty - ly);
        if (x >= left && x <= right) {
            sx = x;
            sy = edge;
            return true;
        }
    }
    const double edge = tx < lx ? left : right;
    sx = edge;
    sy = ly + (edge - lx) * (ty - ly) / (tx - lx);
    return true;
}

void Colour(const double c[3]) { SetDrawColor(c[0], c[1], c[2], 1.0); }

void DrawArrowHead(const ArrowColours& c, double shift) {
    constexpr double u0 = 138.0 / 256.0, u1 = 157.0 / 256.0, v0 = 0.0, v1 = 19.0 / 256.0;
    auto head = [&](double dy) {
        BindTextureSlot(kArrowHeadSlot);
        qglBegin(GL_QUADS);
        qglTexCoord2d(u0, v1);
        qglVertex2d(-10.0, -9.0 + dy);
        qglTexCoord2d(u1, v1);
        qglVertex2d(9.0, -9.0 + dy);
        qglTexCoord2d(u1, v0);
        qglVertex2d(9.0, 10.0 + dy);
        qglTexCoord2d(u0, v0);
        qglVertex2d(-10.0, 10.0 + dy);
        qglEnd();
    };
    Colour(c.dark);
    head(0.0);
    Colour(c.light);
    head(shift);
}

void DrawArrow(const FloatingText& f, const ArrowColours& c) {
    const double tx = f.targetX;
    const double ty = ScreenAnchored(f.anchor) ? f.targetDepth : f.targetDepth - StageScroll.viewDepth;
    double sx = 0.0, sy = 0.0;
    if (!ArrowStart(f, tx, ty, sx, sy)) return;
    const double length = std::hypot(tx - sx, ty - sy) - 40.0;
    if (length <= 0.0) return;  // too short to show a stem
    const double turn = std::atan2(sx - tx, sy - ty) * kDegreesPerRadian + 90.0;
    const double across = f.anchor == 6 ? 3.0 : -3.0;

    qglPushMatrix();
    qglTranslated(sx, kCanvasHeight - sy + 3.0, 0.0);
    qglRotated(turn, 0.0, 0.0, 1.0);
    Colour(c.dark);
    DrawUntexturedQuad(-2.0, -2.0, length + 2.0, 2.0);
    qglTranslated(0.0, across, 0.0);
    Colour(c.light);
    DrawUntexturedQuad(-2.0, -2.0, length + 2.0, 2.0);
    qglPopMatrix();

    qglPushMatrix();
    qglTranslated(tx, kCanvasHeight - ty + 3.0, 0.0);
    qglRotated(turn, 0.0, 0.0, 1.0);
    qglTranslated(-2.0, 0.0, 0.0);
    DrawArrowHead(c, -across);
    qglPopMatrix();
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawLabel(const FloatingText& f, bool high) {
    const double raise = f.anchor == 1 ? 6.0 : 0.0;
    const double x = f.labelX - f.textWidth / 2.0;
    DrawGlyphText(f.text, 0, 0, 1, high ? 1 : 6, nullptr, 0, high ? 0 : 6, 0, x + 2.0, f.labelY - raise - 8.0, 1.0,
                  1.0);
    DrawGlyphText(f.text, 0, 0, 1, 0, nullptr, 0, high ? 2 : 6, 0, x, f.labelY - raise - 10.0, 1.0, 1.0);
}

// --- Ending overlay ---------------------------------------------------------

constexpr int kCardSlot = 284;         // "QQcigarett_tga.tga", three 128-texel pages
constexpr int kMontageSlot = 126;      // fourth texture of "hellmontage.tga"
constexpr int kComboSlot = 273;        // "Baal_combo.tga", four pages
constexpr int kFinaleSlot = 55;        // "Baal3_tga.tga", two 128-texel pages
constexpr int kFinaleLaterSlot = 261;  // "Baal_tga.tga", 128-texel pages
constexpr int kBragSlot = 144;         // "Baal_brag.tga"
constexpr int kSuccubusSlot = 108;     // "Succubus_bar_tga.tga", four 128-texel pages
constexpr int kSuccubus2Slot = 172;    // "Succubus2_bar_tga.tga", one 256-texel page
constexpr int kTentacleSlot = 271;     // "Tentakelman_bar_tga.tga", two 128-texel pages
constexpr double kLaterFinaleClock = 2750.0;

struct Tint {
    double r, g, b;
};
constexpr Tint kFinaleBlock = {0.3, 1.0, 0.3};
constexpr Tint kMainBlock = {1.0, 0.3, 0.3};
constexpr Tint kPieceBlock = {1.0, 1.0, 0.3};
constexpr Tint kSpeakingBlock = {0.0, 0.0, 1.0};

bool Speaking(uint8_t speaker) {
    for (const DialogueBubble& b : DialogueBubbles)
        if (b.id != 0 && b.speaker == speaker) return true;
    return false;
}

// One figure, with its very-high-contrast block: "mixed" and "blocky" put a
// block under it ("blocky" shows only the block), "outline" tints it.
void DrawFigure(int slot, bool small, int u, int v, int w, int h, int x, int y, Tint block) {
    const bool veryHigh = GameSettings.contrastMode == kContrastVeryHigh;
    const int32_t blend = GameSettings.blendMode;
    if (veryHigh && (blend == 1 || blend == 2)) {
        SetDrawColor(block.r, block.g, block.b, 1.0);
        DrawUntexturedQuad(x, kCanvasHeight - (y + h), x + w, kCanvasHeight - y);
        if (blend == 2) {
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
            return;
        }
    }
    if (veryHigh && blend == 0)
        SetDrawColor(block.r, block.g, block.b, 1.0);
    else
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    if (small)
        DrawTexturedQuad128(slot, u, v, w, h, x, y, 0);
    else
        DrawTexturedQuad(slot, u, v, w, h, x, y);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// A 64 x 64 cell of a 128-texel sheet: four to a page.
void DrawSmallCell(int firstSlot, int cell, int x, int y, Tint block) {
    DrawFigure(firstSlot + cell / 4, true, (cell % 4 % 2) * 64, (cell % 4 / 2) * 64, 64, 64, x, y, block);
}

// The closing card in the black: the smoking figure, its rising puff and the
// second figure's breath beside it, fading in over one unit of the card timer.
void DrawClosingCard(const SceneActorRecord& rec) {
    const double timer = rec.finalAlpha;
    if (timer >= 1.5) return;
    SetDrawColor(1.0, 1.0, 1.0, std::min(timer, 1.0));
    const int n = std::clamp(rec.track[0].frame, 0, 7);
    const int top = kCanvasHeight - 185 - (n >= 4 ? 1 : 0);
    DrawTexturedQuad128(kCardSlot, 32 * (n % 4), 39 * (n / 4), 32, 38, 352, top, 0);
    if (n != 3 && n != 6) {
        const double s = std::min(rec.blinkTimer, 20.0);
        const int dx = static_cast<int>(1.2 * s), dy = static_cast<int>(0.5 * s);
        const int k = std::clamp(rec.tickCount, 0, 6);
        DrawTexturedQuad128(kCardSlot, 10 * k + 1, 80, 10, 26, 340 + dx, kCanvasHeight - 175 - dy, 0);
    }
    const int breath = std::clamp(rec.fidgetFrame, 0, 7);
    DrawTexturedQuad128(kCardSlot + 1, 32 * (breath % 4), 39 * (breath / 4), 32, 38, 392, top, 0);
    if (rec.poseState != 0)
        DrawTexturedQuad128(kCardSlot + 2, 16 * std::clamp(rec.poseState, 0, 3), 0, 16, 16, 372, top + 6, 0);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// The heroine's finale: her company around the demon, who brags, and
// switches to his later frames late in the scene.
void DrawFinale(const SceneActorRecord& rec, int bottom) {
    const Tint finale = Speaking(1) ? kSpeakingBlock : kFinaleBlock;
    const int y = bottom + 90;
    DrawSmallCell(kTentacleSlot, rec.blinkFrame % 8, 160, y, kPieceBlock);
    DrawSmallCell(kSuccubusSlot, rec.swayFrame % 6, 240, y, kPieceBlock);
    DrawFigure(kSuccubus2Slot, false, 64 * (rec.fidgetFrame % 4), 0, 64, 64, 496, y, kPieceBlock);
    if (EndingClock > kLaterFinaleClock) {
        // The later frames are the figure cells of his own sheet, two to a page.
        const int f = rec.tickCount % 7;
        DrawFigure(kFinaleLaterSlot + f / 2, true, 64 * (f % 2), 0, 64, 85, 368, y - 21, finale);
    } else
        DrawSmallCell(kFinaleSlot, rec.pose % 4, 368, y, finale);
    DrawFigure(kBragSlot, false, 0, 64 * (rec.pose % 2), 128, 64, 336, bottom + 26, kPieceBlock);
}

// The main figure's cell on "Baal_combo.tga": its row by the second
// figure's animation, its column and offset by the pose cycle. The cells
// are 64 x 64, twelve to a page in its top three rows (the rows below hold
// other pictures).
struct ComboPose {
    int32_t mode;
    int column, dx, dy;
};
constexpr ComboPose kComboPoses[] = {{20, 1, 0, 0}, {21, 2, -4, 0}, {28, 3, 0, -6}, {29, 4, 4, -2}, {30, 5, -2, -4}};

constexpr int kWatcherCell = 24;  // the first figure in its state 31

void DrawComboCell(int cell, int x, int y, Tint block) {
    const int c = cell % 12;
    DrawFigure(kComboSlot + cell / 12, false, (c % 4) * 64, (c / 4) * 64, 64, 64, x, y, block);
}

int ComboRow(int32_t animation) {
    switch (animation) {
    case 26: return 1;
    case 27: return 2;
    case 32: return 3;
    default: return 0;
    }
}

void DrawMainFigure(SceneActorRecord& rec) {
    ComboPose pose = {0, 0, 0, 0};
    for (const ComboPose& p : kComboPoses)
        if (p.mode == rec.poseMode) pose = p;
    const SceneFigureTrack& t = rec.track[1];
    const int x = static_cast<int>(t.x) - 32 + pose.dx;
    const int y = static_cast<int>(t.y) - 64 + pose.dy;
    const Tint block = Speaking(2) ? kSpeakingBlock : kMainBlock;
    DrawComboCell(ComboRow(rec.layer[1].animation) * 6 + pose.column, x, y, block);
    if (DifficultyIndex == 1 || DifficultyIndex == 2) {
        rec.figureDrawX = x;
        rec.figureDrawY = y;
    }
}

}  // namespace

void DrawPointerArrows() {
    const int32_t contrast = GameSettings.contrastMode;
    if (contrast == kContrastVeryHigh) return;
    for (const FloatingText& f : FloatingTexts) {
        if (!f.active) continue;
        const ArrowColours& c = contrast == kContrastHigh ? kHighContrastArrow
                                : ScreenAnchored(f.anchor) ? kHudArrow
                                                           : kStageArrow;
        DrawArrow(f, c);
        DrawLabel(f, contrast == kContrastHigh);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawEndingOverlay() {
    SceneActorRecord& rec = SceneActors[kEndingActor];
    if (FadeToBlack[0] && ScreenFadeAlpha > 0.98) {
        DrawClosingCard(rec);
        return;
    }
    const int bottom = static_cast<int>(StageBottomDepth - StageScroll.wallDepth);
    const bool veryHigh = GameSettings.contrastMode == kContrastVeryHigh;
    const bool heroEnding = DifficultyIndex == 1 || DifficultyIndex == 2;
    if (GameSettings.musicLevel != 0) {
        const int k = std::clamp(rec.tickCount, 0, 6);
        DrawFigure(kMontageSlot, false, 30 * k + 33, 55, 30, 51, 8, bottom + 135, kPieceBlock);
        DrawFigure(kMontageSlot, false, 194, 1, 41, 30, 14, bottom + 105, kPieceBlock);
    }
    if (heroEnding && !veryHigh) {
        static constexpr int kWave[10] = {0, 1, 2, 3, 2, 3, 2, 3, 2, 1};
        const int f = kWave[std::clamp(rec.blinkFrame, 0, 9)];
        DrawFigure(kMontageSlot, false, 40 * f + 33, 0, 40, 54, 618, bottom + 132, kPieceBlock);
    }
    if (!heroEnding && EndingWalkState == 2 && rec.poseTimer > 0.0) DrawFinale(rec, bottom);
    if (rec.track[0].mode == 31) {
        const SceneFigureTrack& t = rec.track[0];
        DrawComboCell(kWatcherCell, static_cast<int>(t.x) - 32, static_cast<int>(t.y) - 64, kPieceBlock);
    }
    DrawMainFigure(rec);
}
