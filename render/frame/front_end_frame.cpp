/*
 * Draws one front-end frame. Screens other than the menus go to DrawFrontEndScreen. The menus are
 * drawn here: the clear in the current scene colour, then fireworks, background, award strip,
 * transition, logo and overlays, and finally FinishFrame, which presents. The background is the
 * title picture with rain and a lightning flash whose opacity LightningFlashStrength derives from
 * the scene colour. At very high contrast it is instead the title spelt in coloured blocks read
 * from a character grid.
 */
#include "render/frame/front_end_frame.h"

#include <algorithm>

#include "framework/textures.h"
#include "frontend/front_end_state.h"
#include "frontend/lamp_board.h"
#include "frontend/menu_transition.h"
#include "game/items/holiday_theme.h"
#include "game/run/screen_fades.h"
#include "platform/qgl.h"
#include "render/effects/fireworks.h"
#include "render/effects/rain.h"
#include "render/colour.h"
#include "render/frame/frame_end.h"
#include "render/frame/status_icons.h"
#include "render/hud/online_badge.h"
#include "render/primitives.h"

namespace {

constexpr int kTitlePicture = 0;  // "title_cinema_tga.tga" among the front-end pictures
constexpr int kFlashPicture = 1;  // "title_flash_tga.tga"

// The game's title in blocks, three lines of 7 rows by 36 columns: cells of
// 1 and 2 are drawn in two outline colours around white letters.
constexpr int kBlockRows = 21, kBlockColumns = 36;
// One character per block: a space is empty and a digit picks the outline colour. Grid rows 0–6,
// 7–13 and 14–20 index the three lines.
constexpr const char* kBlockLetters[3][7] = {
    {
        "     1111    1111     111   1111    ",
        "     1   1   1   1   1   1  1   1   ",
        "     1   1   1   1   1   1  1   1   ",
        "     1   1   1111    1   1  1111    ",
        "     1   1   1 1     1   1  1       ",
        "     1   1   1  1    1   1  1       ",
        "     1111    1   1    111   1       ",
    },
    {
        "     2   2    222   2       22222   ",
        "     2   2   2   2  2       2       ",
        "     2   2   2   2  2       2       ",
        "     2   2   22222  2       2222    ",
        "      2 2    2   2  2       2       ",
        "      2 2    2   2  2       2       ",
        "       2     2   2  22222   22222   ",
    },
    {
        "                                    ",
        "   1111111   1111111   1111111      ",
        "    11111     11111     11111       ",
        "     111       111       111        ",
        "      1         1         1         ",
        "                                    ",
        "  22222222222222222222222222222222  ",
    },
};

int BlockCell(int row, int column) {
    char c = kBlockLetters[row / 7][row % 7][column];
    return c == ' ' ? 0 : c - '0';
}

// Three passes over the grid: full 25 x 29 green blocks for cells of 1, then red ones for cells of
// 2, then a white 15 x 18 block inset in every non-empty cell. At a 15-pixel step the full blocks
// overlap into a continuous border around the white.
void DrawTitleBlocks() {
    auto pass = [](int wanted, double inset, double r, double g, double b) {
        SetDrawColor(r, g, b, 1.0);
        for (int row = 0; row < kBlockRows; row++) {
            // Rows step 13 pixels down, with 40 more before each later line: row 7 sits at -91 -
            // 40 = -131.
            const int y = -13 * row - (row >= 7 ? 40 : 0) - (row >= 14 ? 40 : 0);
            for (int c = 0; c < kBlockColumns; c++) {
                const int cell = BlockCell(row, c);
                if (cell == 0 || (wanted != 0 && cell != wanted)) continue;
                if (inset == 0.0)
                    DrawUntexturedQuad(125 + 15 * c, y + 526, 150 + 15 * c, y + 555);
                else
                    DrawUntexturedQuad(130 + 15 * c, y + 532, 145 + 15 * c, y + 550);
            }
        }
    };
    pass(1, 0.0, 0.3, 1.0, 0.3);
    pass(2, 0.0, 1.0, 0.3, 0.3);
    pass(0, 1.0, 1.0, 1.0, 1.0);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

}  // namespace

// Zero while r, g and b are at most 21, 31 and 66. Otherwise the excesses over 20, 30 and 65 are
// summed, divided by 653, scaled by 1.4 and capped at 1: (120, 130, 165) gives 300 / 653 * 1.4 ≈
// 0.64. A negative sum gives a negative value, which DrawMenuBackground treats as no flash.
double LightningFlashStrength(const double sceneColor[3]) {
    const double r = sceneColor[0], g = sceneColor[1], b = sceneColor[2];
    if (r <= 21.0 && g <= 31.0 && b <= 66.0) return 0.0;
    return std::min(1.0, ((b - 65.0) + (r - 20.0) + (g - 30.0)) / 653.0 * 1.4);
}

void DrawMenuBackground() {
    if (AppliedContrastMode >= kContrastVeryHigh) {
        DrawOnlineStatusBadge(0);
        DrawTitleBlocks();
        return;
    }
    DrawTiledImage(&AnimationTextureSets[kTitlePicture]);
    DrawMenuOnlineIcon();
    const double flash = LightningFlashStrength(SceneColor.current);
    if (flash > 0.0) {
        SetDrawColor(1.0, 1.0, 1.0, flash);
        DrawTiledImage(&AnimationTextureSets[kFlashPicture]);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
    // Rain is left out in the New Year theme, which has the fireworks instead.
    if (HolidayTheme != HOLIDAY_NEW_YEAR) DrawRain();
}

void DrawFrontEndFrame() {
    // Other screens draw no award strip, so the lamp under the pointer is forgotten.
    if (FrontEndScreen != SCREEN_MENUS) {
        ForgetLampUnderPointer();
        DrawFrontEndScreen();
        return;
    }
    SetClearColor(SceneColor.current[0] / 256.0, SceneColor.current[1] / 256.0, SceneColor.current[2] / 256.0, 1.0);
    qglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    qglLoadIdentity();
    qglEnable(GL_BLEND);
    qglEnable(GL_ALPHA_TEST);
    if (HolidayTheme == HOLIDAY_NEW_YEAR) DrawFireworks();
    DrawMenuBackground();
    // Without the ring (very high contrast) no lamp can be clicked.
    if (AppliedContrastMode < kContrastVeryHigh)
        DrawAwardStrip();
    else
        ForgetLampUnderPointer();
    if (AppliedContrastMode == kContrastHigh) {
        // The menu band is darkened so that the rows stand out; the shade is
        // set directly, past the colour scheme.
        qglColor4d(0.0, 0.0, 0.0, 0.5);
        DrawUntexturedQuad(0.0, 0.0, 800.0, 164.0);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
    DrawMenuTransition();
    DrawTitleLogo();
    DrawScreenOverlays();
    DrawModeIndicators();
    FinishFrame();
}
