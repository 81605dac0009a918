/*
 * Books stage-flow and item progress into the award counters of the progress block. AwardStarStep
 * raises one counter and handles a new star itself, then feeds the star collection through
 * AddAwardProgress. AwardItemStar sends each collected item into the taken, bad and seen
 * categories.
 */
#include "game/scenes/award_stars.h"

#include <cstdio>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hero/hud_eyes.h"
#include "game/scenes/awards.h"

namespace {

constexpr int kItemsSeenCategory = 3;
constexpr int kItemsTakenCategory = 17;
constexpr int kBadItemsCategory = 18;
constexpr int kStarSample = 237;

bool SceneOrCinematic() { return CinematicActive || ScriptedSceneActive; }

}  // namespace

void AwardStarStep(int category, uint32_t amount) {
    if (DemoRunActive || SceneOrCinematic()) return;
    if (category < 0 || category >= kAwardCategoryCount) return;
    AwardCounter& counter = ProgressBlock.awardCounters[category];
    int before = GetAwardLevel(category);
    counter.count += amount;
    int after = GetAwardLevel(category);
    // Passing several thresholds at once, such as from level 1 to 3, still adds one new-star mark.
    // From level 4 on, no rise counts here.
    if (after <= before || before >= 4) return;

    counter.newStars++;
    if (SpeechOn()) {
        char text[64];
        std::snprintf(text, sizeof text, "New %s star.", AwardShortName(category));
        SpeakText(text);
    }
    // The star collection sounds and counts its own new star itself.
    if (!AddAwardProgress(kAwardStarsCategory, 1, false)) {
        PlaySample(kStarSample, 0, 1.0);
        StarBadgeCount++;
    }
    AnimateStarBadge();
}

void AwardItemStar(int itemType, bool good, bool bad) {
    if (DemoRunActive) return;
    if (good && !SceneOrCinematic()) AwardStarStep(kItemsTakenCategory, 1);
    if (bad && !SceneOrCinematic()) AwardStarStep(kBadItemsCategory, 1);
    if (itemType < 0 || itemType >= kItemVariantFlags) return;
    // The flag byte lets each item type count once as seen. Force lets that point count during
    // scenes.
    if (ItemVariantFlags[itemType] == 0) {
        ItemVariantFlags[itemType] = 1;
        AddAwardProgress(kItemsSeenCategory, 1, true);
    }
}
