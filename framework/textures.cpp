#include "framework/textures.h"

uint8_t TextureReloadPending;
// Stand-in records until the texture cache lands.
GLuint TextureNames[kTextureSlotCount];
AnimationTextureSet AnimationTextureSets[kAnimationTextureSetCount];

// Stand-ins until the texture cache lands.
void ClearTextureSlots() {}
void ClearAnimationTextureFlags() {}
void LoadGameTextures() {}
void LoadAllTextures() {}
bool TexturesLoaded() { return false; }
void TouchLoadedTextures() {}
