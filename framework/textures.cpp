#include "framework/textures.h"

#include "framework/progress.h"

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

// Stand-in until the texture groups land: counts every group that is due as
// not loaded yet.
int32_t TextureStepsToLoad() {
    int32_t total = 151 + 18;
    if (IsUnlocked(1)) total += 2;
    if (IsUnlocked(2)) total += 12;
    if (IsUnlocked(20)) total += 2;
    if (IsUnlocked(3)) total += 4;
    return total - (IsUnlocked(0) ? 21 : 25);
}
