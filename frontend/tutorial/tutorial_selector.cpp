#include "frontend/tutorial/tutorial_selector.h"

#include <cstdint>

int32_t AwardsScreenCursor;

// Stand-ins until the selector's and the award stars' input land.
bool TutorialSelectorStep(double) { return false; }
bool AwardsScreenStep(double) { return false; }
void SpeakTutorialMenuItem() {}
