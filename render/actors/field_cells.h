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
// The ball, four frames of its spin, two by two.
constexpr int kBallU = 160, kBallW = 32, kBallH = 24, kBallFrames = 4;
// One arm reaching ahead, shoulder at the top, hand at the bottom.
constexpr int kArmU = 175, kArmV = 80, kArmW = 28, kArmH = 40;

}  // namespace field_cells
