#include "game/bonus/void_tiles.h"

#include <cstring>

#include "game/run/game_frame.h"
#include "platform/rand15.h"

uint8_t VoidTileField[kVoidPlanes][kVoidColumns][kVoidColumnTiles];
VoidFieldOffset VoidFieldOffsets[kVoidPlanes];
double VoidFieldColor[3] = {255.0, 255.0, 255.0};

namespace {

constexpr double kColumnWidth = 33.0;
constexpr double kTileHeight = 31.0;

// The right half of the sheet's first four rows: these tiles are drawn
// again, so they show less often.
bool RareTile(int c) {
    switch (c) {
    case 3: case 4: case 5: case 9: case 10: case 11:
    case 15: case 16: case 17: case 21: case 22: case 23: return true;
    default: return false;
    }
}

void FillColumn(uint8_t (&column)[kVoidColumnTiles]) {
    for (uint8_t& tile : column) tile = PickVoidTile();
}

// Column c takes column c - 1 (the plane has moved right by a column).
void ShiftColumnsRight(uint8_t (&plane)[kVoidColumns][kVoidColumnTiles]) {
    std::memmove(plane[1], plane[0], sizeof plane[0] * (kVoidColumns - 1));
    FillColumn(plane[0]);
}

// Column c takes column c + 1 (the plane has moved left by a column).
void ShiftColumnsLeft(uint8_t (&plane)[kVoidColumns][kVoidColumnTiles]) {
    std::memmove(plane[0], plane[1], sizeof plane[0] * (kVoidColumns - 1));
    FillColumn(plane[kVoidColumns - 1]);
}

// Every column moves up one tile; the lowest tiles are new.
void ShiftTilesUp(uint8_t (&plane)[kVoidColumns][kVoidColumnTiles]) {
    for (auto& column : plane) {
        std::memmove(column, column + 1, kVoidColumnTiles - 1);
        column[kVoidColumnTiles - 1] = PickVoidTile();
    }
}

}  // namespace

uint8_t PickVoidTile() {
    int c;
    do {
        c = Rand15() % kVoidTileCodes;
        if (RareTile(c)) {
            c = Rand15() % kVoidTileCodes;
            if (RareTile(c)) c = Rand15() % kVoidTileCodes;
        }
    } while (c == 41);
    return static_cast<uint8_t>(c);
}

void FillVoidTileField() {
    // A fresh field starts unshifted, so the same seed drifts the same way.
    for (VoidFieldOffset& o : VoidFieldOffsets) o = VoidFieldOffset{};
    for (auto& plane : VoidTileField)
        for (auto& column : plane) FillColumn(column);
}

void ScrollVoidTileField(double dt) {
    double d = RealTime(dt);
    VoidFieldOffset& front = VoidFieldOffsets[0];
    VoidFieldOffset& back = VoidFieldOffsets[1];

    front.x += 0.1 * d;
    if (front.x > kColumnWidth) {
        front.x -= kColumnWidth;
        ShiftColumnsRight(VoidTileField[0]);
    }
    back.x -= 0.05 * d;
    if (back.x <= -kColumnWidth) {
        back.x += kColumnWidth;
        ShiftColumnsLeft(VoidTileField[1]);
    }
    front.y -= d;
    if (front.y <= kTileHeight) {
        front.y += kTileHeight;
        ShiftTilesUp(VoidTileField[0]);
    }
    back.y -= 0.6 * d;
    if (back.y <= kTileHeight) {
        back.y += kTileHeight;
        ShiftTilesUp(VoidTileField[1]);
    }
}
