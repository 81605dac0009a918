// The stage bottom: where a completed stage's floor appears, lined up with
// both scrolling scenery layers.
#pragma once

#include <cstdint>

extern int32_t StageBottom;       // 0 none, 1 placed, 2 in view
extern double StageBottomDepth;
extern double StageBottomLimit;   // whole pixels; the depth the pools stop at once a bottom is placed
// How the camera approaches a placed bottom: the extra view speed, and the
// backdrop and wall countdowns whose meeting brings the bottom into view.
extern double StageBottomExtraSpeed;
extern double StageBottomBackdropCountdown;
extern double StageBottomWallCountdown;
// Where the bottom was placed: the stage, its depth on the backdrop layer,
// and the main-layer depth at which the two layers meet.
extern int32_t StageBottomStage;
extern double StageBottomBackdropDepth;
extern double StageBottomMeetDepth;
void PlaceStageBottom();
// Whether the tiles of backdrop row r (all four column groups) may end at
// the lower edge of sub-row i, and wall row j at the lower edge of cell b.
bool BackdropCellAllows(int row, int subRow);
bool WallCellAllows(int row, int cell);
// Stage 0's placed bottom is still in use after the stage change.
bool StageZeroBottomInUse();
