// Where the Game's figures lie on "Field_gubbar_tga.tga" (texels of the
// 256-texel sheet): the drawing reads them here and the data builder paints
// them here. Every figure faces down the field, towards the bottom of its
// cell, as the hero runs; the players are drawn turned half round. The
// shirts are drawn upright (a player's by the platform drawing), so the
// players' look up the field and the hero's down.
#pragma once

namespace field_cells {

// Shirts, 80 x 33 at u 0: the players', the opening player's, the hero's.
constexpr int kShirtW = 80, kShirtH = 33;
constexpr int kPlayerShirtV = 0, kOpeningShirtV = 33, kHeroShirtV = 66;
// Striding legs, two frames one above the other (full and half stride).
constexpr int kLegsU = 80, kLegsW = 80, kLegsH = 60;
// Shoulders and swinging arms, two frames (full and half swing).
constexpr int kBodyU = 0, kBodyV = 99, kBodyW = 80, kBodyH = 38;
// The ball items: seven frames of its spin in cells of 24 x 32, four to a
// row from (160, 0).
constexpr int kBallItemU = 160, kBallItemW = 24, kBallItemH = 32, kBallItemColumns = 4, kBallItemFrames = 7;
// The ball the players carry: cells of 32 x 24, frame 0 at (160, 0). The two
// layouts share their balls: every ball is 16 texels across with its centre
// 16 from its item cell's left and 12 from its top, so a player's cell laid
// on an item cell's corner holds that ball whole and nothing of the next.
// The players' four frames are the item cells 0, 1, 4 and 5.
constexpr int kBallU = 160, kBallW = 32, kBallH = 24, kBallFrames = 4;
constexpr int kBallCentreX = 16, kBallCentreY = 12, kBallRadius = 8;
constexpr int BallItemCellU(int frame) { return kBallItemU + kBallItemW * (frame % kBallItemColumns); }
constexpr int BallItemCellV(int frame) { return kBallItemH * (frame / kBallItemColumns); }
constexpr int BallItemOfPlayerFrame(int frame) { return frame % 2 + kBallItemColumns * (frame / 2); }
// One arm reaching ahead, shoulder at the top, hand at the bottom.
constexpr int kArmU = 175, kArmV = 80, kArmW = 28, kArmH = 40;

}  // namespace field_cells
