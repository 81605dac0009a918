// The texture cache: every picture the game draws, as OpenGL textures in
// fixed slots, loaded from the data archive and recoloured for the colour
// settings while they load.
#pragma once

#include "platform/qgl.h"  // GLuint

#include <cstdint>

constexpr int kTextureSlotCount = 300;
constexpr int kAnimationTextureSetCount = 8;
constexpr int kTiledPictureNames = 130;  // 13 columns x 10 rows, name = column x 10 + row

// What a slot holds and with which settings it was built.
struct TextureSlotRecord {
    char name[31];      // archive entry last loaded into the slot
    uint8_t loaded;     // holds (or is being given) that picture
    uint8_t complete;   // loading finished
    uint8_t uploaded;   // a texture image was sent for this slot
    int32_t frameCount;  // strips: frames; single pictures 0
    int32_t frameSize;   // strips: frame edge in pixels; single pictures 0
    int32_t filter;
    int32_t mode;
    int32_t contrast;     // ContrastMode at the load for modes 1, 2, 8, 9; else 0
    int32_t colorScheme;  // ColorScheme at the load
};

// A large picture stored as a grid of 64 x 64 textures. Its names are made
// when it loads while not loaded (FreeAnimationTextures deletes them).
struct AnimationTextureSet {
    GLuint names[kTiledPictureNames];
    const uint8_t* tileMask;  // r x columns + c, non-zero = tile present
    int32_t columns;
    int32_t rows;
    uint8_t loaded;
};

extern GLuint TextureNames[kTextureSlotCount];  // 0 = untextured
extern TextureSlotRecord TextureSlots[kTextureSlotCount];
extern AnimationTextureSet AnimationTextureSets[kAnimationTextureSetCount];
extern uint8_t TexturesReady;     // the game's textures are loaded
extern uint8_t TexturesTouched;   // the warm-up of this context has run
extern uint8_t TextureReloadPending;
extern uint8_t TextureNamesCreated;  // the 300 names exist in this context

bool LoadTextureCached(const char* name, GLuint textureName, int32_t filter, int32_t mode, int32_t slot);
bool LoadTextureStrip(int32_t frameSize, const char* name, int32_t firstName, int32_t frameCount, int32_t filter,
                      int32_t mode, int32_t firstSlot);
bool LoadTextureSheet(const char* name, AnimationTextureSet* set, const uint8_t* tileMask, int32_t rows, int32_t mode);
void LoadFrontEndTextures(bool force);
// Starts decoding what the next LoadAllTextures loads on worker threads
// (LoadAllTextures starts it itself when nobody did).
void PrepareTexturesAhead();
// The same at start-up, while the window opens: every picture may be
// decoded before its turn.
void PrepareStartupTexturesAhead(int threads);
void LoadAllTextures();
void TouchLoadedTextures();
// Loading steps of the picture groups not loaded yet, for the loading bar.
int32_t TextureStepsToLoad();

// Creates the 300 names of TextureNames (once per process) and deletes them
// with the context.
void CreateTextureNames();
void DeleteTextureNames();
void ClearTextureSlots();
// Clears the loaded and complete flags of every slot (a rebuild follows).
void ClearTextureSlotFlags();
void ClearTextureGroupFlags();
void ClearAnimationTextureFlags();
