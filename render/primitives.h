// The drawing primitives every layer is built on, and the coordinate
// conventions they fix.
//
// The canvas is 800 x 600. Callers give y counted down from the top; the
// primitives send 600 - y to OpenGL, whose projection has its origin at the
// bottom left. Textures are addressed by slot in `TextureNames`; texture
// coordinates are texels / 256 (or / 128 for 128-texel sheets), texel row 0
// at the top of a picture.
//
// Untextured drawing binds texture name 0. Texture object 0 is given a 1 x 1
// opaque white picture once per OpenGL context (PrepareUntexturedTexture),
// so an untextured quad samples white and comes out in the plain draw colour
// while texturing stays enabled for everything else.
#pragma once

#include <cstdint>

#include "framework/textures.h"

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;
constexpr int kBonusSheetSlot = 114;  // "bonusar.tga", first page

// The sprite record `DrawBonusSprite` draws; the laser beams keep one per
// beam for the spark where the beam ends.
struct BeamSpark {
    double x;          // canvas x
    double y;          // canvas y from the top (the draw call passes its own y)
    int8_t rotation;   // degrees
    uint8_t lift;      // kind 4 sits 5 pixels lower when set, else 3
    int8_t frame;
    uint8_t mirror;
    double kind;       // sprite kind of "bonusar.tga", truncated to 0..4
    uint8_t active;    // the trace has started the spark this frame
};

// Gives texture object 0 its 1 x 1 white picture. Call once after each
// OpenGL context is made (before anything is drawn).
void PrepareUntexturedTexture();
// Binds the texture of a slot (name 0 for a slot outside the table).
void BindTextureSlot(int slot);
// Binds texture name 0: untextured drawing in the current colour.
void BindUntextured();
// An untextured quad in OpenGL canvas coordinates (y up), in the current
// colour.
void DrawUntexturedQuad(double x0, double y0, double x1, double y1);

// The texel rectangle (u, v, w, h) of a 256-texel sheet drawn 1:1 with its
// top-left corner at canvas (x, y); the caller's colour applies.
void DrawTexturedQuad(int slot, int u, int v, int w, int h, int x, int y);
// The same for 128-texel sheets; mirror exchanges the left and right texture
// coordinates.
void DrawTexturedQuad128(int slot, int u, int v, int w, int h, int x, int y, uint8_t mirror);
// The texel rectangle (/256) drawn w x scale by h x scale with its top-left
// at (x, y).
void DrawTexturedQuadF(int slot, double u, double v, double w, double h, double x, double y, double scale);

// One rotated sprite of the bonus sheet with its bottom edge centred on
// (sprite.x, y); style 0 is grey and translucent, others white at half alpha.
void DrawBonusSprite(const BeamSpark& sprite, int style, double y);

// Every present tile of a tiled picture, its top-left at the canvas's.
void DrawTiledImage(const AnimationTextureSet* picture);
// Columns firstColumn .. min(columnEnd, columns) - 1 and rows
// 0 .. min(rowCount, rows) - 1, each tile at (64c + xOffset, 64r + yOffset)
// from the top.
void DrawTiledImagePart(const AnimationTextureSet* picture, int xOffset, int yOffset, int firstColumn,
                        int columnEnd, int rowCount);
// Deletes the names of every loaded tiled picture and clears the loaded flags.
void FreeAnimationTextures();

// The dim flash and the exit fade over the canvas (the frame tail).
void DrawScreenOverlays();
// The black borders around the canvas in full screen.
void DrawLetterbox();
