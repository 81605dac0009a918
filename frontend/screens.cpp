/*
 * Runs the step of the screen on show and passes its result back. Name entry's step returns
 * nothing, so that screen always reports 1 (go on), as does any screen value not listed.
 */
#include "frontend/screens.h"

#include "framework/audio.h"
#include "frontend/front_end_state.h"
#include "frontend/name_entry/name_entry.h"

int32_t FrontEndScreenStep(double dt) {
    switch (FrontEndScreen) {
        case SCREEN_MENUS: return MenuScreenStep(dt);
        case SCREEN_SCORE_TABLES: return ScoreTablesScreenStep(dt);
        case SCREEN_NAME_ENTRY: NameEntryScreenStep(dt); return 1;
        case SCREEN_TUTORIAL_SELECTOR: return TutorialSelectorScreenStep(dt);
        case SCREEN_CREDITS_PUZZLE: return CreditsScreenStep(dt);
        case SCREEN_AWARD_STARS: return AwardStarsScreenStep(dt);
        default: return 1;
    }
}

void PlayLeaveSound() { PlaySample(113, 0, 0.5); }
