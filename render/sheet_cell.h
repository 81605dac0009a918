// A sprite's cell on a sheet: the texture slot and the texel rectangle
// (top-left u, v and size w x h) the drawing cuts from it. The data builder
// paints its pictures at the same cells.
#pragma once

struct SheetCell {
    int slot;
    int u, v, w, h;
};
