// The texture cache and the tables of pictures.
#pragma once

#include <GL/gl.h>

#include <cstdint>

constexpr int kTextureSlotCount = 300;
constexpr int kAnimationTextureSetCount = 8;
constexpr int kTiledPictureNames = 130;  // 13 columns x 10 rows, name c x 10 + r

// A large picture stored as a grid of 64 x 64 textures.
struct AnimationTextureSet {
    GLuint names[kTiledPictureNames];
    const uint8_t* tileMask;  // r x columns + c, non-zero = tile present
    int32_t columns;
    int32_t rows;
    uint8_t loaded;
};

// Stand-in records until the texture cache lands (it fills them).
extern GLuint TextureNames[kTextureSlotCount];  // 0 = untextured
extern AnimationTextureSet AnimationTextureSets[kAnimationTextureSetCount];

extern uint8_t TextureReloadPending;

void ClearTextureSlots();
void ClearAnimationTextureFlags();
void LoadGameTextures();
void LoadAllTextures();
bool TexturesLoaded();
void TouchLoadedTextures();

// Loading steps of the picture groups not loaded yet, for the loading bar.
int32_t TextureStepsToLoad();
