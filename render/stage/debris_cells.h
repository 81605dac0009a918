// The sheet cells of the debris pieces by kind and frame: the drawing and
// the data builder both read them.
#pragma once

#include "render/actors/character_sheets.h"

// The sheet cell of a piece: texture slot (-1 for a kind without one),
// texel ranges (1/256) and the drawn size in pixels.
struct DebrisCell {
    int slot;
    int u0, u1, v0, v1;
    int w, h;
};

namespace debris_cells {

constexpr int A = kHeroLeftSheetSlot;
constexpr int B = kHeroExtraSheetSlot;
constexpr int D = kDevilSheetSlot;

// Cells of one 64-texel column in rows v0..v1, drawn w x h.
inline DebrisCell Column(int slot, int column, int v0, int v1, int w, int h) {
    return {slot, 64 * column, 64 * column + 64, v0, v1, w, h};
}
// Cells of one 128-texel half in rows v0..v1, drawn w x h.
inline DebrisCell Half(int slot, int frame, int v0, int v1, int w, int h) {
    const int u = 128 * (frame % 2);
    return {slot, u, u + 128, v0, v1, w, h};
}

}  // namespace debris_cells

inline DebrisCell DebrisPieceCell(int kind, int f) {
    using namespace debris_cells;
    if (f < 0) f = 0;
    const int c = (f + 2) % 4;          // the column of the four-step pieces
    const int next = f > 1 ? 1 : 0;     // they move to the next slot from frame 2
    DebrisCell cell{-1, 0, 0, 0, 0, 0, 0};
    switch (kind) {
        case 1: return Half(B + f / 2, f, 0, 80, 64, 40);
        case 2: return Half(B + f / 2, f, 80, 160, 64, 40);
        case 3:
        case 4: {
            const bool lower = kind == 4;
            if (f == 0) cell = {B + 3, 0, 138, lower ? 78 : 0, lower ? 158 : 78, 69, 39};
            else if (f == 1) cell = {B + 3, 138, 256, lower ? 76 : 0, lower ? 152 : 76, 59, 38};
            else cell = Half(B + 3 + f / 2, f, lower ? 76 : 0, lower ? 152 : 76, 64, 38);
            if (f == 4) {
                cell.v0 = lower ? 74 : 0;
                cell.v1 = lower ? 150 : 72;
                cell.h = 36;
            }
            return cell;
        }
        case 5: return Column(B + f / 4, f % 4, 160, 202, 32, 21);
        case 6:
            cell = Column(B + f / 4, f % 4, 202, 244, 32, 21);
            if (f == 4) cell.u1 -= 2, cell.w = 31;
            if (f == 5) cell.u1 += 2, cell.w = 34;
            return cell;
        case 7:
        case 8:
            cell = Column(B + 1 + next, c, kind == 7 ? 162 : 202, kind == 7 ? 202 : 242, 32, 21);
            if (f == 0) cell.u0 += 2, cell.w = 31;
            return cell;
        case 9: return Half(A + f / 2, f, 176, 256, 64, 40);
        case 10:
            cell = Column(A + 2, f % 4, 176, 256, 32, 40);
            if (f == 3) cell.u0 += 2, cell.w = 31;
            return cell;
        case 11:
        case 12: return Column(A + 3, f % 4, 176, 256, 32, 40);
        case 13: return Column(A + 4 + f / 4, f % 4, 212, 256, 32, 22);
        case 14: return Column(A + 5 + next, c, 212, 256, 32, 22);
        case 15: return Column(A + 4 + f / 4, f % 4, 168, 212, 32, 22);
        case 16: return Column(A + 5 + next, c, 168, 212, 32, 22);
        case 17: return Column(A + 7 + f / 4, f % 4, 200, 256, 32, 28);
        case 18: return Column(A + 8 + next, c, 200, 256, 32, 28);
        case 19:
            cell = Column(B + 3 + f / 4, f % 4, 180, 228, 32, 22);
            if (f == 0) cell.u0 += 2, cell.w = 31;
            return cell;
        case 20: return Column(B + 4 + next, c, 180, 228, 32, 24);
        case 21: return Column(A + 10 + f / 4, f % 4, 200, 256, 32, 28);
        case 22: return Column(A + 11 + next, c, 200, 256, 32, 28);
        case 23:
        case 24:
        case 25: {
            const int row = kind - 23;
            cell = Half(B + 6 + f / 2, f, 84 * row, 84 * row + 84, 64, 42);
            if (f == 0 && kind == 23) cell.u0 += 4, cell.w = 62;
            if (f == 0 && kind == 24) cell.w = 62;
            return cell;
        }
        case 26: return Column(D, f % 4, f > 3 ? 128 : 0, f > 3 ? 168 : 40, 64, 40);
        case 27: return Column(D, f % 4, f > 3 ? 168 : 40, f > 3 ? 208 : 80, 64, 40);
        case 28:
            cell = Column(D, f % 4, f > 3 ? 208 : 80, f > 3 ? 256 : 128, 63, 48);
            cell.u0 += 1;
            return cell;
        default: return cell;
    }
}
