// Extension blocks: small animated pieces that flicker, sway and fade along a
// platform (the flames of Hell's slabs). A platform gets its block the first
// time a piece of it is animated; at most ten blocks exist at once.
#pragma once

#include <cstdint>

struct PlatformRecord;

struct ExtensionPiece {
    double x;              // canvas x
    uint8_t levelCap;      // the level the piece grows or shrinks towards
    int8_t sway;           // -21 .. 21 (drawn as the rotation in degrees)
    int8_t swayDirection;  // -1, 0, +1
    uint8_t shade;         // 0 .. 2 (drawn as the frame)
    uint8_t mirror;
    int8_t period;         // 4 .. 7 units between changes
    double periodTimer;
    double level;          // 0 .. 4 (drawn as the sprite kind)
    double fadeTimer;      // changes left at the cap before the piece dies down
    uint8_t active;
};

// Three families of pieces, one after the other in a block.
constexpr int kExtensionFamilySize[3] = {40, 19, 10};
constexpr int kExtensionFamilyStart[3] = {0, 50, 40};
constexpr int kExtensionPieceCount = 69;

struct PlatformExtension {
    ExtensionPiece pieces[kExtensionPieceCount];  // family 0, then family 2, then family 1
    PlatformRecord* owner;
};

constexpr int kMaxPlatformExtensions = 10;
extern PlatformExtension* PlatformExtensions[kMaxPlatformExtensions];
extern int32_t PlatformExtensionCount;

// Piece `index` of a family of the block; null outside the family.
ExtensionPiece* ExtensionFamilyPiece(PlatformExtension* block, int family, int index);

// The span the bonus pieces of a loaded platform spread over, by its
// content kind; 0 for a kind that carries none.
int32_t ExtensionPieceSpan(int32_t kind);
// Animates piece `index` of `family` (0, 1 or 2) of the platform's block,
// creating the block on first use. width: the span the pieces spread over.
void AttachPlatformExtension(PlatformRecord* p, int32_t width, int32_t index, int32_t family, double dt);
// Starts a piece that is not active at x.
void InitExtensionPiece(ExtensionPiece* piece, int family, double x);
// Frees every block (a run or a stage starts).
void FreePlatformExtensions();
// Once per game step: frees the blocks whose platform has gone.
void PrunePlatformExtensions();
// After the platform table was compacted: blocks follow their platforms.
void RelinkPlatformExtensions();
