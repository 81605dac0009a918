// Where the bonus sprites lie on the first "bonusar.tga" sheet: the sparks
// where a laser beam ends and the flames of Hell's burning platforms, by
// kind (0..4) and frame. The drawing and the data builder both read these.
#pragma once

#include "render/actors/character_sheets.h"
#include "render/sheet_cell.h"

constexpr int kBonusSpriteKinds = 5;
// Sparks and flame pieces show one of three shades as their frame.
constexpr int kBonusSpriteFrames = 3;

// The cell of a kind and frame; any other kind has an empty cell (w 0).
inline SheetCell BonusSpriteCell(int kind, int frame) {
    switch (kind) {
    case 0: return {kBonusItemSheetSlot, 12 * frame, 222, 12, 13};
    case 1: return {kBonusItemSheetSlot, 12 * frame, 235, 12, 18};
    case 2: return {kBonusItemSheetSlot, 17 * frame + 37, 221, 17, 26};
    case 3: return {kBonusItemSheetSlot, 132, 40 * frame + 132, 40, 40};
    case 4: return frame != 0 ? SheetCell{kBonusItemSheetSlot, 92, 222, 33, 13} : SheetCell{kBonusItemSheetSlot, 92, 242, 33, 11};
    default: return {kBonusItemSheetSlot, 0, 0, 0, 0};
    }
}
