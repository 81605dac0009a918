// Award counters: progress, stars and the star collection.
#pragma once

#include <cstdint>

bool AddAwardProgress(int category, uint32_t amount, bool force);
uint32_t GetAwardThreshold(int category, int level);
// The number of the category's four thresholds its count has reached.
int AwardStarLevel(int category);
const char* AwardShortName(int category);
void AwardGlobalScoreNames();
// One-time flags of first local score-table places and records, each worth
// one point of category 0 when first set.
constexpr int kLocalScoreAwardFlags = 57;
extern uint8_t LocalScoreAwardFlags[kLocalScoreAwardFlags];
// The point of a first place in the stage table of a stage (0..6) on a
// difficulty (0..3).
void AwardLocalScoreEntry(int32_t difficulty, int32_t stage);
void ClearNewAwardMarks();
