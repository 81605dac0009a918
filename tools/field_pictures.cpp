// The Game's runners seen from above. Each figure faces down its cell (the
// way the hero runs); the drawing turns the players half round, all but
// their shirts, which the platform drawing shows upright and so are painted
// looking up. Shirts hide the middle of a figure, so legs and arms reach
// out past them.
#include "tools/field_pictures.h"

#include <cmath>

#include "render/actors/field_cells.h"

namespace {

using namespace field_cells;

constexpr Rgba kSkin = {240, 196, 150, 255};
constexpr Rgba kSkinShade = {196, 146, 104, 255};
constexpr Rgba kShorts = {34, 36, 70, 255};
constexpr Rgba kSock = {236, 236, 236, 255};
constexpr Rgba kBoot = {28, 24, 24, 255};
constexpr Rgba kSleeve = {236, 236, 236, 255};
constexpr Rgba kOutline = {20, 20, 24, 255};

// One leg from the hip at (x, y) reaching `reach` rows ahead (down the
// cell, or behind when negative): thigh in the shorts, shin, sock and boot.
void Leg(Picture& p, double x, double y, double reach) {
    const double dir = reach < 0 ? -1.0 : 1.0, len = std::fabs(reach);
    const double knee = y + dir * len * 0.45, ankle = y + dir * len * 0.85;
    p.Line(x, y, x, knee, 10, kOutline);
    p.Line(x, y, x, knee, 8, kShorts);
    p.Line(x, knee, x, ankle, 8, kOutline);
    p.Line(x, knee, x, ankle, 6, kSkin);
    p.Line(x, ankle - dir * 4, x, ankle, 6, kSock);
    // A boot: its toe points ahead on the front foot; the back foot shows
    // its sole.
    p.FillEllipse(x, ankle + dir * 3, 5, 6.5, kOutline);
    p.FillEllipse(x, ankle + dir * 3, 4, 5.5, dir > 0 ? kBoot : Rgba{90, 84, 80, 255});
}

// Legs in mid stride: the left leg (on the cell's left) ahead by `reach`.
void PaintLegs(Picture& p, int v, double reach) {
    const double cx = kLegsU + kLegsW / 2.0, cy = v + kLegsH / 2.0;
    Leg(p, cx - 8, cy, reach);
    Leg(p, cx + 8, cy, -reach);
    p.FillEllipse(cx, cy, 14, 8, kShorts);  // the seat of the shorts
}

// One arm from the shoulder at (x, y) swinging `swing` rows ahead.
void Arm(Picture& p, double x, double y, double out, double swing) {
    const double ex = x + out * 0.5, ey = y + swing * 0.5;
    const double hx = x + out, hy = y + swing;
    p.Line(x, y, ex, ey, 9, kOutline);
    p.Line(x, y, ex, ey, 7, kSleeve);
    p.Line(ex, ey, hx, hy, 7, kOutline);
    p.Line(ex, ey, hx, hy, 5, kSkin);
    p.FillEllipse(hx, hy, 4.5, 4.5, kOutline);
    p.FillEllipse(hx, hy, 3.5, 3.5, kSkinShade);
}

// Shoulders with the arms swinging against the legs: the right arm ahead.
void PaintBody(Picture& p, int v, double swing) {
    const double cx = kBodyU + kBodyW / 2.0, cy = v + kBodyH / 2.0;
    Arm(p, cx + 24, cy, 8, swing);
    Arm(p, cx - 24, cy, -8, -swing);
    p.FillEllipse(cx, cy, 27, 9, kOutline);
    p.FillEllipse(cx, cy, 26, 8, kSleeve);
}

// A shirt seen from above with the head on it, looking down the cell
// (`ahead` 1) or up it (-1). Stripes run front to back.
void PaintShirt(Picture& p, int v, double ahead, Rgba shirt, Rgba stripe, Rgba hair, bool cap) {
    const double cx = kShirtW / 2.0, cy = v + kShirtH / 2.0;
    p.FillEllipse(cx, cy, 29, 13, kOutline);
    p.FillEllipse(cx, cy, 28, 12, shirt);
    for (int k = -2; k <= 2; k += 2) p.Line(cx + 8 * k, cy - 10, cx + 8 * k, cy + 10, 4, stripe);
    p.FillEllipse(cx - 18, cy - 2 * ahead, 7, 4, Shaded(shirt, 1.15));  // light on the shoulders
    p.FillEllipse(cx + 18, cy - 2 * ahead, 7, 4, Shaded(shirt, 1.15));
    // The head: nose and ears show which way it looks.
    const double hy = cy + ahead;
    p.FillEllipse(cx, hy + 5 * ahead, 3, 3, kSkinShade);
    p.FillEllipse(cx - 10, hy, 2.5, 3, kSkin);
    p.FillEllipse(cx + 10, hy, 2.5, 3, kSkin);
    p.FillEllipse(cx, hy, 10, 10, kOutline);
    p.FillEllipse(cx, hy, 9, 9, kSkin);
    p.FillEllipse(cx, hy - 2 * ahead, 9, 7.5, hair);
    if (cap) p.FillEllipse(cx, hy + 6 * ahead, 7, 3, Shaded(hair, 0.7));  // a cap's brim
}

// The ball of item cell `frame`, its patches turned by `turn` degrees. It
// keeps within its 16-texel circle, so the players' cells, which overlap
// the item cells, each hold one whole ball.
void PaintBall(Picture& p, int frame, double turn) {
    const double cx = BallItemCellU(frame) + kBallCentreX, cy = BallItemCellV(frame) + kBallCentreY;
    const double r = kBallRadius - 0.1;
    p.FillEllipse(cx, cy, r, r, kOutline);
    p.FillEllipse(cx, cy, r - 1, r - 1, {248, 248, 244, 255});
    p.FillEllipse(cx + 1.5, cy + 1.5, r - 2.5, r - 2.5, {214, 214, 206, 255});  // the shaded side
    p.FillEllipse(cx - 0.5, cy - 0.5, r - 2.5, r - 2.5, {248, 248, 244, 255});
    const double a0 = turn * 3.14159265 / 180.0;
    p.FillEllipse(cx + 1.5 * std::cos(a0), cy + 1.5 * std::sin(a0), 2.5, 2.5, kOutline);
    for (int k = 0; k < 5; ++k) {
        const double a = a0 + k * 2 * 3.14159265 / 5;
        p.FillEllipse(cx + 5 * std::cos(a), cy + 5 * std::sin(a), 1.6, 1.6, {40, 40, 44, 255});
    }
    p.FillEllipse(cx - 3, cy - 3, 1.6, 1.3, {255, 255, 255, 255});
}

// An arm reaching ahead: sleeve at the top, open hand at the bottom.
void PaintReachingArm(Picture& p) {
    const double cx = kArmU + kArmW / 2.0, top = kArmV + 4, hand = kArmV + kArmH - 8;
    p.Line(cx, top, cx, top + 12, 11, kOutline);
    p.Line(cx, top, cx, top + 12, 9, kSleeve);
    p.Line(cx, top + 12, cx, hand, 8, kOutline);
    p.Line(cx, top + 12, cx, hand, 6, kSkin);
    p.FillEllipse(cx, hand + 1, 6, 6, kOutline);
    p.FillEllipse(cx, hand + 1, 5, 5, kSkin);
    for (int f = -1; f <= 1; ++f) p.Line(cx + 3 * f, hand + 3, cx + 4 * f, hand + 7, 2.5, kSkinShade);
    p.Line(cx - 5, hand - 1, cx - 9, hand + 2, 2.5, kSkinShade);  // the thumb
}

}  // namespace

bool PaintFieldPicture(const std::string& name, Picture* out) {
    if (name != "Field_gubbar_tga.tga") return false;
    Picture p(256, 256);
    // The guests in red and white, the opening player as a referee in black
    // and white, the hero in his own orange with a cap.
    PaintShirt(p, kPlayerShirtV, -1, {236, 236, 236, 255}, {200, 40, 40, 255}, {70, 44, 30, 255}, false);
    PaintShirt(p, kOpeningShirtV, -1, {30, 30, 34, 255}, {236, 236, 236, 255}, {40, 36, 34, 255}, false);
    PaintShirt(p, kHeroShirtV, 1, {220, 100, 40, 255}, {246, 180, 60, 255}, {236, 190, 70, 255}, true);
    PaintLegs(p, 0, 24);
    PaintLegs(p, kLegsH, 18);
    PaintBody(p, kBodyV, 14);
    PaintBody(p, kBodyV + kBodyH, 7);
    for (int f = 0; f < kBallItemFrames; ++f) PaintBall(p, f, 360.0 / kBallItemFrames * f);
    PaintReachingArm(p);
    *out = p;
    return true;
}
