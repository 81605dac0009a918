#include "frontend/credits/puzzle_rules.h"

#include "frontend/front_end_state.h"

// Stand-ins until the puzzle lands: the screen is entered like the others.
int EnterCreditsScreen() {
    FrontEndScreen = SCREEN_CREDITS_PUZZLE;
    ScreenLeaving = 0;
    ScreenFade = FadeRecord{0.01, 1.0, 2, 1};
    return 1;
}
void CreditsPuzzleStep(double) {}
