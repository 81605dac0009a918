/*
 * Keeps thirty long-term counters in the progress block, each with four rising thresholds, and
 * turns their counts into star levels. AddAwardProgress raises a counter. Each star it earns is
 * marked, spoken and fed as one point into the award-stars category 28, whose top levels also
 * depend on every other category. The award-stars screen is read in steps, one line per call:
 * SpeakAwardEntry first lets SpeakNewStarsStep read the new stars, then reads each category in
 * display order, and both wait while the voice still speaks. One-time flag bytes turn score-table
 * places into points of categories 0 and 1.
 */
#include "game/scenes/awards.h"

#include <cstdio>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hero/hud_eyes.h"
#include "scores/score_blocks.h"

// Display position p (1..30) shows category StatisticsDisplayOrder[p - 1], so position 1 is the
// award stars (28). Indexes 0..14 form the first page.
const int32_t StatisticsDisplayOrder[30] = {28, 7, 2,  8,  3,  17, 18, 15, 21, 6,  5,  9,  11, 20, 29,
                                            19, 16, 13, 4, 23, 14, 0,  1,  10, 25, 12, 22, 24, 26, 27};

int32_t NewStarsSpeechPosition;
int32_t AwardSpeechPosition;
// Set once a per-category new-star line has been spoken, so that only a later line can be led by
// "And ".
uint8_t NewStarLineSpoken;
int32_t AwardScreenPage;

namespace {

constexpr int kCategories = kAwardCategoryCount;
constexpr int kStarFanfare = 237;
constexpr int kAwardStarFanfare = 264;

// The short name goes into the spoken new-star lines, and the title into the per-category reading.
// Reaching each threshold adds one level, 1 to 4.
struct AwardCategory {
    const char* shortName;
    const char* title;
    uint32_t thresholds[4];
};

// Indexed by category number. Index 28, the award stars, counts points earned by stars of the
// other categories.
const AwardCategory kAwards[kCategories] = {
    {"local scores", "Top scores in local lists", {15, 30, 45, 57}},
    {"global scores", "Name in global lists", {5, 10, 20, 58}},
    {"stages seen", "Different stages seen", {10, 20, 30, 39}},
    {"items seen", "Different items taken", {10, 20, 30, 41}},
    {"bonus", "Highest bonus reached", {8, 12, 16, 20}},
    {"roller", "Rollers conquered", {50, 300, 1000, 10000}},
    {"bounces", "Bounces", {300, 1200, 4500, 45000}},
    {"games", "Games played", {100, 500, 2000, 20000}},
    {"stages won", "Stages completed", {50, 150, 500, 5000}},
    {"broken", "Broken platforms", {300, 1200, 4500, 45000}},
    {"damage", "Accumulated damage", {1000, 5000, 20000, 200000}},
    {"hidden", "Hidden traps revealed", {300, 1200, 4500, 45000}},
    {"debris", "Hit by debris", {50, 300, 1000, 10000}},
    {"tooth", "Bonus teeth collected", {300, 1200, 4500, 45000}},
    {"eye", "Eyes opened", {50, 300, 1000, 10000}},
    {"platforms", "Platform landings", {5000, 20000, 60000, 600000}},
    {"fifty k", "50k seen", {1, 10, 50, 200}},
    {"items taken", "Items collected in main game", {300, 1200, 4500, 45000}},
    {"bad items", "Bad items collected", {50, 150, 500, 5000}},
    {"score", "Accumulated score", {1000, 5000, 20000, 200000}},
    {"distance", "Distance on moving platforms", {700, 3500, 10000, 100000}},
    {"tiny", "Tiny platform landings", {700, 3500, 10000, 100000}},
    {"shopping", "Items bought in the Mall", {200, 1000, 3000, 30000}},
    {"eye bonus", "All eyes open", {5, 30, 100, 1000}},
    {"goals", "Goals scored in the Game", {100, 500, 2000, 20000}},
    {"shield", "Damage blocked by bubble", {100, 500, 2000, 20000}},
    {"survival", "Distance fallen in the Void", {500, 2500, 6000, 60000}},
    {"balloon", "Balloons popped", {100, 500, 2000, 20000}},
    {"award stars", "Award stars", {20, 50, 80, 100}},
    {"saves", "Miraculous saves", {20, 50, 80, 800}},
};

bool ValidCategory(int32_t k) { return k >= 0 && k < kCategories; }
AwardCounter& Counter(int32_t k) { return ProgressBlock.awardCounters[k]; }
// Without force, no progress counts during demo runs, the intro cinematic or scripted scenes.
bool CountingSuspended() { return DemoRunActive || CinematicActive || ScriptedSceneActive; }
// Categories whose fourth star means "the maximum".
bool CountsToMaximum(int32_t k) { return (k >= 0 && k <= 4) || k == kAwardStarsCategory; }

// The number of the four thresholds the count has reached.
int32_t ThresholdsReached(int32_t k) {
    int32_t level = 0;
    while (level < 4 && Counter(k).count >= kAwards[k].thresholds[level]) level++;
    return level;
}

// Positions are 1-based.
int32_t CategoryAt(int32_t position) { return StatisticsDisplayOrder[position - 1]; }

// While the voice still speaks, only the page to show follows the reading.
bool WaitForVoice(int32_t position) {
    // Returns true while speech plays, so the caller speaks no new line but still keeps the shown
    // page in step.
    if (!IsSpeaking()) return false;
    AwardScreenPage = (position == 1 || position >= 17) ? 1 : 0;
    return true;
}

// Level 4 uses the golden wording and level 5 the platinum wording. Fresh is the number of new
// stars, already capped by the caller.
const char* StarPhrase(int32_t level, int32_t fresh) {
    switch (level) {
    case 0:
        return " No stars.";
    case 1:
        return fresh ? " One new star." : " One star.";
    case 2:
        return fresh == 0 ? " Two stars." : fresh == 1 ? " Two stars. One is new." : " Two stars. Both are new.";
    case 3:
        return fresh == 0   ? " Three stars."
               : fresh == 1 ? " Three stars. One is new."
               : fresh == 2 ? " Three stars. Two are new."
                            : " Three stars. All three are new.";
    case 4:
        return fresh ? " Three new golden stars. Great!" : " Three golden stars. Great!";
    default:
        return fresh ? " Three new platinum stars. Awesome!" : " Three platinum stars. Awesome!";
    }
}

// A set flag byte stops repeats. Force lets the point count even while counting is suspended.
void AwardFlag(uint8_t* flags, int index, int32_t category) {
    if (flags[index]) return;
    flags[index] = 1;
    AddAwardProgress(category, 1, true);
}

// True when any of the first entries rows of a table has nonzero flags. The rows of all tables are
// stored one table after another.
bool AnyPlayerEntry(const ScoreTableBlock& block, int table, int entries) {
    for (int e = 0; e < entries; e++)
        if (block.entries[table * kScoreTableEntries + e].flags != 0) return true;
    return false;
}

}  // namespace

uint32_t GetAwardThreshold(int32_t category, int32_t level) {
    // The level is a 0-based index into the four thresholds. Input out of range gets
    // kNoNextThreshold.
    if (!ValidCategory(category) || level < 0 || level > 3) return kNoNextThreshold;
    return kAwards[category].thresholds[level];
}

int32_t GetAwardLevel(int32_t category) {
    if (!ValidCategory(category)) return 0;
    int32_t level = ThresholdsReached(category);
    if (level < 4 || category != kAwardStarsCategory) return level;
    // The award stars wait for every other category: their fourth star
    // needs three everywhere, platinum needs gold everywhere.
    int32_t lowest = 4;
    for (int32_t k = 0; k < kCategories; k++) {
        if (k == kAwardStarsCategory) continue;
        int32_t other = ThresholdsReached(k);
        if (other < lowest) lowest = other;
    }
    // Lowest is the smallest level among the other 29 categories: below 3 keeps level 3, 3 gives
    // 4, and 4 gives 5. For example, a count of 100 with one category at two stars reads as 3.
    return lowest < 3 ? 3 : (lowest < 4 ? 4 : 5);
}

uint32_t NextAwardThreshold(int32_t category) {
    if (!ValidCategory(category)) return kNoNextThreshold;
    for (uint32_t t : kAwards[category].thresholds)
        if (t > Counter(category).count) return t;
    return kNoNextThreshold;
}

namespace {

// starsBefore: the award stars' level as it was before the star that counts
// into them changed its own category, -1 to read it now.
bool AddProgress(int32_t category, int32_t amount, bool force, int32_t starsBefore) {
    if (!ValidCategory(category)) return false;
    // Force skips both the zero-amount check and the suspension check.
    if (!force && (amount == 0 || CountingSuspended())) return false;
    AwardCounter& c = Counter(category);
    // A starsBefore from the caller replaces a reading made now, because the award-stars level may
    // already have moved with the other category's count.
    int32_t before = starsBefore >= 0 ? starsBefore : GetAwardLevel(category);
    // The award stars' level also follows every other category: read it
    // before this count moves, so that the star that completes the others
    // still lifts them.
    int32_t awardStarsBefore = GetAwardLevel(kAwardStarsCategory);
    c.count += static_cast<uint32_t>(amount);
    int32_t after = GetAwardLevel(category);
    if (after <= before) return false;

    // Up to level 3, each rise adds one mark however many thresholds it passed. A rise from level
    // 4, which only the award stars can make, sets the mark to 4.
    if (before < 4)
        c.newStars++;
    else
        c.newStars = 4;
    if (SpeechOn()) {
        char text[64];
        std::snprintf(text, sizeof text, "New %s star.", kAwards[category].shortName);
        SpeakText(text);
    }
    // When the award stars rise to at most level 4, they give 10 badge points and feed one more
    // point into themselves, which can lift them again. Their rise to level 5 gives 100 points.
    // Both play the award-star fanfare.
    if (category == kAwardStarsCategory) {
        if (before < 4) {
            StarBadgeCount += 10;
            AddProgress(kAwardStarsCategory, 1, force, -1);
        } else {
            StarBadgeCount += 100;
        }
        PlaySample(kAwardStarFanfare, 0, 1.0);
    } else if (!AddProgress(kAwardStarsCategory, 1, force, awardStarsBefore)) {
        PlaySample(kStarFanfare, 0, 1.0);
        StarBadgeCount += 1;
    }
    AnimateStarBadge();
    return true;
}

}  // namespace

bool AddAwardProgress(int32_t category, int32_t amount, bool force) {
    return AddProgress(category, amount, force, -1);
}

int32_t CountNewAwardStars() {
    int32_t n = 0;
    // Each category adds at most 3, so the mark of 4 from level 5 counts as 3.
    for (const AwardCounter& c : ProgressBlock.awardCounters) n += c.newStars < 3 ? c.newStars : 3;
    return n;
}

bool NewStarsOnSecondPage() {
    for (int32_t position = 0; position < kCategories; position++)
        if (Counter(StatisticsDisplayOrder[position]).newStars != 0) return position > 14;
    return false;
}

void ClearNewAwardMarks() {
    for (AwardCounter& c : ProgressBlock.awardCounters) c.newStars = 0;
}

const char* AwardShortName(int32_t category) { return ValidCategory(category) ? kAwards[category].shortName : ""; }
const char* AwardTitle(int32_t category) { return ValidCategory(category) ? kAwards[category].title : ""; }

// Speaks the total at position 0. Each later call skips to the next display position with new
// stars and speaks its capped count. Running out of positions ends the reading at -1.
void SpeakNewStarsStep() {
    if (WaitForVoice(NewStarsSpeechPosition)) return;
    int32_t& position = NewStarsSpeechPosition;
    if (position < 0) return;
    char text[128];
    if (position == 0) {
        int32_t n = CountNewAwardStars();
        if (n == 0)
            std::snprintf(text, sizeof text, "You have no new stars.");
        else
            std::snprintf(text, sizeof text, "You have %d new stars.", n);
        SpeakText(text);
        position = 1;
        NewStarLineSpoken = 0;
        return;
    }
    if (position > kCategories) {
        position = -1;
        NewStarLineSpoken = 0;
        return;
    }
    while (position <= kCategories && Counter(CategoryAt(position)).newStars == 0) position++;
    if (position > kCategories) {
        position = -1;
        NewStarLineSpoken = 0;
        return;
    }
    int32_t k = CategoryAt(position);
    // "And " leads the last line: no category with new stars has a higher
    // number than the one read now.
    bool last = true;
    for (int32_t other = k + 1; other < kCategories; other++)
        if (Counter(other).newStars != 0) last = false;
    const char* prefix = NewStarLineSpoken && last ? "And " : "";
    // Caps the count at 3, as CountNewAwardStars does.
    int32_t fresh = Counter(k).newStars < 3 ? Counter(k).newStars : 3;
    std::snprintf(text, sizeof text, "%s %d for %s.", prefix, fresh, kAwards[k].shortName);
    SpeakText(text);
    NewStarLineSpoken = 1;
    // After position 30 the reading ends; otherwise the next call resumes one past the position
    // just read.
    position = position == kCategories ? -1 : position + 1;
}

// While the position is 0, each call goes to SpeakNewStarsStep until that reaches -1. Categories
// are then read from position 1, one per call, and after position 30 the position returns to 0, so
// the reading starts again at 1.
void SpeakAwardEntry() {
    if (AwardSpeechPosition == 0) {
        if (NewStarsSpeechPosition >= 0) {
            SpeakNewStarsStep();
            return;
        }
        AwardSpeechPosition = 1;
    }
    if (AwardSpeechPosition < 1 || AwardSpeechPosition > kCategories) AwardSpeechPosition = 1;
    if (WaitForVoice(AwardSpeechPosition)) return;
    int32_t k = CategoryAt(AwardSpeechPosition);
    const AwardCounter c = Counter(k);
    uint32_t next = NextAwardThreshold(k);
    int32_t level = GetAwardLevel(k);
    // The new marks are capped by the level, so the phrase never claims more new stars than stars.
    int32_t fresh = c.newStars < level ? c.newStars : level;
    unsigned count = c.count;
    char text[192];
    int n;
    // Reads "x out of next" below level 3, and also at level 3 for the categories that count to a
    // maximum. For example, "bonus" at 17 has level 3 and reads "out of 20". Past that, those
    // categories read "At the maximum", and the others read "At".
    if (next < kNoNextThreshold && (level < 3 || (level == 3 && CountsToMaximum(k))))
        n = std::snprintf(text, sizeof text, "%s. %u out of %u.", kAwards[k].title, count, next);
    else if (CountsToMaximum(k))
        n = std::snprintf(text, sizeof text, "%s. At the maximum %u.", kAwards[k].title, count);
    else
        n = std::snprintf(text, sizeof text, "%s. At %u.", kAwards[k].title, count);
    // The star phrase is added only if the first text fitted whole.
    if (n > 0 && n < static_cast<int>(sizeof text))
        std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "%s", StarPhrase(level, fresh));
    SpeakText(text);
    AwardSpeechPosition = AwardSpeechPosition >= kCategories ? 0 : AwardSpeechPosition + 1;
}

void AwardLocalScoreEntry(int32_t difficulty, int32_t stage) {
    if (CountingSuspended() || GameSettings.highScoreListMode == 0) return;
    // Flags 0..27 are difficulty 0..3 times stage 0..6. For example, difficulty 2 and stage 3 give
    // flag 17.
    int index = difficulty * 7 + stage;
    if (index < 0 || index > 27) return;
    AwardFlag(LocalScoreAwardFlags, index, 0);
}

void AwardGlobalScoreNames() {
    if (CountingSuspended() || GameSettings.highScoreListMode == 0 || GameSettings.onlineScoresOn == 0) return;
    uint8_t* flags = GlobalScoreAwardFlags;
    constexpr int kGlobalCategory = 1;
    // Difficulty d sets flag 44+d for the top ten of table 0, flag 7d+s-1 for stage tables 1..7,
    // flags 28+2d and 29+2d for tables 8 and 9, and flags 36+2d, 37+2d and 48+d for records 1..3.
    // Blocks 4 and 5 use flags 52..57.
    for (int d = 0; d < 4; d++) {
        const ScoreTableBlock& block = GlobalScoreBlocks[d];
        if (AnyPlayerEntry(block, 0, 10)) AwardFlag(flags, 44 + d, kGlobalCategory);
        for (int s = 1; s <= 7; s++)
            if (AnyPlayerEntry(block, s, 5)) AwardFlag(flags, 7 * d + s - 1, kGlobalCategory);
        if (AnyPlayerEntry(block, 8, 5)) AwardFlag(flags, 28 + 2 * d, kGlobalCategory);
        if (AnyPlayerEntry(block, 9, 5)) AwardFlag(flags, 29 + 2 * d, kGlobalCategory);
        if (block.records[1].flags != 0) AwardFlag(flags, 36 + 2 * d, kGlobalCategory);
        if (block.records[2].flags != 0) AwardFlag(flags, 37 + 2 * d, kGlobalCategory);
        if (block.records[3].flags != 0) AwardFlag(flags, 48 + d, kGlobalCategory);
    }
    const ScoreTableBlock& freestyle = GlobalScoreBlocks[4];
    if (AnyPlayerEntry(freestyle, 0, 10)) AwardFlag(flags, 57, kGlobalCategory);
    const ScoreTableBlock& special = GlobalScoreBlocks[5];
    if (AnyPlayerEntry(special, 0, 5)) AwardFlag(flags, 54, kGlobalCategory);
    if (special.records[1].flags != 0) AwardFlag(flags, 55, kGlobalCategory);
    if (AnyPlayerEntry(special, 1, 5)) AwardFlag(flags, 52, kGlobalCategory);
    if (special.records[2].flags != 0) AwardFlag(flags, 53, kGlobalCategory);
    if (special.records[3].flags != 0) AwardFlag(flags, 56, kGlobalCategory);
}
