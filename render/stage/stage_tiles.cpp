#include "render/stage/stage_tiles.h"

#include <array>

namespace {

// Stand-in until the scenery drawing lands with its sheets: the first
// variant of set 0 as drawn, every other cell a tile that may end a stage
// (set 6 shows its lower tiles only from 13 on, and its walls join on 6).
std::array<int32_t, kTileSets * kTileVariants * 16> MakeBackdrop() {
    std::array<int32_t, kTileSets * kTileVariants * 16> t{};
    constexpr int32_t kSet0Variant0[16] = {3, 2, 3, 2, 4, 2, 22, 2, 1, 2, 1, 2, 1, 2, 1, 2};
    for (int c = 0; c < 16; c++) t[c] = kSet0Variant0[c];
    for (int v = 0; v < kTileVariants; v++)
        for (int c = 0; c < 16; c++) t[(6 * kTileVariants + v) * 16 + c] = 13;
    return t;
}

std::array<int32_t, kTileSets * kTileVariants * 8> MakeWalls() {
    std::array<int32_t, kTileSets * kTileVariants * 8> t{};
    constexpr int32_t kSet0Variant0[8] = {1, 6, 9, 10, 7, 1, 8, 6};
    for (int c = 0; c < 8; c++) t[c] = kSet0Variant0[c];
    for (int v = 0; v < 30; v++)
        for (int c = 0; c < 8; c++) t[(6 * kTileVariants + v) * 8 + c] = 6;
    return t;
}

const std::array<int32_t, kTileSets * kTileVariants * 16> kBackdrop = MakeBackdrop();
const std::array<int32_t, kTileSets * kTileVariants * 8> kWalls = MakeWalls();

}  // namespace

const int32_t* const BackdropTileVariants = kBackdrop.data();
const int32_t* const WallTileVariants = kWalls.data();
