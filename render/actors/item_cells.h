// Where the hero's food lies on "Mat_itm_tga.tga": 40 x 40 cells, six to a
// row, one per frame of its cycle. The item drawing and the data builder
// both read these.
#pragma once

#include "render/actors/character_sheets.h"
#include "render/sheet_cell.h"

constexpr int kFoodFrames = 14;  // the food's cycle on easy and hard

inline SheetCell FoodCell(int frame) { return {kItemSheetSlot, 40 * (frame % 6), 40 * (frame / 6), 40, 40}; }
