#include "render/actors/field_players.h"

#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "render/actors/field_cells.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/sprite_quad.h"
#include "render/stage/platform_sprites.h"

// Field names as the platform record holds them: a player's run phase is
// work1, its tilt (a tenth of its turn in degrees) moveSpeed and its ball's spin
// counter frameCount; the hero's run phase is GameStageClock.

namespace {

using namespace field_cells;

// Half the height of a shirt: a player's figure is centred on its shirt.
constexpr double kShirtHalf = kShirtH / 2.0;
// The hero's shirt centre lies this far below his drawn y.
constexpr double kHeroShirtCentre = 66.5;

constexpr int kOpeningKind = 93;
constexpr int kBallKind = 94;
constexpr int kScoredKind = 95;
constexpr int kGrabKind = 96;

struct Colour {
    double r, g, b;
};
constexpr Colour kWhite{1, 1, 1};
constexpr Colour kGreen{0.3, 1, 0.3};
constexpr Colour kBlue{0.5, 0.5, 1};
constexpr Colour kRed{1, 0.3, 0.3};
constexpr Colour kYellow{1, 1, 0.3};

void Use(const Colour& c) { SetDrawColor(c.r, c.g, c.b, 1.0); }

int Blend() { return GameSettings.blendMode; }

// The stride of a run phase: which leg cell, mirrored or not, or no legs
// while the feet pass under the body. The arms swing with the legs, and
// take the shorter swing while the feet are together.
struct Stride {
    bool legs;
    int frame;
    bool mirrored;
};

Stride StrideOf(double s) {
    if (s < -0.75) return {true, 0, false};
    if (s < -0.25) return {true, 1, false};
    if (s > 0.75) return {true, 0, true};
    if (s > 0.25) return {true, 1, true};
    return {false, 1, s > 0.0};
}

// A texel rectangle of the sheet; mirrored swaps left and right, turned
// shows it half round (both ways reversed).
struct Cell {
    int u, v, w, h;
    bool mirrored, turned;
};

// A rectangle in OpenGL canvas coordinates (y up) turned by angle degrees
// about its pivot.
struct Part {
    double x0, x1, y0, y1;
    double px, py;
};

void DrawTurned(const Part& part, double angle, const Cell* cell) {
    qglPushMatrix();
    qglTranslated(part.px, part.py, 0.0);
    qglRotated(angle, 0.0, 0.0, 1.0);
    const double x0 = part.x0 - part.px, x1 = part.x1 - part.px;
    const double y0 = part.y0 - part.py, y1 = part.y1 - part.py;
    if (!cell) {
        BindUntextured();
        SpriteQuadD(x0, y0, x1, y1, 0.0, 0.0, 0.0, 0.0);
    } else {
        double u0 = cell->u, u1 = cell->u + cell->w, v0 = cell->v, v1 = cell->v + cell->h;
        if (cell->mirrored != cell->turned) std::swap(u0, u1);
        if (cell->turned) std::swap(v0, v1);
        BindTextureSlot(kFieldFiguresSlot);
        SpriteQuadD(x0, y0, x1, y1, u0 / 256.0, v0 / 256.0, u1 / 256.0, v1 / 256.0);
    }
    qglPopMatrix();
}

Cell LegsCell(const Stride& st, bool turned) { return {kLegsU, kLegsH * st.frame, kLegsW, kLegsH, st.mirrored, turned}; }
Cell BodyCell(int frame, bool mirrored, bool turned) {
    return {kBodyU, kBodyV + kBodyH * frame, kBodyW, kBodyH, mirrored, turned};
}
Cell BallCell(int counter, bool turned) {
    const int frame = ((counter / 4) % kBallFrames + kBallFrames) % kBallFrames;
    const int item = BallItemOfPlayerFrame(frame);
    return {BallItemCellU(item), BallItemCellV(item), kBallW, kBallH, false, turned};
}
Cell ArmCell(bool mirrored) { return {kArmU, kArmV, kArmW, kArmH, mirrored, true}; }

// A part of the hero's figure (offsets from his x and from Y, the canvas
// top less his drawn y) moved onto a player centred at (cx, cy): turned
// half round about the shirt centre.
Part OnPlayer(const Part& hero, double cx, double cy) {
    auto x = [&](double dx) { return cx - dx; };
    auto y = [&](double dy) { return cy - (dy + kHeroShirtCentre); };
    return {x(hero.x1), x(hero.x0), y(hero.y1), y(hero.y0), x(hero.px), y(hero.py)};
}

// The hero's turn in degrees: he leans with his stride and his speed.
double FieldHeroTurn() { return HeroState.speedX * 5.0 + std::sin(GameStageClock) * 10.0; }

// The hero's parts around (x, Y).
Part HeroLegs(double x, double Y) { return {x - 40, x + 40, Y - 95, Y - 35, x, Y - 65}; }
Part HeroBall(double x, double Y, double s) { return {x - 32, x, Y - 92, Y - 68, x, Y + 2 * s - 76.5}; }
Part HeroBody(double x, double Y) { return {x - 40, x + 40, Y - 87, Y - 49, x, Y - 68}; }

// The hero's figure: legs, the ball he has scored with, his arms.
void DrawFieldHero() {
    const double x = HeroState.x;
    const double Y = kCanvasHeight - (HeroState.y + HeroState.offsetY);
    const double s = std::sin(GameStageClock);
    const double turn = FieldHeroTurn();
    const Stride st = StrideOf(s);
    const bool scored = BalloonCount != 0;
    const bool blocks = VeryHighContrast() && Blend() != 0;
    const bool sprites = !(VeryHighContrast() && Blend() == 2);

    const Part legs = HeroLegs(x, Y);
    if (blocks) {
        Use(Blend() == 2 ? kWhite : kGreen);
        DrawTurned({x - 43, x + 43, Y - 90, Y - 45, legs.px, legs.py}, turn, nullptr);
    }
    Use(kWhite);
    if (sprites && st.legs) {
        const Cell cell = LegsCell(st, false);
        DrawTurned(legs, turn, &cell);
    }
    if (scored) {
        const Part ball = HeroBall(x, Y, s);
        if (blocks) {
            Use(kBlue);
            DrawTurned(ball, turn, nullptr);
            Use(kWhite);
        }
        if (sprites) {
            const Cell cell = BallCell(0, false);
            DrawTurned(ball, turn, &cell);
        }
    }
    if (sprites) {
        // Holding the ball, he keeps it under his arm whatever his stride.
        const Cell cell = scored ? BodyCell(0, true, false) : BodyCell(st.frame, st.mirrored, false);
        DrawTurned(HeroBody(x, Y), turn, &cell);
    }
    Use(kWhite);
}

// The colour of a player's figure, false when it is not drawn at all.
bool PlayerColour(int kind, Colour* c) {
    *c = kWhite;
    if (VeryHighContrast()) {
        if (Blend() == 2) return false;
        if (Blend() == 0) {
            if (kind == kScoredKind) *c = kYellow;
            else if (kind == kBallKind) *c = kBlue;
            else if (kind == kGrabKind) *c = kRed;
            else if (kind == kOpeningKind) *c = kGreen;
        }
    } else if (GameSettings.contrastMode == kContrastHigh && BlinkPhase) {
        if (kind == kScoredKind) *c = kYellow;
        else if (kind == kBallKind) *c = kBlue;
        else if (kind == kGrabKind) *c = kRed;
    }
    return true;
}

// How far the opening player raises its arm as it nears the view top.
double RaisedArm(double belowViewTop) {
    if (belowViewTop >= 300.0) return 0.0;
    const double k = 300.0 - belowViewTop;
    return std::min(k * k, 18.0);
}

}  // namespace

void DrawFieldHeroShirt(double x, double y) {
    if (VeryHighContrast() && Blend() == 2) return;
    const double bottom = std::floor(kCanvasHeight - (y + 83.0));
    const double top = std::floor(kCanvasHeight - (y + 50.0));
    const Part shirt{x - 40, x + 40, bottom, top, x, std::floor(kCanvasHeight - (y + 73.0))};
    if (VeryHighContrast() && Blend() == 1) {
        Use(kGreen);
        DrawTurned(shirt, FieldHeroTurn(), nullptr);
        Use(kWhite);
    }
    const Cell cell{0, kHeroShirtV, kShirtW, kShirtH, false, false};
    DrawTurned(shirt, FieldHeroTurn(), &cell);
    Use(kWhite);
}

void DrawFieldPlayer(const PlatformRecord& p, double cameraDepth) {
    Colour colour;
    if (!PlayerColour(p.kind, &colour)) return;
    const double cx = std::trunc(p.x) + p.width / 2;
    const double Y = std::floor(kCanvasHeight - (p.depth - cameraDepth));
    const double cy = Y + PlatformSpriteFor(p, FrozenState != 0).lift - kShirtHalf;
    const double turn = 10.0 * p.moveSpeed;
    const double s = std::sin(p.work1);
    const Stride st = StrideOf(s);
    Use(colour);

    if (st.legs) {
        const Cell cell = LegsCell(st, true);
        DrawTurned(OnPlayer(HeroLegs(0, 0), cx, cy), turn, &cell);
    }
    if (p.kind == kBallKind) {
        const Cell cell = BallCell(p.frameCount, true);
        DrawTurned(OnPlayer(HeroBall(0, 0, s), cx, cy), turn, &cell);
    }
    const Part body = OnPlayer(HeroBody(0, 0), cx, cy);
    // Arms hang from the shoulders (the body's pivot) and reach ahead.
    if (p.kind == kGrabKind) {
        // Both arms out for the ball.
        const Cell left = ArmCell(true), right = ArmCell(false);
        DrawTurned({cx - 40, cx - 40 + kArmW, cy + 1.5, cy + 41.5, body.px, body.py}, turn, &left);
        DrawTurned({cx + 40 - kArmW, cx + 40, cy + 1.5, cy + 41.5, body.px, body.py}, turn, &right);
    } else if (p.kind == kOpeningKind) {
        const double k = RaisedArm(p.depth - StageScroll.viewDepth);
        const Cell arm = ArmCell(false);
        DrawTurned({cx + 40 - kArmW, cx + 40, cy - 12 + k, cy + 28 + k, body.px, body.py}, turn, &arm);
    }
    const Cell cell = BodyCell(st.frame, st.mirrored, true);
    DrawTurned(body, turn, &cell);
    Use(kWhite);
}

void DrawFieldPlayers() {
    DrawFieldHero();
    const double view = StageScroll.viewDepth;
    const int count = std::clamp(PlatformCount, 0, kPlatformTableSize);
    for (int i = 0; i < count; i++) {
        const PlatformRecord& p = PlatformTable[i];
        if (p.removed) continue;
        if (p.depth > view - 100.0 && p.depth < view + 650.0) DrawFieldPlayer(p, view);
    }
}
