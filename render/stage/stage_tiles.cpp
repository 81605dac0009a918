#include "render/stage/stage_tiles.h"

#include <array>
#include <cstddef>

// The scenery sheets are painted so that every tile of a set joins every
// other one on all four edges; the variants below arrange them into blocks
// that read as a wall of the stage. Tiles that a stage bottom may not cut
// (the upper parts of the taller pictures) only ever stand above the part
// that continues them, inside one variant.
namespace {

using BackdropTable = std::array<int32_t, kTileSets * kTileVariants * 16>;
using WallTable = std::array<int32_t, kTileSets * kTileVariants * 8>;

// A small fixed sequence so the arrangement is the same in every build.
struct Picker {
    uint32_t state;
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
    template <size_t N>
    int From(const int (&list)[N]) {
        return list[Next(static_cast<int>(N))];
    }
};

int32_t& Cell(BackdropTable& t, int set, int variant, int cell) { return t[(set * kTileVariants + variant) * 16 + cell]; }
int32_t& Cell(WallTable& t, int set, int variant, int cell) { return t[(set * kTileVariants + variant) * 8 + cell]; }

// Belfry: brick bays between pillars. Pillars stand in the odd columns of
// every block, so they run on unbroken from row to row; the arched windows
// (12 over 15, 13 over 16 over 19, 14 over 17 over 20 over 23) stay whole
// inside a block. Variants 30 and 31 are the rose window and the bell
// beam, each a picture of 4 x 4 tiles on the second texture.
void BelfryBackdrop(BackdropTable& t, Picker& pick) {
    constexpr int kFirst[16] = {3, 2, 3, 2, 4, 2, 22, 2, 1, 2, 1, 2, 1, 2, 1, 2};
    constexpr int kBays[] = {1, 1, 1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 22};
    constexpr int kPillars[] = {2, 2, 2, 2, 18, 21, 24};
    for (int c = 0; c < 16; c++) Cell(t, 0, 0, c) = kFirst[c];
    for (int v = 1; v < 28; v++) {
        for (int c = 0; c < 16; c++) Cell(t, 0, v, c) = (c % 2) ? pick.From(kPillars) : pick.From(kBays);
        if (v % 3 == 0) {
            const int column = 2 * pick.Next(2);
            const int window = pick.Next(3);
            if (window == 0) {
                const int s = 2 * pick.Next(2);
                Cell(t, 0, v, 4 * s + column) = 12;
                Cell(t, 0, v, 4 * s + 4 + column) = 15;
            } else if (window == 1) {
                const int s = pick.Next(2);
                for (int k = 0; k < 3; k++) Cell(t, 0, v, 4 * (s + k) + column) = 13 + 3 * k;
            } else {
                for (int k = 0; k < 4; k++) Cell(t, 0, v, 4 * k + column) = 14 + 3 * k;
            }
        }
    }
    // The tall windows of the middle columns, in pairs of rows: 29 above,
    // 28 below.
    for (int c = 0; c < 16; c++) {
        Cell(t, 0, 28, c) = (c % 2) ? 2 : 1;
        Cell(t, 0, 29, c) = (c % 2) ? 2 : 1;
    }
    for (int k = 0; k < 4; k++) Cell(t, 0, 29, 4 * k) = 14 + 3 * k;
    for (int k = 0; k < 2; k++) {
        Cell(t, 0, 28, 8 * k) = 12;
        Cell(t, 0, 28, 8 * k + 4) = 15;
    }
    for (int c = 0; c < 16; c++) {
        Cell(t, 0, 30, c) = 25 + c;
        Cell(t, 0, 31, c) = 41 + c;
    }
}

// Core: machine panels two sub-rows high, the upper half on an even sheet
// row and the lower half right under it.
void CoreBackdrop(BackdropTable& t, Picker& pick) {
    for (int v = 0; v < 32; v++)
        for (int half = 0; half < 2; half++)
            for (int q = 0; q < 4; q++) {
                const int pair = (v + half + q * (v / 4)) % 4;
                const int column = pick.Next(3);
                Cell(t, 4, v, 8 * half + q) = 1 + 6 * pair + column;
                Cell(t, 4, v, 8 * half + 4 + q) = 4 + 6 * pair + column;
            }
}

// Hell: one block, rising rock (tiles 1..12) over a ledge of 13..16.
void HellBackdrop(BackdropTable& t, Picker& pick) {
    for (int v = 0; v < 32; v++) {
        for (int s = 0; s < 3; s++)
            for (int q = 0; q < 4; q++) Cell(t, 6, v, 4 * s + q) = 1 + 3 * s + (q + s + (v ? pick.Next(3) : 0)) % 3;
        for (int q = 0; q < 4; q++) Cell(t, 6, v, 12 + q) = 13 + (q + v) % 4;
    }
}

// The Mall: a shop front three sub-rows high over a strip of floor;
// variant 2 is the middle of a floor, 0 its left and 1 its right end.
void MallBackdrop(BackdropTable& t) {
    for (int v = 0; v < 3; v++)
        for (int s = 0; s < 4; s++)
            for (int q = 0; q < 4; q++) {
                int column = q == 0 ? 0 : q == 3 ? 2 : 1;
                if (v == 0 && q == 0) column = 0;
                Cell(t, 7, v, 4 * s + q) = 1 + 3 * s + column + (v == 0 && q == 0 ? 12 : 0) + (v == 1 && q == 3 ? 12 : 0);
            }
}

// The demo runs and the Alps: sky over peaks, one sheet column per block,
// the upper or the lower four sheet rows.
void AlpsBackdrop(BackdropTable& t, Picker& pick) {
    for (int v = 0; v < 32; v++) {
        const int column = v < 3 ? v : pick.Next(3);
        const int rowBase = v == 3 ? 4 : v < 3 ? 0 : 4 * pick.Next(2);
        for (int s = 0; s < 4; s++)
            for (int q = 0; q < 4; q++) Cell(t, 11, v, 4 * s + q) = 1 + 3 * (rowBase + s) + column;
    }
}

BackdropTable MakeBackdrop() {
    BackdropTable t{};
    Picker pick{20240611u};
    BelfryBackdrop(t, pick);
    CoreBackdrop(t, pick);
    HellBackdrop(t, pick);
    MallBackdrop(t);
    AlpsBackdrop(t, pick);
    // Sets of loose tiles: tile counts and the variants they fill.
    struct Loose {
        int set, tiles, variants;
    };
    constexpr Loose kLoose[] = {{1, 18, 32}, {2, 24, 32}, {3, 24, 32}, {5, 18, 32}, {8, 48, 32}, {9, 12, 4}, {10, 12, 4}};
    for (const Loose& l : kLoose)
        for (int v = 0; v < l.variants; v++)
            for (int c = 0; c < 16; c++) Cell(t, l.set, v, c) = 1 + pick.Next(l.tiles);
    // Bedrock's fallen slab (25..27 over 28..30) in its rare variants.
    for (int v = 28; v < 32; v++)
        for (int q = 0; q < 3; q++) {
            Cell(t, 2, v, 4 + q) = 25 + q;
            Cell(t, 2, v, 8 + q) = 28 + q;
        }
    return t;
}

WallTable MakeWalls() {
    WallTable t{};
    Picker pick{19970402u};
    // The Gates keep their last two wall tiles off the walls: the arrow
    // shares that corner of the sheet.
    struct Loose {
        int set, tiles;
    };
    constexpr Loose kLoose[] = {{0, 10}, {1, 5}, {2, 10}, {3, 10}, {4, 10}, {5, 8},
                                {7, 20}, {8, 5}, {9, 5}, {10, 10}, {11, 5}};
    for (const Loose& l : kLoose)
        for (int v = 0; v < 32; v++)
            for (int i = 0; i < 8; i++) {
                int tile = 1 + pick.Next(l.tiles);
                // Belfry's carved post (2..5) only as a whole, from its top.
                if (l.set == 0 && tile >= 2 && tile <= 5) tile = i <= 4 && pick.Next(3) == 0 ? 2 : 1;
                Cell(t, l.set, v, i) = tile;
            }
    for (int v = 0; v < 32; v++)
        for (int i = 0; i + 3 < 8; i++)
            if (Cell(t, 0, v, i) == 2)
                for (int k = 1; k < 4; k++) Cell(t, 0, v, i + k) = 2 + k;
    constexpr int kBelfryFirst[8] = {1, 6, 9, 10, 7, 1, 8, 6};
    constexpr int kMallFirst[8] = {1, 14, 7, 4, 2, 12, 7, 4};
    for (int i = 0; i < 8; i++) {
        Cell(t, 0, 0, i) = kBelfryFirst[i];
        Cell(t, 7, 0, i) = kMallFirst[i];
    }
    // Hell's walls are ten pictures three segments long; each segment has a
    // ledge (a tile a stage bottom may sit on) at cells 3 and 7.
    constexpr int kLedges[] = {6, 10, 15, 19, 23};
    constexpr int kRock[] = {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 20, 21, 22, 24, 25};
    for (int v = 0; v < 30; v++)
        for (int i = 0; i < 8; i++) Cell(t, 6, v, i) = (i == 3 || i == 7) ? pick.From(kLedges) : pick.From(kRock);
    return t;
}

const BackdropTable kBackdrop = MakeBackdrop();
const WallTable kWalls = MakeWalls();

}  // namespace

const int32_t* const BackdropTileVariants = kBackdrop.data();
const int32_t* const WallTileVariants = kWalls.data();
