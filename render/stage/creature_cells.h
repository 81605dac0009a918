// Where the creatures that live on platforms lie on their sheets: the goat
// standing on its platform and the goat falling through the stage (both on
// "pneumo2.tga"), the Crypt's, the Core's and Hell's creatures, the Core's
// laser emitters, the dino on the fourth Bedrock sheet, and the vampire's
// walking, airborne and alternative poses on the four "Mantle_cre_tga.tga"
// sheets. The drawing and the data builder both read these.
#pragma once

#include <algorithm>

#include "render/sheet_cell.h"
#include "render/stage/platform_sprites.h"

constexpr int kGoatCellSize = 60;
constexpr int kStandingGoatFrames = 8;
constexpr int kFallingGoatFrames = 6;

inline SheetCell StandingGoatCell(int frame) {
    return {kGoatSheetSlot, 136 + 60 * (frame % 2), 60 * (frame / 2), kGoatCellSize, kGoatCellSize};
}
inline SheetCell FallingGoatCell(int frame) {
    return {kGoatSheetSlot, 60 * (frame / 2), 136 + 60 * (frame % 2), kGoatCellSize, kGoatCellSize};
}

// The Crypt's runner: 40 x 17 cells down one column, frames 0..4.
constexpr int kRunnerFrames = 5;
inline SheetCell RunnerCell(int frame) { return {kCryptCreatureSlot, 120, 90 + 16 * frame, 40, 17}; }

// The Crypt's bones (40 x 88, frames 0..6 across two rows; while the pose
// timer runs, frames 0..1 show the pose cells beside the row's first) and
// mummies (40 x 80: frames 0..1 at the right of the upper row, 2..7 along
// the bottom).
constexpr int kBonesFrames = 7, kBonesPoseFrames = 2, kMummyFrames = 8;
inline SheetCell BonesCell(int frame, bool pose) {
    if (pose) return {kCryptCreatureSlot, 40 * (frame + 1), 88, 40, 88};
    return {kCryptCreatureSlot, 40 * (frame % 6), 88 * (frame / 6), 40, 88};
}
inline SheetCell MummyCell(int frame) {
    if (frame <= 1) return {kCryptCreatureSlot, 160 + 40 * frame, 96, 40, 80};
    return {kCryptCreatureSlot, 40 * frame - 80, 176, 40, 80};
}

// The Core's walker (frames 0..9) and roller (frames 0..5): 64 x 64 cells,
// two to a 128-texel sheet.
constexpr int kWalkerFrames = 10, kRollerFrames = 6;
inline SheetCell CoreCreatureCell(bool roller, int frame) {
    return {kCoreOneFirstSlot + (roller ? 5 : 0) + frame / 2, 64 * (frame % 2), 0, 64, 64};
}
// A Core laser emitter by its direction (0 down, 1 up, 2 and 3 sideways)
// and frame 0..3: the lower half of a half sheet.
constexpr int kEmitterFrames = 4;
inline SheetCell EmitterCell(int direction, int frame) {
    const int first = direction == 0 ? 0 : (direction == 1 ? 2 : 4);
    return {kCoreOneFirstSlot + first + frame / 2, 64 * (frame % 2), static_cast<int>(kEmitterV), 64,
            static_cast<int>(kEmitterHeight)};
}

// Hell's succubus (frames 0..6: the lower half of the first sheet, then
// the upper half of the second) and satyr (frames 0..5 on the lower halves
// of the second and third): 64 x 128 cells.
constexpr int kSuccubusFrames = 7, kSatyrFrames = 6;
inline SheetCell HellCreatureCell(bool satyr, int frame) {
    const int v = !satyr && frame >= 4 ? 0 : 128;
    return {kHellCreatureFirstSlot + (satyr ? 1 : 0) + (frame >= 4 ? 1 : 0), 64 * (frame % 4), v, 64, 128};
}

// The dino: 80 x 58 cells, three a row, 59 texels apart; frames 0..5.
constexpr int kDinoFrames = 6;
inline SheetCell DinoCell(int frame) { return {BedrockSheet(3), 80 * (frame % 3), 59 * (frame / 3), 80, 58}; }

// The vampire's poses: walking (frames 0..6), airborne (taking off while
// its landing lift is 0, frames 0..2; landing otherwise, frames 0..3), and
// the alternative pose, whose second half shows once the pose timer is at
// 10 or below.
enum class VampirePose { Walking, Airborne, Alternative, AlternativeLate };
constexpr int kVampireStates = 5;  // state 4 is the other vampire
constexpr int kVampireWalkFrames = 7;

inline SheetCell VampireCell(int state, VampirePose pose, int frame, bool landing) {
    static constexpr int kRowV[kVampireStates] = {0, 78, 102, 178, 157};
    const int st = std::clamp(state, 0, kVampireStates - 1);
    int sheet = 0, u = 0, v = kRowV[st];
    switch (pose) {
    case VampirePose::Airborne: {
        static constexpr int kAirSheet[kVampireStates] = {1, 1, 3, 3, 1};
        sheet = kAirSheet[st];
        u = std::max(0, landing ? 40 * (3 - frame) : 40 * (frame + 1));
        break;
    }
    case VampirePose::Alternative:
    case VampirePose::AlternativeLate: {
        static constexpr int kPoseSheet[kVampireStates] = {2, 2, 3, 3, 1};
        static constexpr int kPoseV[kVampireStates] = {0, 0, 102, 178, 157};
        static constexpr int kPoseU[kVampireStates] = {0, 80, 160, 160, 162};
        sheet = kPoseSheet[st];
        v = kPoseV[st];
        u = kPoseU[st] + (pose == VampirePose::AlternativeLate ? 40 : 0);
        break;
    }
    case VampirePose::Walking: {
        static constexpr int kWalkSheet[kVampireStates] = {0, 0, 2, 2, 0};
        sheet = kWalkSheet[st];
        u = 40 * frame;
        if (frame == 6) sheet++, u = 0;  // the last step lies on the next sheet
        break;
    }
    }
    return {kMantleCreatureFirstSlot + std::min(sheet, 3), u, v, 40, static_cast<int>(kVampireCellHeight)};
}
