#include "frontend/award_stars.h"

double AwardsAnimationPhase;

// Stand-in until the award stars screen's drawing lands.
void DrawAwardsScreen() {}
