// Where the balloon pictures lie on "Heaven_snubbar_2.tga": the whole
// balloon and its three bursting pictures, each an upright 30 x 40 texel
// cell, knot at the bottom. The balloons the hero holds and the balloon
// items show the same cells, and the data builder paints them there.
#pragma once

constexpr int kBalloonCellWidth = 30;
constexpr int kBalloonCellHeight = 40;

struct BalloonCellCorner {
    int u, v;  // texels of the top-left corner
};
// Index 0 the whole balloon, 1..3 the bursting pictures.
constexpr BalloonCellCorner kBalloonCells[4] = {{176, 105}, {216, 105}, {176, 155}, {216, 155}};
