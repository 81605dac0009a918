// The award stars' share of the front-end step: the page buttons, "back"
// and escape, and the reading of the award list.
#include "framework/speech.h"
#include "frontend/award_stars.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tutorial/tutorial_selector.h"
#include "game/bonus/void_tiles.h"
#include "game/run/screen_fades.h"
#include "game/scenes/awards.h"

namespace {
// The cursor code of "back"; codes 0 and 1 are the page buttons, and that number becomes the page
// shown.
constexpr int32_t kBackButton = 2;
}  // namespace

// Always returns 1. Speech and input run only while no front-end action is pending and the screen
// is not leaving. The animation phase wraps by 16 to stay within -8..8, e.g. 8.1 becomes -7.9.
int32_t AwardStarsScreenStep(double dt) {
    bool calm = PendingFrontEndAction == ACTION_NONE && !ScreenLeaving;
    if (SpeechOn() && calm) SpeakAwardEntry();
    ScrollVoidTileField(dt);
    FadeSceneColours(7, dt);
    AwardsAnimationPhase += 0.2 * dt;
    if (AwardsAnimationPhase > 8.0) AwardsAnimationPhase -= 16.0;

    // AwardsScreenStep and TakeEscapePress run only when calm and no ticket is active; the
    // short-circuit skips them otherwise.
    bool pressed = calm && TicketState == 0 && AwardsScreenStep(dt);
    bool escape = calm && TicketState == 0 && TakeEscapePress();
    if (escape || (pressed && AwardsScreenCursor == kBackButton)) {
        // Only escape plays the leave sound here, and only with speech off.
        if (!SpeechOn() && !pressed) PlayLeaveSound();
        LeaveScreen(0.07);
    } else if (pressed && (AwardsScreenCursor == 0 || AwardsScreenCursor == 1)) {
        AwardScreenPage = AwardsScreenCursor;
    }
    // Once the fade is full while leaving, the exit to the main menu starts and the new-award
    // marks are cleared.
    if (ScreenFadeFull() && ScreenLeaving && PendingFrontEndAction == ACTION_NONE) {
        StartExitFade(ACTION_MAIN_MENU);
        ClearNewAwardMarks();
    }
    return 1;
}
