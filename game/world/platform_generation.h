// Platform generation: the placement rows that drive platform creation, the
// content choice, the lane grid of the Gates and the generation of a stage's
// platforms.
#pragma once

#include <cstdint>

#include "frontend/tutorial/tutorial_state.h"
#include "game/world/lane_grid.h"

struct PlatformRecord;

// Placement types in table order (their flag bits in `PlacementFlags`).
enum PlacementType {
    PLACE_PLAIN, PLACE_MONSTER, PLACE_BELT, PLACE_SPIKES, PLACE_OBJECT,
    PLACE_LAUNCHER, PLACE_LASER, PLACE_TAR, PLACE_SHIFTER, PLACE_COFFIN,
    PLACE_TYPE_COUNT
};
extern const uint32_t PlacementFlags[PLACE_TYPE_COUNT];

constexpr int kPlacementRows = 4 * 8 * PLACE_TYPE_COUNT;
// Source rows: type weight, type flag, five width weights, two variant
// weights, horizontal-mover chance, vertical-mover chance, crumbling chance.
extern const int32_t (&PlacementWeights)[kPlacementRows][12];
// Built rows: type weight cumulated over the stage's types, type flag, five
// cumulated width weights, variant threshold, crumbling chance, horizontal
// chance, horizontal-or-vertical chance.
struct PlacementRow {
    int32_t typeWeight;
    int32_t typeFlag;
    int32_t widths[5];
    int32_t variantThreshold;
    int32_t crumbleChance;
    int32_t horizontalChance;
    int32_t moverChance;
};
extern PlacementRow PlacementTable[kPlacementRows];
inline int PlacementRowIndex(int difficulty, int stage, int type) { return (difficulty * 8 + stage) * 10 + type; }

// Item kind weights (kinds 0..10) per difficulty and stage, row = stage +
// 8 x difficulty, and their running sums that item placement draws from.
extern const int32_t (&ContentWeights)[32 * 11];
extern int32_t ItemKindTable[32 * 11];

void BuildPlacementTables();
void BuildContentTables();
// Sets `kind` and `soundClass` from the stage style, cells, flags and run mode.
void ChoosePlatformContent(PlatformRecord* p);
// The tutorial's content pairs start again from their first kind.
void ClearNeutralToggles();
// Fills PlatformTable from the first index to its end; returns the index
// after the last record filled (2700 when the table is full; 0 after a
// tutorial layout). variant: 5 the Gates, 7 the bonus stage, else regular.
int GeneratePlatforms(int variant, int firstIndex, double startDepth, bool opening);
extern double GenerationDepth;  // the start depth of the last generation
// The Gates' lane rows are a fixed count laid for the view's own speed; a
// speed-up item carries the view past their last row before the stage's
// bottom comes, and a fall with no platform below cannot be survived. When the
// deepest platform of the Gates comes within a screen below the view before
// the bottom is in view, the Gates' plain platforms continue below it to the
// end of the table. Falls that never run that low lay nothing more and draw
// no random numbers. No other step names this one; GameStep's stage
// specials call it.
void ContinueGatesWhenLow();
// The tutorial layouts, one per script: per row the cell the platform starts
// at and its width in cells, and the depth gap before the row. A tutorial's
// platforms lie in the table by their row from the stage start on.
constexpr int kTutorialLayoutRows = 100;
struct TutorialLayoutRow {
    int32_t cellX, cells;
};
struct TutorialLayout {
    TutorialLayoutRow rows[kTutorialLayoutRows];
    int32_t gaps[kTutorialLayoutRows];
};
extern const TutorialLayout TutorialLayoutTable[kTutorialScripts];
// The layout of the current tutorial script.
const TutorialLayout& CurrentTutorialLayout();
