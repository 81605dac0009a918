#include "frontend/menu_transition.h"

#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/award_stars.h"
#include "frontend/credits/puzzle_drawing.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/menus/menu_drawing.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_navigation.h"
#include "frontend/name_entry/name_entry_drawing.h"
#include "frontend/tickets/ticket_state.h"
#include "frontend/tutorial/tutorial_drawing.h"
#include "platform/qgl.h"
#include "render/colour.h"

namespace {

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
    if (s.menuScanSetting != s.menuScanSpeed && !EditingControlsRow(kScanSpeedItem)) {
        s.menuScanSpeed = s.menuScanSetting;
        MenuState.scanTimer = ScanPeriod();
    }
    int32_t scheme = s.controlSettingMenuCopy;
    if (scheme != s.controlSetting && scheme >= 1 && scheme <= 9 && !EditingControlsRow(kControlsItem))
        s.controlSetting = scheme;
}

// One-switch use: the selection moves on by itself, one row each scan
// period, and waits for the voice to finish the row before it moves.
void ScanMenu(double dt) {
    if (GameSettings.menuScanSpeed == 0 || TicketState != 0 || MenuChanged) return;
    MenuState.scanTimer -= dt;
    if (MenuState.scanTimer > 0.0) return;
    if (SpeechOn() && IsSpeaking()) return;
    UpdateCursorVisibility(false);
    MenuState.scanTimer += ScanPeriod();
    if (MenuState.scanTimer <= 0.0) MenuState.scanTimer = ScanPeriod();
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
    MenuNavigate(MenuState.editedItemId != 0 ? 3 : 4);
}

}  // namespace

// The change animation is still to come: a menu change completes at once.
void UpdateMenuTransition(double dt) {
    if (MenuChanged) {
        MenuChanged = 0;
        MenuState.scanTimer = ScanPeriod();
    }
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

// Stand-ins until the menu transition and the screen drawing land; the
// rows are laid out every frame all the same, for the pointer. Of the other
// screens only the credits puzzle, the tutorial selector and the award
// stars are drawn, over a black canvas.
void StartMenuTransition() {}
void ClearMenuTransition() {}
void DrawMenuTransition() { DrawMenuItems(MenuItemSlots, 1, 1); }
void DrawTitleLogo() {}
void DrawMenuOnlineIcon() {}
void DrawFrontEndScreen() {
    int32_t screen = FrontEndScreen;
    if (screen != SCREEN_CREDITS_PUZZLE && screen != SCREEN_TUTORIAL_SELECTOR && screen != SCREEN_AWARD_STARS &&
        screen != SCREEN_NAME_ENTRY)
        return;
    SetClearColor(0.0, 0.0, 0.0, 1.0);
    qglClear(GL_COLOR_BUFFER_BIT);
    if (screen == SCREEN_CREDITS_PUZZLE) DrawPuzzleScreen();
    if (screen == SCREEN_TUTORIAL_SELECTOR) DrawTutorialSelector();
    if (screen == SCREEN_AWARD_STARS) DrawAwardsScreen();
    if (screen == SCREEN_NAME_ENTRY) DrawNameEntry();
    if (GameSettings.contrastMode < 2) DrawOnlineStatusIcon();
    PresentFrame();
}
void InitNameEntryLights() {}
void UpdateNameEntryLights(double) {}
