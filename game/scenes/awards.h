// Awards: 30 long-term statistics that earn stars, the star collection that
// counts every star, the one-time score-table awards and the spoken reading
// of the award-stars screen.
#pragma once

#include <cstdint>

#include "framework/progress.h"

constexpr int kAwardStarsCategory = 28;
constexpr uint32_t kNoNextThreshold = 10000000u;

// Display positions of the categories on the award-stars screen (15 a page).
extern const int32_t StatisticsDisplayOrder[30];

// The one-time flags of score-table places, each worth one point of
// category 0 (local) or 1 (global) when first set, and the item variants
// taken: flag bytes of the progress block, saved with it.
constexpr int kItemVariantFlags = 41;
constexpr int kLocalScoreAwardFlags = 57;
constexpr int kGlobalScoreAwardFlags = 58;
inline uint8_t (&ItemVariantFlags)[kItemVariantFlags] =
    *reinterpret_cast<uint8_t(*)[kItemVariantFlags]>(ProgressBlock.stageSeenFlags + 40);
inline uint8_t (&LocalScoreAwardFlags)[kLocalScoreAwardFlags] =
    *reinterpret_cast<uint8_t(*)[kLocalScoreAwardFlags]>(ProgressBlock.stageSeenFlags + 81);
inline uint8_t (&GlobalScoreAwardFlags)[kGlobalScoreAwardFlags] =
    *reinterpret_cast<uint8_t(*)[kGlobalScoreAwardFlags]>(ProgressBlock.stageSeenFlags + 138);

// Reading state of the award-stars screen (the screen zeroes both positions
// when it opens).
extern int32_t NewStarsSpeechPosition;  // 0 intro, 1..30 next display position, -1 done
extern int32_t AwardSpeechPosition;     // 0 while the new stars are read, 1..30 next position
extern uint8_t NewStarLineSpoken;
extern int32_t AwardScreenPage;         // 0 or 1

// Adds to a category; true when its star level rose.
bool AddAwardProgress(int32_t category, int32_t amount, bool force);
uint32_t GetAwardThreshold(int32_t category, int32_t level);
// 0..4, and for the award stars up to 5.
int32_t GetAwardLevel(int32_t category);
uint32_t NextAwardThreshold(int32_t category);
int32_t CountNewAwardStars();
bool NewStarsOnSecondPage();
void ClearNewAwardMarks();
const char* AwardShortName(int32_t category);
const char* AwardTitle(int32_t category);

void SpeakAwardEntry();
void SpeakNewStarsStep();

// The point of a first place in the stage table of a stage (0..6) on a
// difficulty (0..3).
void AwardLocalScoreEntry(int32_t difficulty, int32_t stage);
void AwardGlobalScoreNames();
