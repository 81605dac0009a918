// The tutorial selector's share of the front-end step: a chosen tutorial
// fades the screen out and starts its run; "back" returns to the menus.
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/title.h"
#include "frontend/tutorial/tutorial_selector.h"
#include "game/bonus/void_tiles.h"
#include "game/run/screen_fades.h"

namespace {
constexpr int32_t kBackRow = 3;
constexpr double kLeaveRate = 0.07;
}  // namespace

int32_t TutorialSelectorScreenStep(double dt) {
    ScrollVoidTileField(dt);
    FadeSceneColours(7, dt);
    bool calm = PendingFrontEndAction == ACTION_NONE && !ScreenLeaving;
    if (calm && TutorialSelectorStep(dt)) {
        if (NameEntryState.selected == kBackRow) {
            LeaveScreen(kLeaveRate);
        } else {
            // Fade out without leaving: the run starts when the fade is full.
            LeaveScreen(kLeaveRate);
            ScreenLeaving = 0;
            TutorialChosen = 1;
        }
    }
    calm = PendingFrontEndAction == ACTION_NONE && !ScreenLeaving;
    if (TicketState == 0 && calm && !TutorialChosen && TakeEscapePress()) {
        PlayLeaveSound();
        LeaveScreen(kLeaveRate);
    }
    if (ScreenFadeFull()) {
        if (TutorialChosen && !ScreenLeaving) return StartTutorialRun(NameEntryState.selected);
        if (ScreenLeaving && PendingFrontEndAction == ACTION_NONE) StartExitFade(ACTION_MAIN_MENU);
    }
    return 1;
}
