// The texture cache and the tables of pictures.
#pragma once

#include <cstdint>

extern uint8_t TextureReloadPending;

void ClearTextureSlots();
void ClearAnimationTextureFlags();
void LoadGameTextures();
void LoadAllTextures();
bool TexturesLoaded();
void TouchLoadedTextures();
