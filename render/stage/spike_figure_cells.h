// Where the spikes and the small figures a platform carries lie on their
// sheets. The platform layer, the features layer and the data builder all
// read these.
#pragma once

#include <algorithm>

#include "render/sheet_cell.h"
#include "render/stage/platform_sprites.h"

// The pole spikes on "palar_tga.tga": 80 x 40 cells, three a row, frames
// 0..3; the back row lies 80 texels below the front.
constexpr int kPoleSpikeFrames = 4;
inline SheetCell PoleSpikeCell(int frame, bool back) {
    return {kSpikeSheetSlot, 80 * (frame % 3), 40 * (frame / 3) + (back ? 80 : 0), 80, 40};
}
// The bone spikes on the sixth Bedrock sheet: the front at u 64, the back
// beside it at u 0.
inline SheetCell BoneSpikeCell(bool back) { return {BedrockSheet(5), back ? 0 : 64, 168, 64, 44}; }

// The small figures of sets 0..3 by frame. Sets 2 and 3 lie on 128-texel
// sheets; the others on 256-texel ones.
inline int FigureSheetTexels(int set) { return set >= 2 ? 128 : 256; }
inline SheetCell FigureCell(int set, int frame) {
    if (set == 0) {
        static constexpr int kSteps[6] = {0, 1, 2, 3, 2, 1};
        return {kBelfryCryptSheetC, 2 + 25 * kSteps[std::clamp(frame, 0, 5)], 62, 25, 32};
    }
    if (set == 1) return {BedrockSheet(1), 30 * frame, 226, 30, 30};
    return {kCoreOneFirstSlot + (frame > 5 ? 7 : 6), 20 * (frame % 6), 75, 20, 35};
}
