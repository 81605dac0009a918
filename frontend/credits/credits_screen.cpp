// The credits puzzle's share of the front-end step: escape pauses a game
// under way, or leaves the screen.
#include "frontend/credits/puzzle_input.h"
#include "frontend/credits/puzzle_rules.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_input.h"
#include "frontend/tickets/ticket_queue.h"

int32_t CreditsScreenStep(double dt) {
    const PuzzleStateRecord& puzzle = CreditsPuzzleState.state;
    if (TicketState == 0 && TakeEscapePress()) {
        if (!puzzle.gameOver && puzzle.pauseState != 2) {
            SpeakPuzzlePaused();
        } else {
            PlayLeaveSound();
            if (PendingFrontEndAction == ACTION_NONE && !ScreenLeaving) LeaveScreen(0.07);
        }
    }
    if (ScreenFadeFull() && ScreenLeaving && PendingFrontEndAction == ACTION_NONE) StartExitFade(ACTION_MAIN_MENU);
    CreditsPuzzleStep(dt);
    return 1;
}
