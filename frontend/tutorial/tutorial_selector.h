// The tutorial selector's and the award stars' input.
#pragma once

#include <cstdint>

// True when the selected row was activated this step.
bool TutorialSelectorStep(double dt);
// True when a button was activated; its code is AwardsScreenCursor.
bool AwardsScreenStep(double dt);
// Speaks the selected row's name at once (speech on, voice ready, selector up).
void SpeakTutorialMenuItem();
// The spoken name of a row ("the basics", "items", "scoring", "back").
const char* TutorialRowName(int32_t row);

// The award stars' selected button: 0 and 1 the pages, 2 back.
extern int32_t AwardsScreenCursor;
