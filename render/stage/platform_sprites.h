// Where each platform kind's picture lies on its sheet: the body sprite by
// content kind and animation frame, the Mall's door pieces, the Mantle glow,
// tar, and the small figures that stand on platforms. The drawing reads
// these, and the data builder paints the sheets at the same cells.
#pragma once

#include <cstdint>
#include <functional>

#include "render/actors/character_sheets.h"

struct PlatformRecord;

// Texture slots of the platform sheets (see the texture tables); the
// Field figures', the Void's and the pneumatic sheets' are with the character
// sheets' slots.
constexpr int kBelfryCryptSheetA = 99;
constexpr int kBelfryCryptSheetB = 100;
constexpr int kBelfryCryptSheetC = 101;
constexpr int kBedrockFirstSlot = 6;  // eight sheets
constexpr int kCoreConveyorFirstSlot = 14;
constexpr int kMantleSheet0Slot = 173;
constexpr int kMantleSheet1Slot = 174;
constexpr int kGatesSheet1Slot = 167;
constexpr int kHellPlatformSlot = 112;  // 113 while frozen
constexpr int kCoffinFirstSlot = 138;
constexpr int kSpikeSheetSlot = 141;
constexpr int kHeavenSheet0Slot = 168;
constexpr int kAlpsSheet1Slot = 231;
constexpr int kMallPlatformSlot = 155;  // "Mall_plattformar_tga.tga": slots, sentries, strips
constexpr int kMallDoorSlot = 219;
constexpr int kCoreOneFirstSlot = 57;  // eight 128-texel sheets
constexpr int kCryptCreatureSlot = 66;
constexpr int kMantleCreatureFirstSlot = 0;  // four sheets
constexpr int kHellCreatureFirstSlot = 116;  // three sheets
inline int BedrockSheet(int n) { return kBedrockFirstSlot + n; }

// The laser emitter's cell on its 128-texel sheet: the lower half of a
// 64-texel-wide half sheet, drawn centred on the platform's surface.
constexpr double kEmitterV = 64;
constexpr double kEmitterHeight = 64;

// The vampire's cells on its sheets are 40 texels wide and this tall.
constexpr double kVampireCellHeight = 76;

// A body sprite: sheet slot, texel origin, full width on the sheet, height
// and lift (rows that stand above the walking surface).
struct PlatformSprite {
    int slot;
    double u, v, w, h, lift;
};
// The body sprite of a platform for its kind, frame, state and what it
// carries; kinds without a sprite give slot -1 (height 20, lift 0).
PlatformSprite PlatformSpriteFor(const PlatformRecord& p, bool frozen);

// Every body sprite the drawing can read: each kind with a sprite (the
// Mall's doors aside) in every frame, gate state, coffin lid, stage style
// and with the frozen sheet. The data builder paints them all.
struct PlatformBodyUse {
    int kind, frame, lid;
    PlatformSprite sprite;
};
void ForEachPlatformBodySprite(const std::function<void(const PlatformBodyUse&)>& visit);

// The width a platform of a kind is drawn at, in texels as in pixels: its
// whole 40-pixel cells, the count nearest its sprite's width on the sheet.
inline int PlatformDrawnWidth(double sheetWidth) {
    const int cells = static_cast<int>(sheetWidth / 40.0 + 0.5);
    return 40 * (cells < 1 ? 1 : cells);
}

// One piece of a Mall door: x from the platform's left edge, texel u, v and
// width (0: no piece).
struct MallDoorPiece {
    double x;
    double u, v, width;
};
MallDoorPiece MallDoorFirstPiece(int kind, int frame);
MallDoorPiece MallDoorSecondPiece(int kind, int frame);

// The Mantle's glow: a texel rect drawn at twice its size at (dx, dy) from
// the surface's left end.
struct MantleGlow {
    double u, v, w, h, dx, dy;
};
const MantleGlow* MantleGlowFor(int kind);  // none outside kinds 54..65

// The tar over a Bedrock platform; false when the kind has no tar of its own.
bool TarSpriteFor(int kind, PlatformSprite* out);
// The tar drawn in front of the hero lies this many texel rows below it.
constexpr double kFrontTarRows = 128;

// The small figure a platform can carry: its set (0..3) and signed lift.
struct FigureAnchor {
    int set;
    int lift;
};
FigureAnchor FigureAnchorFor(int kind);
