// The creature a platform carries, and the walker's laser beam.
#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/run/game_step.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/stage/creature_cells.h"
#include "render/stage/laser_beams.h"
#include "render/stage/platform_sprites.h"
#include "render/stage/platforms.h"

// Record fields as the creatures use them: the creature's x offset =
// monsterOffset, its jump height = movePeriod (the airborne landing while
// not 0), its airborne time = moveTimer, its pose timer = spikeTimer, its
// frame = spikeState, its variant = variant, its facing = direction, what
// the platform carries = stage, the Chaos tag = gridColumn.

namespace {

// The colour of a creature's block at very high contrast, which also tints its sprite at blend
// mode 0.
struct Colour {
    double r, g, b;
};
constexpr Colour kRed{1, 0.3, 0.3};
constexpr Colour kOrange{1, 0.75, 0};
constexpr Colour kYellow{1, 1, 0.3};
constexpr Colour kMagenta{1, 0.3, 1};

// The values follow the platform's `stage`. Stage 5 has no creature, passes the filter and draws
// nothing in the switch.
enum Creature { kRunner = 0, kCryptCreature = 1, kDino = 2, kVampire = 3, kCoreCreature = 4, kHellCreature = 6, kGoat = 7 };

// What a sprite is drawn with: its sheet cell and the canvas box (OpenGL y).
struct Sprite {
    int slot;
    double texels;
    double u, v, w, h;
    double x0, y0, x1, y1;
    // Passed as the last argument of `DrawSheetRect`, and set from the creature's facing.
    bool mirror;
};

// Turns the cell's width and height into end texels.
void Quad(const Sprite& s) {
    DrawSheetRect(s.slot, s.texels, s.u, s.v, s.u + s.w, s.v + s.h, s.x0, s.y0, s.x1, s.y1, s.mirror);
}

// Block first at very high contrast (mixed, blocky), then the sprite
// (not blocky): tinted in the block colour at outline, reddened while the
// blink is on at high contrast, else white.
void Draw(const Sprite& s, const Colour& block, double bx0, double by0, double bx1, double by1) {
    // At very high contrast, blend 1 draws the block and then a white sprite, blend 2 draws only
    // the block, and blend 0 draws only the sprite tinted in the block colour.
    const int blend = GameSettings.blendMode;
    if (VeryHighContrast() && blend != 0) {
        SetDrawColor(block.r, block.g, block.b, 1.0);
        DrawUntexturedQuad(bx0, by0, bx1, by1);
    }
    if (!(VeryHighContrast() && blend == 2)) {
        if (VeryHighContrast() && blend == 0) SetDrawColor(block.r, block.g, block.b, 1.0);
        else if (GameSettings.contrastMode == kContrastHigh && BlinkPhase) SetDrawColor(1.0, 0.4, 0.4, 1.0);
        else SetDrawColor(1.0, 1.0, 1.0, 1.0);
        Quad(s);
    }
    // Restores white so the next draw call is not tinted.
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawWalkerBeam(const PlatformRecord& p, double X, double baseY) {
    const bool right = p.direction > 0;
    // The muzzle sits 45 units in from the left edge when facing right, and 19 when facing left.
    const double muzzleX = X + (right ? 45 : 19);
    const int f = p.spikeState;
    // Frames 5..7 put the muzzle 2 units lower.
    const double muzzleY = baseY - ((f >= 5 && f <= 7) ? 45 : 47);
    BeamSpark spark{};
    spark.active = 0;
    // The returned length sets the beam's reach, and the call may turn on the spark.
    const int32_t length = TraceLaserBeam(right ? 1 : -1, muzzleX, muzzleY, spark);
    // r1 falls in 0..0.39, r2 in 0.6..0.99 and the alpha in 0.5..0.99, so the beam flickers in
    // colour each frame.
    const double r1 = (Rand15() % 40) / 100.0;
    const double r2 = (60 + Rand15() % 40) / 100.0;
    const double a = (50 + Rand15() % 50) / 100.0;
    // Any contrast mode other than regular draws the beam plain white.
    const bool white = GameSettings.contrastMode != kContrastRegular;
    const double gy = kCanvasHeight - muzzleY;
    const double end = right ? muzzleX + length : muzzleX - length;

    qglPushMatrix();
    // Rotates about the muzzle, so the beam tilts 20 degrees while its start stays fixed.
    qglTranslated(muzzleX, gy, 0.0);
    qglRotated(right ? -20.0 : 20.0, 0.0, 0.0, 1.0);
    qglTranslated(-muzzleX, -gy, 0.0);
    if (white) SetDrawColor(1.0, 1.0, 1.0, 1.0);
    else SetDrawColor(r2, 0.0, r1, a);
    // A 3-unit outer band, then a 1-unit core. The min and max let a left beam run leftward.
    DrawUntexturedQuad(std::min(muzzleX, end), gy - 1, std::max(muzzleX, end), gy + 2);
    if (white) SetDrawColor(1.0, 1.0, 1.0, 1.0);
    else SetDrawColor(r2, r1, r2, 0.8);
    DrawUntexturedQuad(std::min(muzzleX, end), gy, std::max(muzzleX, end), gy + 1);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();

    // The spark is drawn unless very high contrast is on with a nonzero blend mode, and its kind
    // is a random 0 or 1.
    if (spark.active && (!VeryHighContrast() || GameSettings.blendMode == 0)) {
        spark.kind = Rand15() % 2;
        DrawBonusSprite(spark, 0, spark.y);
    }
}

bool GoatRule(const PlatformRecord& p) {
    // In a demo run or Alps mode every creature is a goat. In Chaos, kinds 121..124 become goats
    // unless the platform carries tag 69.
    return DemoRunActive || AlpsMode || (ChaosMode && p.kind >= 121 && p.kind <= 124 && p.gridColumn != 69);
}

}  // namespace

void DrawPlatformContents(PlatformRecord& p) {
    // Only platforms flagged as carrying a monster draw anything.
    if (!(p.flags & PlatformMonster)) return;
    int creature = p.stage;
    // The goat rule is tested first, so tag 69 gives a vampire only outside demo runs and Alps
    // mode.
    if (GoatRule(p)) creature = kGoat;
    else if ((GameModeValue(MODE_MONSTERS) == 3 && StageIndex < kBonusStage) || (ChaosMode && p.gridColumn == 69))
        creature = kVampire;
    // Any creature above 6 other than the goat is not drawn.
    if (creature > kHellCreature && creature != kGoat) return;

    const int f = p.spikeState;
    const int state = p.variant;
    const int facing = p.direction;
    // Lifted creatures add their jump height to the depth.
    const bool lifted = creature == kRunner || creature == kDino || creature == kGoat ||
                        (creature == kCoreCreature && state != 0);
    static const int kInset[8] = {20, 20, 40, 20, 25, 0, 32, 30};
    // Example: x 100, offset 10 and a dino's inset 40 give X = 70.
    const double X = std::trunc(p.x + p.monsterOffset - kInset[creature]);
    // sy counts down from the view. Depth 500, view 300 and lifted height 12 give sy = 212 and Y =
    // kCanvasHeight - 212.
    const double sy = p.depth - StageScroll.viewDepth + (lifted ? p.movePeriod : 0.0);
    const double Y = std::floor(kCanvasHeight - sy);

    switch (creature) {
    case kRunner: {
        // The runner has no block, so it is not drawn at very high contrast at all.
        if (VeryHighContrast()) return;
        const SheetCell c = RunnerCell(f);
        const Sprite s{c.slot, 256, double(c.u), double(c.v), 40, 17, X, Y - 1, X + 40, Y + 16, facing != 1};
        Draw(s, kRed, 0, 0, 0, 0);
        break;
    }
    case kCryptCreature:
        // A nonzero state draws the mummy. Otherwise the bones' cell depends on whether the pose
        // timer runs.
        if (state != 0) {
            const SheetCell c = MummyCell(f);
            const Sprite s{c.slot, 256, double(c.u), double(c.v), 40, 80, X, Y - 2, X + 40, Y + 78, facing != 1};
            Draw(s, kOrange, X + 1, Y - 2, X + 39, Y + 78);
        } else {
            const SheetCell c = BonesCell(f, p.spikeTimer != 0.0);
            const Sprite s{c.slot, 256, double(c.u), double(c.v), 40, 88, X, Y - 3, X + 40, Y + 85, facing <= 0};
            Draw(s, kRed, X + 2, Y - 4, X + 38, Y + 82);
        }
        break;
    case kDino: {
        const SheetCell cell = DinoCell(f);
        const Sprite s{cell.slot, 256, double(cell.u), double(cell.v), 80, 58, X, Y - 1, X + 80, Y + 57,
                       facing == 1 || facing == 4};
        Draw(s, kRed, X + 1, Y - 1, X + 79, Y + 58);
        break;
    }
    case kVampire: {
        const int st = std::clamp(state, 0, 4);
        VampirePose pose = VampirePose::Walking;
        // Being airborne beats the pose timer, and a timer at 10 or below picks the late
        // alternative.
        if (p.moveTimer > 0.0) pose = VampirePose::Airborne;
        else if (p.spikeTimer != 0.0) pose = p.spikeTimer <= 10.0 ? VampirePose::AlternativeLate : VampirePose::Alternative;
        const SheetCell cell = VampireCell(st, pose, f, p.movePeriod != 0.0);
        // State 4 sits 8 units lower than the other states.
        const double top = Y + (st == 4 ? 65 : 73);
        const Sprite s{cell.slot, 256, double(cell.u), double(cell.v), 40, kVampireCellHeight,
                       X, top - kVampireCellHeight, X + 40, top, facing <= 0};
        // State 4 blinks yellow while the blink is on.
        const Colour block = st == 4 && BlinkPhase ? kYellow : kRed;
        Draw(s, block, X + 6, Y - 2, X + 34, top - 4);
        break;
    }
    case kCoreCreature: {
        const SheetCell c = CoreCreatureCell(state != 0, f);
        const Sprite s{c.slot, 128, double(c.u), double(c.v), 64, 64, X, Y - 2, X + 64, Y + 62, facing <= 0};
        if (state == 0) {
            Draw(s, kRed, X + 7, Y - 2, X + 57, Y + 60);
            // Only the walker, state 0, fires the beam, and it is passed the top-down y.
            DrawWalkerBeam(p, X, sy);
        } else {
            Draw(s, kMagenta, X + 3, Y, X + 61, Y + 57);
        }
        break;
    }
    case kHellCreature: {
        // Facing 0 draws nothing.
        if (facing == 0) return;
        // Unlike X, this left edge is not truncated.
        const double left = p.x + p.monsterOffset - 32;
        const SheetCell c = HellCreatureCell(state != 0, f);
        const Sprite s{c.slot, 256, double(c.u), double(c.v), 64, 128, left, Y, left + 64, Y + 128, facing <= 0};
        Draw(s, state != 0 ? kRed : kOrange, left + 5, Y, left + 59, Y + 120);
        break;
    }
    case kGoat: {
        const SheetCell cell = StandingGoatCell(f);
        const Sprite s{cell.slot, 256, double(cell.u), double(cell.v), 60, 60, X, Y - 8, X + 60, Y + 52,
                       facing == 1 || facing == 4};
        Draw(s, kOrange, X, Y - 8, X + 60, Y + 52);
        break;
    }
    default: break;
    }
}
