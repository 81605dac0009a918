#include "tools/theatre_picture.h"

#include <algorithm>
#include <cmath>

#include "framework/texture_tables.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kVelvetDeep = {58, 4, 12, 255};
constexpr Rgba kVelvet = {150, 18, 34, 255};
constexpr Rgba kVelvetLit = {206, 52, 62, 255};
constexpr Rgba kGold = {232, 184, 78, 255};
constexpr Rgba kGoldShade = {136, 88, 28, 255};

// The frame leaves clear the panel with its dark band (50..750 x 110..550)
// and everything a lesson points at in the corners below: the health bar
// and the mouth on the left, the score, the eyes and the online icons on the
// right. It is the valance above the panel, a curtain down each side and the
// stage's front with its footlights under the middle.
constexpr int kValanceBottom = 110;
constexpr int kLeftCurtainBottom = 490;   // the upper teeth rise to 497
constexpr int kRightCurtainBottom = 470;  // the online icons start at 478
constexpr int kCurtainWidth = 50;
// The stage front lies between the health bar and the score, below the eyes.
constexpr int kRailLeft = 266, kRailRight = 644, kRailTop = 562;

Rgba Mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [&](int x, int y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Velvet in folds: fold is the place across the folds (one fold per unit),
// light the light falling on the cloth (0 dark .. 1 full).
Rgba Velvet(double fold, double light) {
    const double s = 0.5 + 0.5 * std::sin(fold * 2.0 * kPi);
    const Rgba cloth = s < 0.5 ? Mix(kVelvetDeep, kVelvet, s * 2.0) : Mix(kVelvet, kVelvetLit, (s - 0.5) * 2.0);
    return Mix(kVelvetDeep, cloth, 0.45 + 0.55 * light);
}

// The curtain's width at a height: full at the top, gathered by the
// tie-back, flaring below it to a rounded hem.
double CurtainWidth(double y, int bottom) {
    const double tie = bottom - 110.0;
    double w = kCurtainWidth;
    if (y > tie - 60.0 && y <= tie) w = kCurtainWidth - 18.0 * (y - (tie - 60.0)) / 60.0;
    if (y > tie) w = kCurtainWidth - 18.0 + 12.0 * std::min(1.0, (y - tie) / 60.0);
    const double hem = bottom - 16.0;
    if (y > hem) w *= std::sqrt(std::max(0.0, 1.0 - (y - hem) * (y - hem) / 256.0));
    return w;
}

// One side's curtain, from the top down to its hem.
void PaintCurtain(Picture& p, bool left, int bottom) {
    for (int y = 0; y < bottom; ++y) {
        const double w = CurtainWidth(y + 0.5, bottom);
        const int from = left ? 0 : 800 - int(std::ceil(w)), to = left ? int(std::ceil(w)) : 832;
        for (int x = from; x < to; ++x) {
            // How far in from the curtain's edge along the panel, and the
            // place across its width (0 at the screen's edge).
            const double across = left ? w - (x + 0.5) : (x + 0.5) - (800.0 - w);
            if (across <= 0.0) continue;
            const double t = left ? (x + 0.5) / w : (800.0 - (x + 0.5)) / w;
            // The folds bunch together where the cloth is gathered.
            const double fold = t * 4.0 + 0.15 * std::sin(y * 0.02);
            const double light = 0.55 + 0.45 * std::min(1.0, across / 14.0);
            Rgba c = Velvet(fold, light);
            if (across < 3.0) c = Mix(kGoldShade, kGold, across / 3.0);  // the gold hem along the opening
            c.a = uint8_t(std::lround(255.0 * std::min(1.0, across)));
            p.Set(x, y, c);
        }
    }
    // The tie-back: a gold cord round the gathered cloth and its tassel.
    const double tie = bottom - 110.0;
    const double cw = CurtainWidth(tie, bottom) + 3.0;
    const double x0 = left ? 0.0 : 800.0 - cw, x1 = left ? cw : 832.0;
    p.Line(x0, tie - 4, x1, tie + 4, 5, kGoldShade);
    p.Line(x0, tie - 5, x1, tie + 3, 3, kGold);
    const double knot = left ? cw - 6.0 : 800.0 - cw + 6.0;
    p.FillEllipse(knot, tie + 2, 5, 5, kGold);
    p.Line(knot, tie + 6, knot, tie + 30, 2, kGoldShade);
    p.FillEllipse(knot, tie + 34, 4, 7, kGold);
    p.FillEllipse(knot - 1, tie + 32, 1.5, 4, {250, 226, 150, 255});
}

// The valance: swags of velvet on a gold rod, gold braid along their hem and
// a fringe that ends where the panel's band begins.
void PaintValance(Picture& p) {
    constexpr double kSwag = 160.0;
    auto hem = [&](double x) { return 80.0 + 12.0 * std::sin(kPi * std::fmod(x, kSwag) / kSwag); };
    for (int x = 0; x < 832; ++x) {
        const double h = hem(x + 0.5);
        const double dip = std::sin(kPi * std::fmod(x + 0.5, kSwag) / kSwag);
        for (int y = 0; y < kValanceBottom; ++y) {
            const double yc = y + 0.5;
            Rgba c = kClear;
            if (yc < 10.0) {
                c = Mix(kGold, kGoldShade, std::abs(yc - 4.0) / 6.0);  // the rod
            } else if (yc < h) {
                // Folds that sag with the swag, lit from above.
                const double fold = (yc - 10.0 - 14.0 * dip * (yc - 10.0) / (h - 10.0)) / 11.0;
                c = Velvet(fold, 1.0 - 0.4 * (yc - 10.0) / h);
            } else if (yc < h + 5.0) {
                c = Mix(kGold, kGoldShade, (yc - h) / 5.0);  // the braid
            } else {
                // The fringe: fine gold threads, a little longer under each swag.
                const double end = kValanceBottom - 2.0 + 2.0 * dip;
                if (yc < end && (x % 3) != 2) c = Mix(kGold, kGoldShade, (yc - h - 5.0) / (end - h - 5.0) * 0.8);
            }
            if (c.a) p.Set(x, y, c);
        }
    }
    // Tassels where two swags meet.
    for (double x = 0.0; x < 832.0; x += kSwag) {
        p.FillEllipse(x, 86, 6, 6, kGold);
        p.FillEllipse(x, 98, 5, 10, kGoldShade);
        p.FillEllipse(x, 97, 3, 9, kGold);
    }
}

// The stage's front under the middle: boards edged in gold with a row of
// footlights in their hoods.
void PaintFootlights(Picture& p) {
    for (int y = kRailTop; y < 640; ++y)
        for (int x = kRailLeft; x < kRailRight; ++x) {
            const double grain = 0.5 + 0.5 * std::sin(x * 0.045 + std::sin(y * 0.3) * 0.8);
            Rgba c = Mix({78, 44, 20, 255}, {40, 20, 8, 255}, (y - kRailTop) / 40.0 + 0.2 * grain);
            if (y < kRailTop + 3) c = Mix(kGold, kGoldShade, (y - kRailTop) / 3.0);
            if ((x - kRailLeft) % 54 == 53) c = {28, 12, 4, 255};  // the joints between the boards
            p.Set(x, y, c);
        }
    for (int k = 0; k < 9; ++k) {
        const double x = kRailLeft + 21.0 + k * (kRailRight - kRailLeft - 42.0) / 8.0;
        p.FillEllipse(x, kRailTop + 12, 11, 6, {24, 10, 4, 255});
        p.FillEllipse(x, kRailTop + 11, 7, 4, {255, 214, 120, 255});
        p.FillEllipse(x, kRailTop + 10, 3.5, 2, {255, 246, 210, 255});
    }
}

Picture PaintTheatre() {
    Picture p(kTileColumns * kTileSize, kFrontEndTileRows * kTileSize);
    PaintCurtain(p, true, kLeftCurtainBottom);
    PaintCurtain(p, false, kRightCurtainBottom);
    PaintValance(p);
    PaintFootlights(p);
    // The game draws only the frame's tiles.
    for (int r = 0; r < kFrontEndTileRows; ++r)
        for (int c = 0; c < kTileColumns; ++c)
            if (!TheatreTileMask[r * kTileColumns + c])
                p.ClearRect(c * kTileSize, r * kTileSize, kTileSize, kTileSize, kClear);
    return p;
}

}  // namespace

bool PaintTheatrePicture(const std::string& name, Picture* out) {
    if (name != "highscore_theatre_tga.tga") return false;
    *out = PaintTheatre();
    return true;
}
