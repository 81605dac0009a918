// Pictures drawn by the data builder: 32-bit RGBA pixel buffers, top row
// first, with a few drawing operations, FreeType text and TGA output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r, g, b, a;
};

// The colour with red, green and blue scaled by f (darker below 1, lighter
// above, held at 255); its alpha is kept.
inline Rgba Shaded(Rgba c, double f) {
    auto k = [f](uint8_t v) { return static_cast<uint8_t>(v * f > 255.0 ? 255.0 : v * f); };
    return {k(c.r), k(c.g), k(c.b), c.a};
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width x height x 4, RGBA

    Picture(int w, int h, Rgba fill = {0, 0, 0, 0});
    // Composites a colour over one pixel with the given coverage (0..255);
    // points outside the picture are ignored.
    void Blend(int x, int y, Rgba c, int coverage = 255);
    void Set(int x, int y, Rgba c);
    void FillRect(int x, int y, int w, int h, Rgba c);   // composited
    void ClearRect(int x, int y, int w, int h, Rgba c);  // replaced
    // Replaces the pixels under another picture placed with its top-left at (x, y).
    void Paste(const Picture& from, int x, int y);
    void Outline(int x, int y, int w, int h, int thickness, Rgba c);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    void Line(double x0, double y0, double x1, double y1, double thickness, Rgba c);
};

// The TGA file of a picture: type 2, 32 bits, top-left origin.
std::vector<uint8_t> EncodeTga(const Picture& picture);
// The companion byte map of a picture: 1 where a pixel is a light part of
// the art, else 0, one byte per pixel.
std::vector<uint8_t> LightMap(const Picture& picture);

// ---- Text, rasterised with FreeType from the DejaVu fonts ----
enum TextFace { kFaceSans = 0, kFaceBold = 1 };
bool InitTextFaces(std::string* error);
void DoneTextFaces();

// Draws UTF-8 text with its left edge at x and its baseline at y; returns
// the width. Nothing is drawn outside the clip rectangle (default: the
// whole picture).
struct Clip {
    int x0, y0, x1, y1;
};
int DrawText(Picture& picture, int x, int baseline, const std::string& text, int sizePx, Rgba c,
             TextFace face, const Clip* clip = nullptr);
int MeasureText(const std::string& text, int sizePx, TextFace face);
// Draws one character so that its ink fits the box: the left edge of the
// ink at the box's left (or centred), squeezed across when it is wider than
// the box. Nothing is drawn outside the box.
void DrawGlyphInBox(Picture& picture, const std::string& character, int sizePx, TextFace face,
                    int boxX, int boxY, int boxW, int boxH, int baseline, Rgba c, bool centre);
// Text whose ink is centred on x and squeezed to at most maxWidth.
void DrawTextCentred(Picture& picture, int cx, int baseline, const std::string& text, int sizePx,
                     Rgba c, TextFace face, int maxWidth);
