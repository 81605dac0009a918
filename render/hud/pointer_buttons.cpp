#include "render/hud/pointer_buttons.h"

#include "framework/input.h"
#include "framework/settings.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/run/pointer_panel.h"
#include "game/run/run_controls.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"

int32_t HoverButton;
int32_t HoverButtonSpoken;
uint8_t BonusWinPanelShown;

namespace {

constexpr int kFrameSheet = 257;        // the first page of the high-score sheet
constexpr int kExitLabelSheet = 224;    // third page of the label strip
constexpr int kGiveUpLabelSheet = 225;  // fourth page
constexpr int kLabelSheet = 228;        // seventh page

// The button frame's three looks in the frame sheet, 71 x 62 each.
constexpr int kFrameU = 41, kFrameHoverU = 185, kFramePressedU = 113, kFrameV = 192;

enum Label { LABEL_PLAY_AGAIN, LABEL_TRY_AGAIN, LABEL_EXIT, LABEL_PLAY, LABEL_GIVE_UP };

struct Button {
    int32_t id;       // what `HoverButton` calls it
    int32_t pressed;  // its number while pressed
    int32_t top;      // the frame's top row; the frame is 62 rows high
    int32_t panelHover;  // 1 upper, 2 lower
    Label label;
};

// One quad in canvas rows counted from the top, with the texel corners
// given for its top-left, bottom-left, bottom-right and top-right.
void Quad(double x0, double y0, double x1, double y1, const double (&uv)[4][2]) {
    qglBegin(GL_QUADS);
    qglTexCoord2d(uv[0][0] / 256.0, uv[0][1] / 256.0);
    qglVertex2d(x0, kCanvasHeight - y0);
    qglTexCoord2d(uv[1][0] / 256.0, uv[1][1] / 256.0);
    qglVertex2d(x0, kCanvasHeight - y1);
    qglTexCoord2d(uv[2][0] / 256.0, uv[2][1] / 256.0);
    qglVertex2d(x1, kCanvasHeight - y1);
    qglTexCoord2d(uv[3][0] / 256.0, uv[3][1] / 256.0);
    qglVertex2d(x1, kCanvasHeight - y0);
    qglEnd();
}

// A cell stored upright: u across, v down.
void Upright(int slot, double u0, double v0, double u1, double v1, double x0, double y0, double x1, double y1) {
    BindTextureSlot(slot);
    Quad(x0, y0, x1, y1, {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
}

// A cell stored turned: its u axis runs down the drawn label, v across it.
void Sideways(int slot, double uTop, double uBottom, double v0, double v1, double x0, double y0, double x1,
              double y1) {
    BindTextureSlot(slot);
    Quad(x0, y0, x1, y1, {{uTop, v0}, {uBottom, v0}, {uBottom, v1}, {uTop, v1}});
}

void DrawLabel(Label label, int32_t top) {
    // Labels sit 10 rows into the frame (Exit 11, Give up 21 on its lower button).
    switch (label) {
        case LABEL_PLAY_AGAIN: Upright(kLabelSheet, 9, 177, 132, 220, 338, top + 10, 461, top + 53); break;
        case LABEL_TRY_AGAIN: Upright(kLabelSheet, 142, 177, 250, 220, 346, top + 10, 454, top + 53); break;
        case LABEL_EXIT: Sideways(kExitLabelSheet, 0, 43, 205, 253, 376, top + 1, 424, top + 44); break;
        case LABEL_PLAY: Upright(kLabelSheet, 9, 177, 64, 219, 373, top + 10, 428, top + 52); break;
        case LABEL_GIVE_UP: Sideways(kGiveUpLabelSheet, 41, 0, 170, 256, 357, top + 11, 443, top + 52); break;
    }
}

void DrawButton(const Button& b, double alpha) {
    const int32_t x = InputEvent.x, y = InputEvent.y;
    const bool hovered = x >= 329 && x <= 471 && y >= b.top && y <= b.top + 62;
    if (hovered) {
        HoveredButton = b.panelHover;
        if (static_cast<int>(alpha) >= 1) HoverButton = b.id;
    }
    const bool pressed = PointerButtonPending == b.pressed && PointerButtonDelay > 1.0;

    BindUntextured();
    if (VeryHighContrast())
        SetDrawColor(hovered ? 1.0 : 0.0, hovered ? 1.0 : 0.0, hovered ? 1.0 : 0.0, alpha);
    else
        SetDrawColor(0.0, 0.0, 0.0, 0.5 * alpha);
    DrawUntexturedQuad(334, kCanvasHeight - (b.top + 57), 466, kCanvasHeight - (b.top + 4));

    const double ink = VeryHighContrast() && hovered ? 0.0 : 1.0;
    SetDrawColor(ink, ink, ink, alpha);
    const int u = pressed ? kFramePressedU : hovered ? kFrameHoverU : kFrameU;
    // Two halves of one cell, the right one mirrored.
    Upright(kFrameSheet, u, kFrameV, u + 71, kFrameV + 62, 329, b.top, 400, b.top + 62);
    Upright(kFrameSheet, u + 71, kFrameV, u, kFrameV + 62, 400, b.top, 471, b.top + 62);
    DrawLabel(b.label, b.top);
}

bool BonusStageWon() {
    if (StageIndex != kBonusStage) return false;
    switch (DifficultyIndex) {
        case BONUS_GAME: return BalloonCount > GuestScore;
        case BONUS_HEAVEN: return StageGoalReached != 0;
        case BONUS_MALL: return MallFloorCount >= 199;
        default: return false;
    }
}

}  // namespace

void DrawPointerButtons() {
    HoverButton = 0;
    HoveredButton = 0;
    if (ControlScheme != 2 || DemoRunActive) return;
    const double alpha = PointerPanelAlpha;
    if (PointerSchemeState.mode == PANEL_AFTER_FALL) {
        const bool wholeFall = FallCompleted && StageIndex < kBonusStage;
        if (!wholeFall) {
            Label upper = LABEL_TRY_AGAIN;
            int32_t id = 10;
            if (BonusStageWon() || BonusWinPanelShown) {
                upper = LABEL_PLAY_AGAIN;
                id = 1;
                BonusWinPanelShown = 1;
            }
            DrawButton({id, 1, 298, 1, upper}, alpha);
        }
        DrawButton({2, 2, wholeFall ? 268 : 368, 2, LABEL_EXIT}, alpha);
    } else if (PointerSchemeState.mode == PANEL_PAUSE) {
        DrawButton({11, 4, PointerSteeringRun ? 278 : 298, 1, LABEL_PLAY}, alpha);
        if (!PointerSteeringRun) DrawButton({12, 5, 368, 2, LABEL_GIVE_UP}, alpha);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
