/*
 * Runs the menus' per-step update and draws the menu titles and the non-menu front-end screens. A
 * menu change is a 65-unit animation over MenuTransition's pieces. StartMenuTransition gives the
 * old rows' recorded letters delays and drifts from their seeds, and AnimateMenuChange lets them
 * fall until unit 35. It then lays out the new menu, which replaces the pieces, and lets those
 * settle. DrawMenuTransition draws either the pieces, clipped to the menu band, or the live rows,
 * with the title sprites cross-faded. UpdateMenuTransition also drives the idle repeat, the
 * pending settings and the one-switch scan.
 */
#include "frontend/menu_transition.h"

#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/award_stars.h"
#include "frontend/credits/puzzle_drawing.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/lamp_board.h"
#include "frontend/name_entry/name_entry_drawing.h"
#include "frontend/scoretables/score_board.h"
#include "frontend/tutorial/tutorial_drawing.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_navigation.h"
#include "frontend/tickets/ticket_state.h"
#include "framework/canvas_projection.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/frame/frame_end.h"
#include "render/frame/status_icons.h"
#include "render/hud/online_badge.h"
#include "render/primitives.h"
#include "render/stage/backdrop_walls.h"
#include "render/stage/void_tile_field.h"
#include "scores/online/online_client.h"

MenuTransitionRecord MenuTransition;

namespace {

// Counted in units of dt: the old letters fall during 0..35 and the new ones settle during 35..65.
constexpr double kTransitionLength = 65.0;
constexpr double kTransitionMiddle = 35.0;
constexpr int kOnlineIconSlot = 68;  // "Indikator_tga.tga"
constexpr int kTheatrePicture = 3;   // "highscore_theatre_tga.tga" among the front-end pictures

// Both are restored whenever the idle repeat runs out or the scan takes over from input mode 1.
constexpr double kIdleRepeatUnits = 125.0;
constexpr double kPointerTravel = 10.0;
constexpr int32_t kScanSpeedItem = 15;
constexpr int32_t kControlsItem = 18;

bool EditingControlsRow(int32_t itemId) {
    return MenuState.menuId == MENU_CONTROLS && MenuState.editedItemId == itemId;
}

// The chosen scan speed and control scheme take effect once their rows are
// no longer being edited.
void ApplyPendingSettings() {
    GameSettingsRecord& s = GameSettings;
    // A new scan speed also restarts the scan timer from ScanPeriod() once the speed is in place.
    if (s.menuScanSetting != s.menuScanSpeed && !EditingControlsRow(kScanSpeedItem)) {
        s.menuScanSpeed = s.menuScanSetting;
        MenuState.scanTimer = ScanPeriod();
    }
    int32_t scheme = s.controlSettingMenuCopy;
    // Only schemes 1..9 are taken; any other value in the menu copy leaves the control setting as
    // it is.
    if (scheme != s.controlSetting && scheme >= 1 && scheme <= 9 && !EditingControlsRow(kControlsItem))
        s.controlSetting = scheme;
}

// One-switch use: the selection moves on by itself, one row each scan
// period. While the row is still being read the scan waits half way through
// its period (going back there when the voice starts later), so a row stays
// selected for half a period after the last word heard, time for the switch
// to choose it; it never moves while the voice speaks.
void ScanMenu(double dt) {
    // A speed of 0 turns scanning off, and a shown ticket or a running menu change holds it.
    if (GameSettings.menuScanSpeed == 0 || TicketState != 0 || MenuChanged) return;
    if (MenuRowBeingRead()) {
        // The timer counts down but never below half the period, and is raised back to half if it
        // was already lower: period 100 with timer 30 while reading gives 50.
        MenuState.scanTimer = std::max(MenuState.scanTimer - dt, ScanPeriod() * 0.5);
        return;
    }
    MenuState.scanTimer -= dt;
    if (MenuState.scanTimer > 0.0) return;
    UpdateCursorVisibility(false);
    // Adding the period keeps the overshoot, so period 100 with timer -5 gives 95. A dt larger
    // than a whole period would leave it at or below 0, so then it starts a full period afresh.
    MenuState.scanTimer += ScanPeriod();
    if (MenuState.scanTimer <= 0.0) MenuState.scanTimer = ScanPeriod();
    // Leaving input mode 1 restores the idle repeat. With no row selected the remembered row is
    // reselected and this step ends there, so the first scan step shows that row instead of moving
    // on.
    if (MenuState.inputMode == 1) {
        MenuState.inputMode = 0;
        MenuState.pointerHoldAllowance = kPointerTravel;
        MenuState.idleRepeat = kIdleRepeatUnits;
        if (MenuState.selectedSlot == kNoMenuSlot) {
            MenuState.selectedSlot = MenuState.rememberedSlot;
            SelectEnabledMenuItem(MenuState.selectedSlot);
            return;
        }
    }
    // MenuNavigate is given 3 while a value is being edited and 4 otherwise.
    MenuNavigate(MenuState.editedItemId != 0 ? 3 : 4);
}

void StepFallingPiece(MenuTextPiece& p, double dt) {
    // The piece first waits out its delay. Then it falls with a speed that grows by 0.5 per unit
    // and drifts sideways at a fifth of its side speed.
    if (p.delay > 0.0) {
        p.delay -= dt;
        return;
    }
    p.displacement += p.speed * dt;
    p.speed += 0.5 * dt;
    p.sideOffset += p.sideSpeed * dt * 0.2;
}

void StepSettlingPiece(MenuTextPiece& p, double dt) {
    // A settled piece (displacement 0) stays put. The speed is an eighth of the distance plus 4,
    // at least 0.2, so from 110 the first step moves 14.25 per unit; the clamp stops it at exactly
    // 0.
    if (p.delay > 0.0 || p.displacement <= 0.0) {
        p.delay -= dt;
        return;
    }
    p.displacement -= std::max(0.2, (p.displacement + 4.0) * 0.125) * dt;
    if (p.displacement < 0.0) p.displacement = 0.0;
}

// The old letters fall away; from the middle on the new menu's letters
// settle in from below, each after its own short delay.
void AnimateMenuChange(double dt) {
    MenuTransitionRecord& t = MenuTransition;
    // True only for the step that crosses unit 35. The new rows are laid out without drawing,
    // which clears the pieces and refills them with the new menu's letters. Each then starts 110
    // pixels low and waits 3 to 6 units.
    if (t.timer < kTransitionMiddle && t.timer + dt >= kTransitionMiddle) {
        DrawMenuItems(MenuItemSlots, 0, 1);
        for (MenuTextPiece& p : t.pieces) {
            p.displacement = 110.0;
            p.speed = 0.0;
            p.delay = 3.0 + 3.0 * (Rand15() / 32767.0);
            p.sideSpeed = 0.0;
            p.sideOffset = 0.0;
        }
    }
    for (int i = 0; i < t.count; i++) {
        if (t.timer < kTransitionMiddle)
            StepFallingPiece(t.pieces[i], dt);
        else
            StepSettlingPiece(t.pieces[i], dt);
    }
    t.timer += dt;
    // At the end the scan restarts a full period later, and MenuChanged is cleared, which ends the
    // animation and frees the scan.
    if (t.timer >= kTransitionLength) {
        t.timer = 0.0;
        MenuState.scanTimer = ScanPeriod();
        MenuChanged = 0;
    }
}

// The title sprite of each menu: texture slot and texel rectangle, and its
// top-left on the canvas; slot 0 for a menu without one.
struct TitleSprite {
    int slot, u, v, w, h, x, y;
};
TitleSprite MenuTitleSprite(int32_t menuId) {
    switch (menuId) {
        case 2: return {255, 98, 149, 152, 26, 24, 467};
        case 3: return {255, 1, 230, 91, 26, 24, 467};
        case 4: return {255, 1, 175, 92, 22, 24, 466};
        case 5: return {259, 1, 228, 135, 27, 24, 466};
        case 6: return {255, 0, 202, 102, 27, 24, 466};
        case 7: return {255, 3, 149, 81, 26, 24, 467};
        case 8:
        case 9: return {255, 103, 175, 70, 22, 24, 466};
        case 10: return {255, 95, 229, 95, 22, 24, 466};
        case 12: return {255, 105, 203, 63, 21, 24, 467};
        case 13:
        case 14: return {72, 129, 107, 127, 28, 23, 465};
        case 15: return {82, 168, 230, 86, 21, 23, 465};
        default: return {0, 0, 0, 0, 0, 0, 0};
    }
}

// Menus 8 and 9 share one sprite, as do 13 and 14. Every other id maps to its negative, so only
// these two groups count as shared: (8, 9) is true and (2, 2) false.
bool SharedTitleSprite(int32_t a, int32_t b) {
    auto pair = [](int32_t m) { return m == 8 || m == 9 ? 8 : (m == 13 || m == 14 ? 13 : -m); };
    return pair(a) == pair(b) && pair(a) > 0;
}

// Clips drawing to the menu band at the bottom of the canvas.
void ClipToMenuBand() {
    // The scissor box is in window pixels from the bottom, so the canvas band x 13..787, from 7 to
    // 139 above the canvas bottom, is scaled by CanvasScale and shifted by LetterboxOffset.
    qglEnable(GL_SCISSOR_TEST);
    qglScissor(static_cast<GLint>(13.0 * CanvasScale.x - LetterboxOffset.x),
               static_cast<GLint>(7.0 * CanvasScale.y - LetterboxOffset.y), static_cast<GLsizei>(774.0 * CanvasScale.x),
               static_cast<GLsizei>(132.0 * CanvasScale.y));
}

}  // namespace

void UpdateMenuTransition(double dt) {
    // At very high contrast a change ends at once, with the same resets as its normal end.
    if (AppliedContrastMode >= kContrastVeryHigh && MenuChanged) {
        MenuChanged = 0;
        MenuTransition.timer = 0.0;
        MenuState.scanTimer = ScanPeriod();
    }
    if (MenuChanged) AnimateMenuChange(dt);
    // An idle repeat of 0 is stopped. Otherwise it counts down outside input mode 1, and when it
    // runs out it starts again at 125 with the pointer allowance refilled.
    if (MenuState.inputMode != 1 && MenuState.idleRepeat != 0.0) {
        MenuState.idleRepeat -= dt;
        if (MenuState.idleRepeat <= 0.0) {
            MenuState.idleRepeat = kIdleRepeatUnits;
            MenuState.pointerHoldAllowance = kPointerTravel;
        }
    }
    ApplyPendingSettings();
    ScanMenu(dt);
}

void StartMenuTransition() {
    MenuTransition.timer = 0.0;
    MenuTransition.oldMenu = PreviousMenuId;
    MenuTransition.newMenu = NewMenuId;
    // Each letter of the old rows waits and drifts by the seed its layout
    // gave it.
    for (MenuTextPiece& p : MenuTransition.pieces) {
        p.displacement = 0.0;
        p.speed = 0.0;
        // Seed 57 gives a delay of 8 and a side speed of -2. A non-negative seed gives a delay of
        // 1..10 and a side speed of -3..3.
        p.delay = p.seed % 10 + 1;
        p.sideSpeed = p.seed % 7 - 3;
        p.sideOffset = 0.0;
    }
}

// Value-initialises the whole record, so the count, the timer and every piece become zero.
void ClearMenuTransition() { MenuTransition = MenuTransitionRecord{}; }

void DrawTransitionMenuItems() {
    for (int i = 0; i < MenuTransition.count; i++) {
        const MenuTextPiece& p = MenuTransition.pieces[i];
        // Each piece is drawn alone as a one-letter string, with recording off, at its own offsets
        // and with band top 0.
        const char text[2] = {p.character, 0};
        DrawMenuText(p.x + p.sideOffset, p.y + p.displacement, text, p.style, 0.0, 1, 0, 0, nullptr, p.colour[0],
                     p.colour[1], p.colour[2], p.colour[3], 0.0, p.bandBottom);
    }
}

void DrawMenuTitleSprite(int32_t menuId, double alpha) {
    TitleSprite s = MenuTitleSprite(menuId);
    if (s.slot == 0 || AppliedContrastMode >= kContrastVeryHigh) return;
    SetDrawColor(1.0, 1.0, 1.0, alpha);
    DrawTexturedQuad(s.slot, s.u, s.v, s.w, s.h, s.x, s.y);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawMenuTransition() {
    const double t = MenuTransition.timer;
    // At very high contrast the live rows are always drawn, even while MenuChanged is still set.
    const bool changing = MenuChanged && AppliedContrastMode < kContrastVeryHigh;
    if (!changing) {
        DrawMenuItems(MenuItemSlots, 1, 1);
    } else {
        ClipToMenuBand();
        DrawTransitionMenuItems();
        qglDisable(GL_SCISSOR_TEST);
    }
    // The new menu is read from MenuState, not from the record's newMenu.
    const int32_t oldMenu = MenuTransition.oldMenu, newMenu = MenuState.menuId;
    // A shared sprite stays at full alpha. Otherwise the old title fades out over units 0..20,
    // nothing is drawn until 45, and the new one fades in over 45..65; at unit 55 its alpha is
    // 0.5.
    if (!changing || SharedTitleSprite(oldMenu, newMenu))
        DrawMenuTitleSprite(newMenu, 1.0);
    else if (t <= 20.0)
        DrawMenuTitleSprite(oldMenu, (20.0 - t) / 20.0);
    else if (t > 45.0)
        DrawMenuTitleSprite(newMenu, std::min(1.0, (t - 45.0) / 20.0));
}

void DrawTitleLogo() {
    if (AppliedContrastMode >= kContrastVeryHigh) return;
    if (AppliedContrastMode == kContrastHigh)
        SetDrawColor(0.87, 0.92, 0.87, 0.75);
    struct Piece {
        int slot, v, w;
    };
    // The five strips total 547 texels, so x starts at 400 - 273 = 127 and the logo is centred on
    // 400.
    const Piece pieces[] = {{84, 85, 128}, {84, 105, 115}, {85, 85, 96}, {85, 105, 86}, {86, 85, 122}};
    int total = 0;
    for (const Piece& p : pieces) total += p.w;
    int x = 400 - total / 2;
    for (const Piece& p : pieces) {
        DrawTexturedQuad128(p.slot, 0, p.v, p.w, 19, x, 416, 0);
        x += p.w;
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawMenuOnlineIcon() {
    const int32_t s = GetOnlineScoresStatus();
    if (!GameSettings.onlineScoresOn || s < 0) return;
    // Statuses 0..4 take the upper row, in 20-texel steps from u = 147; status 5 and up take the
    // row 20 texels lower. Status 7 gives u = 187/256 and v = 239/256. A negative status, or
    // online scores off, draws nothing.
    const double u = (147 + 20 * (s % 5)) / 256.0, v = (219 + (s >= 5 ? 20 : 0)) / 256.0;
    BindTextureSlot(kOnlineIconSlot);
    qglBegin(GL_QUADS);
    qglTexCoord2d(u, v);
    qglVertex2i(552, kCanvasHeight - 332);
    qglTexCoord2d(u, v + 15.0 / 256.0);
    qglVertex2i(552, kCanvasHeight - 347);
    qglTexCoord2d(u + 16.0 / 256.0, v + 15.0 / 256.0);
    qglVertex2i(568, kCanvasHeight - 347);
    qglTexCoord2d(u + 16.0 / 256.0, v);
    qglVertex2i(568, kCanvasHeight - 332);
    qglEnd();
}

void DrawFrontEndScreen() {
    const int32_t screen = FrontEndScreen;
    const bool veryHigh = AppliedContrastMode >= kContrastVeryHigh;
    SetClearColor(0.0, 0.0, 0.0, 1.0);
    qglClear(GL_COLOR_BUFFER_BIT);
    if (screen == SCREEN_SCORE_TABLES) {
        if (!veryHigh) {
            DrawBackdrop();
            DrawWalls();
        }
    } else if (screen == SCREEN_CREDITS_PUZZLE) {
        DrawPuzzleScreen();
    } else if (!veryHigh) {
        DrawVoidTileField();
    }
    // The backdrop is drawn before the content to darken what lies behind the panel, and again
    // after it so that the content fades too.
    DrawPanelBackdrop();
    bool nameEntry = false;
    // Any screen not listed here is drawn as name entry.
    switch (screen) {
        case SCREEN_SCORE_TABLES:
            DrawHighScoreTable();
            DrawScoreTableFooter();
            break;
        case SCREEN_TUTORIAL_SELECTOR: DrawTutorialSelector(); break;
        case SCREEN_AWARD_STARS: DrawAwardsScreen(); break;
        case SCREEN_CREDITS_PUZZLE: break;
        default:
            DrawNameEntry();
            nameEntry = true;
            break;
    }
    if (screen != SCREEN_CREDITS_PUZZLE) {
        if (veryHigh) {
            DrawOnlineStatusBadge(0);
        } else {
            DrawPanelFrame();
            if (nameEntry) DrawWheelKeyOnOffer();
            DrawTiledImage(&AnimationTextureSets[kTheatrePicture]);
            DrawOnlineStatusIcon();
        }
    }
    DrawPanelBackdrop();
    DrawScreenOverlays();
    DrawModeIndicators();
    FinishFrame();
}

void InitNameEntryLights() {
    for (int i = 0; i < 5; i++) {
        NameEntryLight& l = NameEntryLights[i];
        // Phases are staggered by 0.8, so the five lights do not blink together. Colour levels
        // start at 0 and head for random targets of 156..255.
        l.blinkPhase = 0.8 * i;
        l.angle = Rand15() % 360;
        for (int c = 0; c < 3; c++) {
            l.level[c] = 0.0;
            l.target[c] = 156 + Rand15() % 100;
        }
    }
}

void UpdateNameEntryLights(double dt) {
    for (int i = 0; i < 5; i++) {
        NameEntryLight& l = NameEntryLights[i];
        // The blink phase runs down by 0.02 per unit from 4, a cycle of 200 units.
        l.blinkPhase -= 0.02 * dt;
        if (l.blinkPhase <= 0.0) l.blinkPhase = 4.0;
        // Even lights turn one degree per unit one way and odd ones the other; fmod and the
        // correction keep the angle in 0..360.
        l.angle += i % 2 == 0 ? dt : -dt;
        l.angle = std::fmod(l.angle, 360.0);
        if (l.angle < 0.0) l.angle += 360.0;
        bool arrived = true;
        for (int c = 0; c < 3; c++) {
            double gap = l.target[c] - l.level[c];
            // Each channel moves at most dt towards its target, and once all three are within 2,
            // fresh targets are drawn.
            l.level[c] += std::clamp(gap, -dt, dt);
            arrived = arrived && std::fabs(l.target[c] - l.level[c]) <= 2.0;
        }
        if (arrived)
            for (int c = 0; c < 3; c++) l.target[c] = 156 + Rand15() % 100;
    }
}
