// The front-end screens: each screen's own step, called once per front-end
// step for the screen on show. A screen's input events are handled in
// front_end_input.cpp and its drawing by DrawFrontEndScreen.
//
// Results: 1 go on, 0 quit, 3 start a run.
#pragma once

#include <cstdint>

// Runs the step of the current screen.
int32_t FrontEndScreenStep(double dt);

int32_t MenuScreenStep(double dt);             // frontend/menus/menu_screen.cpp
int32_t ScoreTablesScreenStep(double dt);      // frontend/score_tables_step.cpp
int32_t TutorialSelectorScreenStep(double dt); // frontend/tutorial/tutorial_screen.cpp
int32_t CreditsScreenStep(double dt);          // frontend/credits/credits_screen.cpp
int32_t AwardStarsScreenStep(double dt);       // frontend/award_stars_screen.cpp
// Name entry's step is NameEntryScreenStep (frontend/name_entry/name_entry.h).

// The menus' share of the pointer events: a move (with whether the pointer
// moved and how far) and a press; the press returns 0 to quit.
void MenuPointerMove(bool moved, double distance);
int32_t MenuPress();

// Plays the leave sound of a screen: sample 113 at half the effects volume.
void PlayLeaveSound();
