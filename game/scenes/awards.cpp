#include "game/scenes/awards.h"

#include "framework/progress.h"
// Stand-ins until the awards land: the count grows, no star is made.
bool AddAwardProgress(int category, uint32_t amount, bool) {
    if (category >= 0 && category < 30) ProgressBlock.awardCounters[category].count += amount;
    return false;
}
uint32_t GetAwardThreshold(int, int level) { return 100u << (level * 2); }
int AwardStarLevel(int category) {
    int level = 0;
    while (level < 4 && ProgressBlock.awardCounters[category].count >= GetAwardThreshold(category, level)) level++;
    return level;
}
const char* AwardShortName(int) { return "award"; }
void AwardGlobalScoreNames() {}
uint8_t LocalScoreAwardFlags[kLocalScoreAwardFlags];
void AwardLocalScoreEntry(int32_t difficulty, int32_t stage) {
    int index = difficulty * 7 + stage;
    if (index < 0 || index >= 28 || LocalScoreAwardFlags[index]) return;
    LocalScoreAwardFlags[index] = 1;
    AddAwardProgress(0, 1, true);
}
void ClearNewAwardMarks() {}
