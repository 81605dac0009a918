// Award counters: progress, stars and the star collection.
#pragma once

#include <cstdint>

bool AddAwardProgress(int category, uint32_t amount, bool force);
uint32_t GetAwardThreshold(int category, int level);
// The number of the category's four thresholds its count has reached.
int AwardStarLevel(int category);
const char* AwardShortName(int category);
void AwardGlobalScoreNames();
void ClearNewAwardMarks();
