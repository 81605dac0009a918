#include "tools/name_entry_pictures.h"

#include <algorithm>
#include <cmath>

#include "framework/texture_tables.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr Rgba kGold = {255, 206, 84, 255};
constexpr Rgba kDeepRed = {96, 14, 20, 255};
constexpr Rgba kShadow = {30, 6, 8, 220};

Rgba Mix(Rgba a, Rgba b, double t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A word in gold with a dark outline, centred in its cell.
void PaintWord(Picture& p, int x, int y, int w, int h, const char* word) {
    int size = h * 3 / 4;
    int baseline = y + h * 4 / 5;
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            DrawTextCentred(p, x + w / 2 + dx, baseline + dy, word, size, kShadow, kFaceBold, w - 4);
    DrawTextCentred(p, x + w / 2, baseline, word, size, kGold, kFaceBold, w - 4);
}

// The first picture of the strip: the pieces around the name.
void PaintPieces(Picture& p) {
    PaintWord(p, 0, 0, 198, 36, "GREAT SCORE!");
    PaintWord(p, 0, 90, 212, 36, "GREAT SCORES!");
    PaintWord(p, 0, 37, 179, 25, "ENTER YOUR NAME");
    PaintWord(p, 0, 63, 194, 26, "SELECT YOUR NAME");
    // The caret: a bar under the next letter.
    p.FillRect(201, 82, 20, 4, kGold);
    p.FillRect(201, 86, 20, 1, kShadow);
    // The confirmation sign: a check mark in a rounded badge.
    p.FillEllipse(234.5, 107.5, 20, 11, {40, 110, 40, 235});
    p.FillEllipse(234.5, 107.5, 18, 9.5, {80, 180, 80, 255});
    p.Line(224, 107, 231, 114, 3, {255, 255, 255, 255});
    p.Line(231, 114, 246, 100, 3, {255, 255, 255, 255});
    // The key highlight: a soft glowing frame; the function keys use it
    // stretched.
    for (int ring = 0; ring < 6; ++ring) {
        uint8_t alpha = static_cast<uint8_t>(60 + 30 * ring);
        p.Outline(199 + ring, ring, 53 - 2 * ring, 54 - 2 * ring, 1, {255, 226, 120, alpha});
    }
    p.FillRect(205, 6, 41, 42, {255, 236, 170, 50});
}

// The letter board's left part (the right part is its mirror image): a
// dark panel with a well for each key, 56 x 60 for the letters and
// 126 x 47 for the function keys along the bottom.
void PaintBoard(Picture& p, int left) {
    p.ClearRect(left, 0, 256, 256, {0, 0, 0, 0});
    p.FillRect(left, 0, 256, 232, {40, 22, 26, 230});
    p.FillRect(left, 0, 256, 3, {150, 100, 60, 255});
    p.FillRect(left, 0, 3, 232, {150, 100, 60, 255});
    p.FillRect(left, 229, 256, 3, {150, 100, 60, 255});
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            int x = left + 56 * column + 4, y = 60 * row + 5;
            p.FillRect(x, y, 48, 52, {70, 40, 44, 255});
            p.FillRect(x, y, 48, 2, {110, 70, 70, 255});
            p.FillRect(x, y + 50, 48, 2, {24, 12, 14, 255});
        }
    for (int key = 0; key < 2; ++key) {
        int x = left + 126 * key + 5, y = 183;
        p.FillRect(x, y, 116, 42, {80, 46, 40, 255});
        p.FillRect(x, y, 116, 2, {130, 84, 70, 255});
        p.FillRect(x, y + 40, 116, 2, {24, 12, 14, 255});
    }
}

// The light burst: one quadrant of rays whose centre is the picture's
// bottom-left corner; the drawing mirrors it into the other three.
void PaintBurst(Picture& p) {
    const double cx = 0.0, cy = 161.0;
    for (int y = 0; y < 162; ++y)
        for (int x = 0; x < 162; ++x) {
            double dx = x - cx, dy = cy - y;
            double r = std::sqrt(dx * dx + dy * dy);
            if (r > 161.0) continue;
            double angle = std::atan2(dy, dx);
            double ray = std::pow(std::fabs(std::cos(angle * 6.0)), 8.0);
            double fall = 1.0 - r / 161.0;
            double value = std::min(1.0, fall * (0.35 + 0.65 * ray) + (r < 20 ? (20 - r) / 20.0 : 0.0));
            p.Set(x, y, {255, 255, 255, static_cast<uint8_t>(255 * value)});
        }
}

// The alphabet wheel around (400, 280): a rim with the letter track at
// radius 150, spokes to the hub, and the pointer at the top.
void PaintWheel(Picture& p) {
    const double cx = 400, cy = 280;
    const Rgba rim = {120, 80, 40, 255}, track = {60, 34, 30, 255}, hub = {150, 100, 50, 255};
    p.FillEllipse(cx, cy, 168, 168, Mix(rim, {0, 0, 0, 255}, 0.4));
    p.FillEllipse(cx, cy, 165, 165, rim);
    p.FillEllipse(cx, cy, 135, 135, track);
    p.FillEllipse(cx, cy, 132, 132, Mix(track, {0, 0, 0, 255}, 0.3));
    for (int spoke = 0; spoke < 8; ++spoke) {
        double a = spoke * kPi / 4.0;
        p.Line(cx + 30 * std::cos(a), cy + 30 * std::sin(a), cx + 130 * std::cos(a), cy + 130 * std::sin(a), 6, rim);
    }
    p.FillEllipse(cx, cy, 34, 34, hub);
    p.FillEllipse(cx, cy, 18, 18, Mix(hub, {255, 230, 160, 255}, 0.5));
    // The track itself, where the letters turn, lighter than the rim.
    for (int y = 100; y < 460; ++y)
        for (int x = 220; x < 580; ++x) {
            double r = std::hypot(x - cx, y - cy);
            if (r > 137 && r < 163) p.Blend(x, y, {200, 150, 90, 255}, 60);
        }
    // The pointer above the top of the track.
    for (int row = 0; row < 14; ++row) p.FillRect(400 - (14 - row) / 2 - 1, 98 + row, (14 - row) + 2, 1, kGold);
}

}  // namespace

bool PaintNameEntryPicture(const std::string& name, Picture* out) {
    if (name == "Greatscore_tga.tga") {
        *out = Picture(512, 256);
        PaintPieces(*out);
        PaintBoard(*out, 256);
        return true;
    }
    if (name == "Greatscore_snurra.tga") {
        *out = Picture(256, 256);
        PaintBurst(*out);
        return true;
    }
    if (name == "hjul_tga.tga") {
        *out = Picture(kTileColumns * kTileSize, kFrontEndTileRows * kTileSize);
        PaintWheel(*out);
        return true;
    }
    return false;
}
