/*
 * Implements the Picture pixel buffer, its drawing primitives, TGA and light-map output, and
 * FreeType text. Pixels are RGBA bytes stored top row first. Set replaces a pixel and Blend
 * composites over it; the other drawing calls go through one of these two, so they clip silently
 * at the picture's edges. Text uses two faces held in file-level state: InitTextFaces must succeed
 * before any text call, and DoneTextFaces releases them. Each text call first sets the face's
 * pixel size and horizontal squeeze, then renders glyph by glyph along a pen that advances by
 * whole pixels.
 */
#include "tools/picture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

// Indexed by TextFace: entry 0 is the regular face and entry 1 the bold.
constexpr const char* kFontFiles[2] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Shared by every text function. Both are null until InitTextFaces runs and again after
// DoneTextFaces.
FT_Library library;
FT_Face faces[2];

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        uint8_t b = uint8_t(text[i]);
        // The lead byte gives the number of continuation bytes, and the mask keeps its payload
        // bits. For example, C3 A9 gives extra 1 and payload 0x03, then 0x03 << 6 | 0x29 = 0xE9. A
        // stray continuation byte passes through as a code of its own, and a sequence cut short by
        // the end keeps the bits read so far.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        uint32_t code = extra ? (b & (0x3F >> extra)) : b;
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            code = code << 6 | (uint8_t(text[i]) & 0x3F);
        out.push_back(code);
    }
    return out;
}

// Renders one character at the face's current size and transform.
FT_GlyphSlot RenderChar(TextFace face, uint32_t code) {
    if (FT_Load_Char(faces[face], code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return nullptr;
    return faces[face]->glyph;
}

void SetSize(TextFace face, int sizePx, double squeeze) {
    FT_Set_Pixel_Sizes(faces[face], 0, FT_UInt(sizePx));
    // The matrix is 16.16 fixed point and scales x only: squeeze 0.5 becomes 32768, which halves
    // glyph widths and leaves their height unchanged.
    FT_Matrix m = {FT_Fixed(std::lround(squeeze * 65536.0)), 0, 0, 0x10000};
    FT_Set_Transform(faces[face], &m, nullptr);
}

void BlitGlyph(Picture& picture, const FT_Bitmap& bitmap, int left, int top, Rgba c,
               const Clip& clip) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned col = 0; col < bitmap.width; ++col) {
            int x = left + int(col), y = top + int(row);
            if (x < clip.x0 || x >= clip.x1 || y < clip.y0 || y >= clip.y1) continue;
            // Coverage is the 8-bit grey level FreeType rendered, used directly as blend coverage.
            // Rows are pitch bytes apart, which can be more than the width.
            int coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + col];
            if (coverage) picture.Blend(x, y, c, coverage);
        }
    }
}

int TextWidth(const std::vector<uint32_t>& codes, TextFace face) {
    int width = 0;
    for (uint32_t code : codes)
        if (FT_Load_Char(faces[face], code, FT_LOAD_DEFAULT) == 0)
            width += int(faces[face]->glyph->advance.x >> 6);
    return width;
}

// The columns a line's ink covers at the current size, from the pen's start:
// [left, right). A line with no ink spans its advances.
void InkSpan(const std::vector<uint32_t>& codes, TextFace face, int* left, int* right) {
    // Example: a glyph with left bearing 1, width 10 and advance 12, followed by one with bearing
    // 0 and width 8, gives [1, 20).
    int pen = 0, from = 0, to = 0;
    bool inked = false;
    for (uint32_t code : codes) {
        FT_GlyphSlot slot = RenderChar(face, code);
        if (!slot) continue;
        if (slot->bitmap.width > 0) {
            const int x0 = pen + slot->bitmap_left, x1 = x0 + int(slot->bitmap.width);
            from = inked ? std::min(from, x0) : x0;
            to = inked ? std::max(to, x1) : x1;
            inked = true;
        }
        pen += int(slot->advance.x >> 6);
    }
    *left = inked ? from : 0;
    *right = inked ? to : pen;
}

}  // namespace

// Every pixel starts as fill; the default fill is transparent black.
Picture::Picture(int w, int h, Rgba fill) : width(w), height(h), pixels(size_t(w) * h * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

void Picture::Paste(const Picture& from, int x, int y) {
    for (int j = 0; j < from.height; ++j)
        for (int i = 0; i < from.width; ++i) {
            // Raw RGBA is copied through Set, so transparent source pixels overwrite what lies
            // below instead of showing it, and any part outside this picture is dropped.
            const uint8_t* s = &from.pixels[(size_t(j) * from.width + i) * 4];
            Set(x + i, y + j, {s[0], s[1], s[2], s[3]});
        }
}

void Picture::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Picture::Blend(int x, int y, Rgba c, int coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    // Porter-Duff over in integer 0..255 arithmetic. For red at half coverage over opaque blue: sa
    // is 128, outA is 128 + 255·127/255 = 255, red becomes 128 and blue 127. Over a transparent
    // pixel, outA equals sa and the colour is the source's.
    int sa = c.a * coverage / 255;  // source alpha
    int da = p[3];
    int outA = sa + da * (255 - sa) / 255;
    // When both alphas are zero there is nothing to draw; returning here also keeps the division
    // below from being by zero.
    if (outA == 0) return;
    auto mix = [&](int s, int d) { return (s * sa + d * da * (255 - sa) / 255) / outA; };
    p[0] = uint8_t(mix(c.r, p[0]));
    p[1] = uint8_t(mix(c.g, p[1]));
    p[2] = uint8_t(mix(c.b, p[2]));
    p[3] = uint8_t(outA);
}

void Picture::FillRect(int x, int y, int w, int h, Rgba c) {
    // Bounds are clamped first, so a rectangle partly or wholly off the picture draws only its
    // inside part, and a zero or negative size draws nothing.
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i) Blend(i, j, c);
}

void Picture::ClearRect(int x, int y, int w, int h, Rgba c) {
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i) Set(i, j, c);
}

void Picture::Outline(int x, int y, int w, int h, int t, Rgba c) {
    FillRect(x, y, w, t, c);
    FillRect(x, y + h - t, w, t, c);
    // The side bands start t below the top and are 2t shorter, so the corners are not composited
    // twice; doing so would make semi-transparent corners more opaque.
    FillRect(x, y + t, t, h - 2 * t, c);
    FillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Picture::FillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    for (int j = int(std::floor(cy - ry)); j <= int(std::ceil(cy + ry)); ++j) {
        for (int i = int(std::floor(cx - rx)); i <= int(std::ceil(cx + rx)); ++i) {
            // Four samples per pixel for a soft edge.
            int inside = 0;
            for (int s = 0; s < 4; ++s) {
                // Samples sit at the quarter points of the pixel. Coverage is 0, 63, 127, 191 or
                // 255, depending on how many samples fall inside the normalised ellipse.
                double dx = (i + 0.25 + 0.5 * (s & 1) - cx) / rx;
                double dy = (j + 0.25 + 0.5 * (s >> 1) - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) ++inside;
            }
            if (inside) Blend(i, j, c, inside * 255 / 4);
        }
    }
}

void Picture::Line(double x0, double y0, double x1, double y1, double thickness, Rgba c) {
    double length = std::hypot(x1 - x0, y1 - y0);
    // Two stamps per unit of length leave no gaps between stamps. Set replaces pixels, so the
    // line's colour, alpha included, is written as is.
    int steps = std::max(1, int(length * 2));
    double r = thickness / 2;
    // Stamps squares along the line; enough for outlines and strokes.
    for (int s = 0; s <= steps; ++s) {
        double t = double(s) / steps;
        double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        // The +0.5 rounding gives each stamp a thickness-wide square: thickness 3 at y 10 covers
        // rows 9 to 11, and thickness 2 covers rows 9 and 10.
        for (int j = int(std::floor(y - r + 0.5)); j < int(std::floor(y + r + 0.5)); ++j)
            for (int i = int(std::floor(x - r + 0.5)); i < int(std::floor(x + r + 0.5)); ++i)
                Set(i, j, c);
    }
}

std::vector<uint8_t> EncodeTga(const Picture& picture) {
    // An 18-byte header with no ID field or colour map. Image type 2 is uncompressed true colour;
    // width and height are little-endian, with 32 bits per pixel. Descriptor 0x20 puts row 0 at
    // the top, matching the buffer.
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;
    out[12] = uint8_t(picture.width);
    out[13] = uint8_t(picture.width >> 8);
    out[14] = uint8_t(picture.height);
    out[15] = uint8_t(picture.height >> 8);
    out[16] = 32;
    out[17] = 0x20;  // top-left origin
    out.reserve(out.size() + picture.pixels.size());
    // TGA stores each pixel as blue, green, red, alpha.
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        out.push_back(picture.pixels[i + 2]);
        out.push_back(picture.pixels[i + 1]);
        out.push_back(picture.pixels[i]);
        out.push_back(picture.pixels[i + 3]);
    }
    return out;
}

std::vector<uint8_t> LightMap(const Picture& picture) {
    std::vector<uint8_t> map(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < map.size(); ++i) {
        const uint8_t* p = &picture.pixels[i * 4];
        // The weights add up to 1000, so white scores 255. Pure green scores 176 and counts as
        // light, while pure red scores 61 and does not. Pixels below half alpha are never light.
        int brightness = (p[0] * 241 + p[1] * 691 + p[2] * 68) / 1000;
        map[i] = p[3] >= 128 && brightness >= 150 ? 1 : 0;
    }
    return map;
}

// On failure the message names the cause and false is returned; anything already set up is left
// for DoneTextFaces to release.
bool InitTextFaces(std::string* error) {
    if (FT_Init_FreeType(&library) != 0) {
        *error = "FreeType could not start";
        return false;
    }
    for (int f = 0; f < 2; ++f) {
        if (FT_New_Face(library, kFontFiles[f], 0, &faces[f]) != 0) {
            *error = std::string("cannot read the font ") + kFontFiles[f] +
                     " (install the package fonts-dejavu-core)";
            return false;
        }
    }
    return true;
}

void DoneTextFaces() {
    // Each handle is reset to null after release, so a second call does nothing and InitTextFaces
    // can run again.
    for (FT_Face& face : faces) {
        if (face) FT_Done_Face(face);
        face = nullptr;
    }
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}

int MeasureText(const std::string& text, int sizePx, TextFace face) {
    // Measures at squeeze 1 by the sum of advances, the same way DrawText moves its pen.
    SetSize(face, sizePx, 1.0);
    return TextWidth(DecodeUtf8(text), face);
}

int DrawText(Picture& picture, int x, int baseline, const std::string& text, int sizePx, Rgba c,
             TextFace face, const Clip* clip) {
    Clip whole{0, 0, picture.width, picture.height};
    // A null clip means the whole picture.
    const Clip& box = clip ? *clip : whole;
    SetSize(face, sizePx, 1.0);
    int pen = x;
    for (uint32_t code : DecodeUtf8(text)) {
        FT_GlyphSlot slot = RenderChar(face, code);
        if (!slot) continue;
        BlitGlyph(picture, slot->bitmap, pen + slot->bitmap_left, baseline - slot->bitmap_top, c,
                  box);
        pen += int(slot->advance.x >> 6);
    }
    return pen - x;
}

void DrawTextCentred(Picture& picture, int cx, int baseline, const std::string& text, int sizePx,
                     Rgba c, TextFace face, int maxWidth) {
    std::vector<uint32_t> codes = DecodeUtf8(text);
    // Measured as drawn: the ink of the rendered glyphs, which hinting and
    // the squeeze make narrower or wider than the advances say.
    double squeeze = 1.0;
    int left = 0, right = 0;
    // Up to eight rounds. Each round scales the squeeze by maxWidth over the ink width, less 2%,
    // because hinting keeps the rendered width from following the squeeze exactly. For example, an
    // ink span of 200 with maxWidth 150 gives squeeze 0.735 for the next round. Text with no ink
    // stops at once.
    for (int attempt = 0; attempt < 8; ++attempt) {
        SetSize(face, sizePx, squeeze);
        InkSpan(codes, face, &left, &right);
        if (right - left <= maxWidth || right <= left) break;
        squeeze *= double(maxWidth) / (right - left) * 0.98;
    }
    // Starts the pen so that the midpoint of the ink, rather than of the advances, falls on cx.
    int pen = cx - (left + right) / 2;
    Clip whole{0, 0, picture.width, picture.height};
    for (uint32_t code : codes) {
        FT_GlyphSlot slot = RenderChar(face, code);
        if (!slot) continue;
        BlitGlyph(picture, slot->bitmap, pen + slot->bitmap_left, baseline - slot->bitmap_top, c,
                  whole);
        pen += int(slot->advance.x >> 6);
    }
    // Resets the squeeze so the face's shared transform does not carry over into later calls.
    SetSize(face, sizePx, 1.0);
}

void DrawGlyphInBox(Picture& picture, const std::string& character, int sizePx, TextFace face,
                    int boxX, int boxY, int boxW, int boxH, int baseline, Rgba c, bool centre) {
    std::vector<uint32_t> codes = DecodeUtf8(character);
    if (codes.empty() || boxW <= 0 || boxH <= 0) return;
    double squeeze = 1.0;
    FT_GlyphSlot slot = nullptr;
    // The same narrowing as DrawTextCentred, but over six rounds and for the first character only;
    // any further characters in the string are ignored.
    for (int attempt = 0; attempt < 6; ++attempt) {
        SetSize(face, sizePx, squeeze);
        slot = RenderChar(face, codes[0]);
        if (!slot || int(slot->bitmap.width) <= boxW) break;
        squeeze *= double(boxW) / slot->bitmap.width * 0.98;
    }
    if (slot) {
        // Centring uses the bitmap width, so the ink is centred rather than the advance. Without
        // centring, the bitmap's left edge sits at boxX regardless of the glyph's bearing.
        int left = centre ? boxX + (boxW - int(slot->bitmap.width)) / 2 : boxX;
        Clip box{boxX, boxY, boxX + boxW, boxY + boxH};
        BlitGlyph(picture, slot->bitmap, left, boxY + baseline - slot->bitmap_top, c, box);
    }
    SetSize(face, sizePx, 1.0);
}
