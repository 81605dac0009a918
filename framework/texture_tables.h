// The pictures the game loads from the data archive: which entry goes into
// which texture slots, as strips of square frames or single pictures, with
// the filter and colour-conversion mode of each load, and the tiled
// front-end pictures with their tile masks. The texture cache loads from
// these tables and the data builder draws every picture they name.
#pragma once

#include <cstdint>

// Filter arguments of a load (the OpenGL values, and the automatic choice).
constexpr int kTextureFilterNearest = 0x2600;
constexpr int kTextureFilterLinear = 0x2601;
constexpr int kTextureFilterAuto = -69;

// One picture of a texture group. frameCount 0 is a single picture (one
// slot); otherwise a strip of frameCount frames of frameSize x frameSize
// pixels side by side, occupying frameCount slots from firstSlot.
struct TexturePicture {
    const char* name;
    int frameCount;
    int frameSize;
    int firstSlot;
    int filter;
    int mode;             // colour-conversion mode 0, 1, 2, 8 or 9
    int onlyWhileLocked;  // unlock marker that must still be locked, or -1
};

struct TextureGroup {
    int unlockMarker;  // UnlockMarkers index that opens the group, or -1
    const TexturePicture* pictures;
    int count;
};

// Loaded once per process before everything else.
extern const TexturePicture FirstFontPicture;
// The base group and the late-stage (full-game creature) group.
extern const TextureGroup BaseTextureGroup;
extern const TextureGroup LateTextureGroup;
// The unlock groups, in loading order.
constexpr int kUnlockTextureGroupCount = 6;
extern const TextureGroup UnlockTextureGroups[kUnlockTextureGroupCount];
// The display-list font sheet, loaded last of the game textures.
extern const TexturePicture FontSheetPicture;
// The loading screen's logo.
extern const TexturePicture LoadingPicture;

// Tiled front-end pictures: 13 columns x rows of 64 x 64 tiles.
constexpr int kTileSize = 64;
constexpr int kTileColumns = 13;
constexpr int kFrontEndTileRows = 10;
constexpr int kTileMaskSize = kTileColumns * kFrontEndTileRows;

struct FrontEndPicture {
    const char* name;
    const uint8_t* tileMask;  // kTileMaskSize bytes, index row x 13 + column
    int mode;
};
constexpr int kFrontEndPictureCount = 7;
extern const FrontEndPicture FrontEndPictures[kFrontEndPictureCount];

extern const uint8_t AllTilesMask[kTileMaskSize];
extern const uint8_t HudTileMask[kTileMaskSize];
extern const uint8_t TheatreTileMask[kTileMaskSize];
extern const uint8_t TicketTileMask[kTileMaskSize];
extern const uint8_t WheelTileMask[kTileMaskSize];

// Modes 8 and 9 come with a companion byte map, one byte per pixel, stored
// as the picture's entry name with this suffix.
constexpr const char* kCompanionMapSuffix = ".dat";
inline bool ModeHasCompanionMap(int mode) {
    return mode == 8 || mode == 9;
}
