// The menus' share of the front-end step: held keys, escape, select and the
// pointer's switch between key and pointer mode.

#include "framework/input.h"
#include "framework/settings.h"
#include "framework/window.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_input.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/lamp_board.h"
#include "frontend/menu_transition.h"
#include "frontend/menus/menu_model.h"
#include "frontend/menus/menu_navigation.h"
#include "frontend/menus/menu_values.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/items/holiday_theme.h"
#include "game/run/screen_fades.h"
#include "render/effects/fireworks.h"
#include "render/effects/rain.h"

namespace {

constexpr int32_t kMainMenu = 1;
constexpr int32_t kTwoKeyScheme = 6;
// Repeat delay stored into FrontEndKeyRepeat after each key move or select; directions are read
// again only once it is back to 0.
constexpr double kMenuRepeatUnits = 11.0;

// After any key, the pointer has to travel 10 units before MenuPointerMove hands control back to
// it.
void KeysTakeOver() {
    MenuState.pointerHoldAllowance = 10.0;
    MenuState.idleRepeat = 125.0;
}

// Keys take over from the pointer; a selection lost to the pointer comes
// back to the row last under it, and that is all the key does (true).
bool LeavePointerMode() {
    if (MenuState.inputMode != 1) return false;
    MenuState.inputMode = 0;
    if (MenuState.selectedSlot != kNoMenuSlot) return false;
    MenuState.selectedSlot = MenuState.rememberedSlot;
    SelectEnabledMenuItem(MenuState.selectedSlot);
    return true;
}

// Remembers the selection so LeavePointerMode can restore it, and starts an edit when the pointer
// already rests on the selected row's value box.
void EnterPointerMode() {
    MenuState.pointerHoldAllowance = 0.0;
    MenuState.inputMode = 1;
    MenuState.rememberedSlot = MenuState.selectedSlot;
    BeginEditMenuValueByMouse();
    UpdateCursorVisibility(true);
}

bool InsideValueBox(const MenuItemSlot& slot, int32_t x, int32_t y) {
    const double* r = slot.valueRect;
    return x > r[0] && x < r[1] && y > r[2] && y < r[3];
}

// Escape: closes a ticket, leaves a value or a submenu, or on the main menu
// quits (the quit's result ends the step); -1 goes on.
int32_t MenuEscape() {
    // While a ticket is open, escape never reaches the menu; only a ticket in state 2 is
    // cancelled.
    if (TicketState != 0) {
        if (TicketState == 2) CancelTicket();
        return -1;
    }
    if (MenuChanged) return -1;
    MenuState.scanTimer = ScanPeriod();
    LeavePointerMode();
    KeysTakeOver();
    if (MenuState.menuId == kMainMenu) return RequestQuit();
    // Escape during an edit puts the saved value back; otherwise it acts as the back item of the
    // current menu.
    if (MenuState.editedItemId != 0)
        CommitMenuValue();
    else
        ActivateMenuItem(1, 0);
    return -1;
}

void MenuDirections() {
    // In the two-key scheme, left is select rather than a direction, and right is ignored while
    // its latch is held.
    bool twoKeys = GameSettings.controlSetting == kTwoKeyScheme;
    int32_t direction = 0;
    if (IsActionDown(ACTION_DOWN))
        direction = 4;
    else if (IsActionDown(ACTION_UP))
        direction = 3;
    else if (!twoKeys && IsActionDown(ACTION_LEFT))
        direction = 1;
    else if (IsActionDown(ACTION_RIGHT) && !(twoKeys && RightActionLatch))
        direction = 2;
    if (direction == 0) return;
    UpdateCursorVisibility(false);
    // When leaving pointer mode restored the selection, that key press moves nothing.
    if (!LeavePointerMode()) MenuNavigate(direction);
    KeysTakeOver();
    FrontEndKeyRepeat = kMenuRepeatUnits;
}

// Returns 0 only when the activated row's action asks to leave the program.
int32_t MenuSelect() {
    MenuState.pointerHoldAllowance = 10.0;
    LeftActionLatch = 1;
    ScanConfirm = 0;
    MenuState.idleRepeat = 125.0;
    bool reselected = LeavePointerMode();
    UpdateCursorVisibility(false);
    if (MenuState.selectedSlot == kNoMenuSlot) {
        MenuState.selectedSlot = MenuState.rememberedSlot;
        SelectEnabledMenuItem(MenuState.selectedSlot);
    } else if (reselected) {
        // The press brought the selection back; the next one acts.
    } else if (MenuState.editedItemId == 0) {
        int32_t code = ActivateMenuItem(0, 0);
        if (RunMenuAction(code, 0, JoystickButtonUsed, 0) == 0) return 0;
    } else {
        ConfirmMenuValue();
    }
    // Latching confirm keeps a held key from selecting again on every step.
    KeyLatches[0] = 1;
    FrontEndKeyRepeat = kMenuRepeatUnits;
    return 1;
}

bool AnyMenuKeyHeld() {
    return IsActionDown(ACTION_DOWN) || IsActionDown(ACTION_UP) || IsActionDown(ACTION_LEFT) ||
           IsActionDown(ACTION_RIGHT) || IsActionDown(ACTION_CONFIRM);
}

}  // namespace

// Order of work: a pending action with no ticket open ends the step. Escape comes next, latched so
// one press acts once. Tickets take keys before the menu does, and directions are read only when
// the repeat delay has run out.
int32_t MenuScreenStep(double dt) {
    if (PendingFrontEndAction != ACTION_NONE && TicketState == 0) return 1;
    if (IsActionDown(ACTION_ESCAPE) && !KeyLatches[1]) {
        KeyLatches[1] = 1;
        int32_t r = MenuEscape();
        if (r != -1) return r;
    }
    if (TicketState != 0) TicketKeyEvent();
    if (TicketState == 0 && FrontEndKeyRepeat == 0.0 && !MenuChanged) MenuDirections();
    bool twoKeys = GameSettings.controlSetting == kTwoKeyScheme;
    // Select comes from confirm, from a scan confirm, or in the two-key scheme from left. Each key
    // source is latched.
    bool select = (IsActionDown(ACTION_CONFIRM) && !KeyLatches[0]) || ScanConfirm ||
                  (twoKeys && IsActionDown(ACTION_LEFT) && !LeftActionLatch && !KeyLatches[0]);
    if (TicketState == 0 && select && MenuSelect() == 0) return 0;
    CountKeyRepeatDown(FrontEndKeyRepeat, FrontEndKeyRepeatMark, dt, AnyMenuKeyHeld());

    UpdateMenuTransition(dt);
    UpdateRain(dt);
    if (HolidayTheme == HOLIDAY_NEW_YEAR) UpdateFireworks(dt);
    UpdateLampBoard(&GameSettings.lampBoard, dt);
    UpdateThunderstorm(400, dt);
    return 1;
}

// In pointer mode every call follows the pointer. In key mode only movement counts: it drains
// pointerHoldAllowance, and once that is spent the pointer takes over if it is over a row.
// Otherwise the allowance is reset to 2, so another 2 units of movement trigger the next check.
void MenuPointerMove(bool moved, double distance) {
    if (MenuState.inputMode == 1) {
        MenuState.scanTimer = ScanPeriod();
        if (MenuMouseHover()) BeginEditMenuValueByMouse();
        return;
    }
    if (!moved) return;
    MenuState.pointerHoldAllowance -= distance;
    if (MenuState.pointerHoldAllowance > 0.0) return;
    MenuState.scanTimer = ScanPeriod();
    if (MenuMouseOverValue())
        EnterPointerMode();
    else
        MenuState.pointerHoldAllowance = 2.0;
}

// A press outside every row only confirms a scan step, and only when scanning is on. A press on
// the edited value steps it, to the next value in the upper half. Any other press activates the
// row and runs its action.
int32_t MenuPress() {
    if (MenuState.inputMode != 1) {
        UpdateCursorVisibility(true);
        if (MenuMouseOverValue()) EnterPointerMode();
    }
    if (!MenuMouseOverValue()) {
        if (GameSettings.menuScanSpeed != 0) ScanConfirm = 1;
        return 1;
    }
    if (MenuState.editedItemId != 0 && MenuState.editSlot >= 0 && MenuState.editSlot < kMenuSlots &&
        InsideValueBox(MenuItemSlots[MenuState.editSlot], InputEvent.x, InputEvent.y)) {
        const MenuItemSlot& slot = MenuItemSlots[MenuState.editSlot];
        MenuState.upperHalf = InputEvent.y < (slot.valueRect[2] + slot.valueRect[3]) / 2.0;
        StepMenuValue(MenuState.upperHalf ? 2 : 1);
        return 1;
    }
    int32_t code = ActivateMenuItem(0, 1);
    return RunMenuAction(code, 1, 0, 0) == 0 ? 0 : 1;
}
