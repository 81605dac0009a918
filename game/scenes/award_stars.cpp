#include "game/scenes/award_stars.h"

#include "game/scenes/awards.h"

// Stand-in until the item and event star awards land with their own step:
// counting through the award counters does the same (the count, a new star
// once however many thresholds were passed, its announcement, the star
// collection and the badge; nothing in demo runs, the cinematic or scenes).
void AwardStarStep(int category, uint32_t amount) {
    AddAwardProgress(category, static_cast<int32_t>(amount), false);
}
