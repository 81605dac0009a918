/*
 * Traces laser beams point by point and applies what they hit. The slanted, axis and Mall traces
 * step 2 pixels at a time. Each point is tested against the field edges, the hero's box, falling
 * debris and the hit boxes. A struck item leaves play, and in chaos mode balloons pop, pushable
 * blocks break and sentries explode; the Mall trace lets sentries burst without stopping. The
 * caller's spark record is started where a beam ends, and the Mall passes draw it. SetStageTint
 * sets the draw colour by backdrop stage.
 */
#include "render/stage/laser_beams.h"

#include <cmath>

#include "framework/positional_sound.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/bonus/balloons.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hazards/platform_monsters.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/items/items.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_breaking.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/world_step.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/frame/run_frame.h"

namespace {

constexpr double kGone = -1000.0;        // a destroyed box lies out of reach here
constexpr double kItemGone = -600.0;     // depth of a destroyed item or block
constexpr double kSlant = 0.34906585;    // 20 degrees
constexpr int kExplodeSound = 52;        // "explode1.ogg"
constexpr int kMonstersSafe = 1;

double ViewDepth() { return StageScroll.viewDepth; }

// Edges excluded: a point exactly on the border counts as outside.
bool StrictlyInside(const HitBox& box, double x, double y) {
    return box.x0 < x && x < box.x1 && box.y0 < y && y < box.y1;
}

// The box stays in the list with HitBoxCount unchanged, but with x0 == x1 no later point can fall
// inside it.
void RemoveBox(int i) { HitBoxes[i] = HitBox{kGone, kGone, kGone, kGone}; }

// Guards every SentryTable read made through a hit-box index, which may be negative or too large.
bool IsSentryIndex(int32_t index) { return index >= 0 && index < kSentryTableSize; }

// A sentry bursts where it is drawn (its hover bob included) and leaves play.
void ExplodeSentry(int32_t index) {
    // y is screen-relative (depth minus view depth plus hover); each burst adds the view depth
    // back.
    SentryRecord& s = SentryTable[index];
    double y = s.depth - ViewDepth() + SentryHoverOffset(s, index);
    const int32_t x = static_cast<int32_t>(s.x);
    SpawnEffectBurst(x, kExplodeSound, y + ViewDepth());
    // Ten more bursts scatter round the centre: Rand15() % 30 - 10 gives x offsets -10..19, and %
    // 18 - 8 gives y offsets -8..9.
    for (int k = 0; k < 10; k++) {
        const int32_t bx = x + Rand15() % 30 - 10;
        const double by = y + Rand15() % 18 - 8;
        SpawnEffectBurst(bx, kExplodeSound, by + ViewDepth());
    }
    // TraceMallBeam only explodes sentries whose depth is above kGone, so this one bursts once.
    s.depth = kGone;
}

// Chaos: a balloon the beam meets pops (with its sound and award, as any
// pop) and its box is gone.
void PopBalloonBox(int box) {
    const int32_t index = HitBoxItemIndex[box];
    // The box is cleared only when PopBalloon reports a pop; otherwise it keeps stopping beams.
    if (index >= 0 && PopBalloon(index / 10, index % 10)) RemoveBox(box);
}

// Chaos: a pushable block the beam meets breaks.
void BreakChaosBlock(int box) {
    PlatformRecord* owner = HitBoxOwnerPlatform[box];
    // Only owner kinds 100..103 break. With any other owner, or none, nothing changes, but
    // LaserHitTest still ends the beam at the box.
    if (!owner || owner->kind < 100 || owner->kind > 103) return;
    CountBrokenPlatform(owner->x - 40.0, owner->depth - 20.0 - ViewDepth());
    owner->heroOn = 0;
    owner->removed = 1;
    owner->depth = kItemGone;
}

// The first hit box a point meets decides; the beam always ends there.
void StrikeBox(int i) {
    const int32_t kind = HitBoxKinds[i];
    const int32_t index = HitBoxItemIndex[i];
    // The depth test skips an item already taken away.
    if (kind == HITBOX_ITEM && index >= 0 && index < kItemTableSize && ItemTable[index].depth > kItemGone) {
        PlayHitBoxSound(i, ItemTable[index].kind == ITEM_BALLOON);
        ItemTable[index].depth = kItemGone;
        ItemTable[index].done = 1;
        RemoveBox(i);
        return;
    }
    // Outside chaos mode, balloons, platforms and sentries are left whole, yet the beam still ends
    // at their box.
    if (!ChaosMode) return;
    if (kind == HITBOX_BALLOON) {
        PopBalloonBox(i);
    } else if (kind == HITBOX_PLATFORM) {
        BreakChaosBlock(i);
    } else if (kind == HITBOX_SENTRY && IsSentryIndex(index)) {
        ExplodeSentry(index);
        RemoveBox(i);
    }
}

// Beam bands are drawn untextured, x0..x1 over OpenGL rows y0..y1.
void Band(double x0, double x1, double y0, double y1) { DrawUntexturedQuad(x0, y0, x1, y1); }

}  // namespace

void StartBeamSpark(BeamSpark& spark, double x, double y) {
    spark.active = 1;
    // A random mirror and a first frame of 0..2 make successive sparks differ.
    spark.mirror = static_cast<uint8_t>(Rand15() % 2);
    spark.x = x;
    spark.y = y + 4.0;
    spark.kind = 1.0;
    spark.rotation = 0;
    spark.lift = 1;
    spark.frame = static_cast<int8_t>(Rand15() % 3);
}

// The tests run in order: field sides, canvas top and bottom, hero, debris, hit boxes. Only debris
// lets the beam go on.
int32_t LaserHitTest(BeamSpark& spark, int32_t topMargin, double x, double y, double sparkDx, double sparkDy,
                     double length) {
    const int32_t result = static_cast<int32_t>(length);
    if (x > kBeamFieldRight || x < kBeamFieldLeft) {
        StartBeamSpark(spark, x + sparkDx, y + sparkDy);
        return result;
    }
    // Off the canvas the beam ends without a spark, and a spark left from before is switched off.
    if (y > kCanvasHeight || y < 0.0) {
        spark.active = 0;
        return result;
    }
    if (StrictlyInside(HeroHitBox, x, y)) {
        // With monsters safe the hero takes no damage and the beam's length is 0.
        if (GameModeValue(MODE_MONSTERS) == kMonstersSafe) return 0;
        StartBeamSpark(spark, x + sparkDx, y + sparkDy);
        // Damage grows with difficulty: index 0 gives 0.1, index 2 gives 0.3.
        LaserDamage = 0.1 * (DifficultyIndex + 1);
        return result;
    }
    // Every active piece holding the point is knocked out and replaced by a fall effect.
    for (DebrisRecord& d : FallingDebris) {
        if (d.active == 0 || !(d.hitLeft < x && x < d.hitRight && d.hitTop < y && y < d.hitBottom)) continue;
        d.active = 0;
        SpawnFallDebris(d.x, d.y + ViewDepth());
    }
    for (int i = 0; i < HitBoxCount; i++) {
        const HitBox& b = HitBoxes[i];
        // topMargin moves each box top: the slanted trace passes -5, so boxes reach 5 pixels
        // higher for it.
        if (!(b.x0 < x && x < b.x1 && b.y0 + topMargin < y && y < b.y1)) continue;
        StrikeBox(i);
        StartBeamSpark(spark, x + sparkDx, y + sparkDy);
        return result;
    }
    return -1;
}

int32_t TraceLaserBeam(int32_t direction, double x, double y, BeamSpark& spark) {
    if (y > kCanvasHeight) return 0;
    const double side = direction == 1 ? 1.0 : -1.0;
    // The beam starts one pixel out to its side and one pixel lower.
    const double startX = x + side, startY = y + 1.0;
    // Each 2-pixel step adds about 1.88 across and 0.68 down (canvas y).
    const double dx = std::cos(kSlant), dy = std::sin(kSlant);
    for (int t = 0; t < kBeamReach; t += 2) {
        // The spark is set 2 pixels back toward the source.
        const int32_t r = LaserHitTest(spark, -5, startX + side * t * dx, startY + t * dy, -2.0 * side, 0.0, t);
        if (r >= 0) return r;
    }
    return kBeamReach;
}

int32_t TraceLaserAxis(int32_t direction, double x, double y, BeamSpark& spark) {
    for (int t = 0; t < kBeamReach; t += 2) {
        // The axis not being walked keeps a 2-pixel offset from the source.
        double px = x + 2.0, py = y + 2.0;
        switch (direction) {
        case 0: py = y + t; break;
        case 1: py = y - t; break;
        case 2: px = x + t; break;
        default: px = x - t; break;
        }
        const int32_t r = LaserHitTest(spark, 0, px, py, 0.0, 0.0, t);
        if (r >= 0) return r;
    }
    return kBeamReach;
}

// For a positive cosine the points move left (x - t cos); only the right field side is tested, and
// debris and items are not.
int32_t TraceMallBeam(BeamSpark& spark, double x, double y, double angle) {
    if (y > kCanvasHeight) return 0;
    const double dx = std::cos(angle), dy = std::sin(angle);
    for (int t = 0; t < kBeamReach; t += 2) {
        const double px = x - t * dx, py = y + t * dy;
        if (px > kBeamFieldRight) {
            StartBeamSpark(spark, px - 2.0, py);
            return t;
        }
        if (StrictlyInside(HeroHitBox, px, py)) {
            StartBeamSpark(spark, px - 2.0, py);
            // Damage here is fixed, not scaled by difficulty.
            LaserDamage = SelectedStageRun ? 0.1 : 0.05;
            return t;
        }
        // Sentries burst and let the beam through. The index is checked
        // before the sentry table is read, as in the other traces.
        for (int i = 0; i < HitBoxCount; i++) {
            if (HitBoxKinds[i] != HITBOX_SENTRY || !StrictlyInside(HitBoxes[i], px, py)) continue;
            const int32_t index = HitBoxItemIndex[i];
            if (IsSentryIndex(index) && SentryTable[index].depth > kGone) ExplodeSentry(index);
        }
        // Solid boxes end a Mall beam, their tops reaching 5 pixels higher.
        for (int i = 0; i < SolidBoxCount; i++) {
            const HitBox& b = SolidBoxes[i];
            if (b.x0 < px && px < b.x1 && b.y0 - 5.0 < py && py < b.y1) {
                StartBeamSpark(spark, px - 2.0, py);
                return t;
            }
        }
    }
    return kBeamReach;
}

namespace {

// The two Mall beam passes share the trace and the shades; the back pass is
// 3 pixels higher, fainter, the same in every contrast mode and sparkless.
void DrawMallBeamPass(double x, double y, double angle, bool back) {
    // The shades are drawn afresh each call: b 0.10..0.49 and g 0.70..0.89, so the beam flickers.
    const double b = (Rand15() % 40 + 10) / 100.0;
    const double g = (Rand15() % 20 + 70) / 100.0;
    BeamSpark spark{};
    const int32_t length = TraceMallBeam(spark, x, y, angle);
    // The bands are laid out along +x from the source over the traced length, then rotated into
    // place.
    const double end = std::trunc(x + length);
    const double lift = back ? 3.0 : 0.0;
    const double pivotY = kCanvasHeight - y + lift;
    const double row = std::floor(kCanvasHeight - y + lift);
    const int contrast = GameSettings.contrastMode;

    BindUntextured();
    qglPushMatrix();
    qglTranslated(x, pivotY, 0.0);
    // Rotating by 180 degrees plus the angle turns +x into left and down, the direction the trace
    // walked.
    qglRotated(180.0 + angle * 180.0 / 3.141592, 0.0, 0.0, 1.0);
    qglTranslated(-x, -pivotY, 0.0);
    // The core alpha falls in 0.50..0.99.
    const double coreAlpha = (Rand15() % 50 + 50) / 100.0;
    if (back) {
        SetDrawColor(0.0, g, b, coreAlpha * 0.3);
        Band(x, end, row - 3, row);
        SetDrawColor(b, g, g, 0.8);
        Band(x, end, row - 2, row - 1);
        SetDrawColor(1.0, g, g, 0.2);
        Band(x, end, row - 5, row + 1);
    } else {
        // Away from regular contrast the core and centre line are opaque white; the wide glow
        // turns white only in very high contrast.
        if (contrast != kContrastRegular) SetDrawColor(1.0, 1.0, 1.0, 1.0);
        else SetDrawColor(0.0, g, b, coreAlpha);
        Band(x, end, row - 3, row);
        if (contrast != kContrastRegular) SetDrawColor(1.0, 1.0, 1.0, 1.0);
        else SetDrawColor(b, g, g, 0.8);
        Band(x, end, row - 2, row - 1);
        if (contrast == kContrastVeryHigh) SetDrawColor(1.0, 1.0, 1.0, 1.0);
        else SetDrawColor(1.0, g, g, 0.2);
        Band(x, end, row - 5, row + 2);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();
    if (!back && spark.active) {
        // The spark's kind is picked again, 0 or 1, before it is drawn.
        spark.kind = Rand15() % 2;
        DrawBonusSprite(spark, 0, spark.y);
    }
}

}  // namespace

void DrawMallBeam(double x, double y, double angle) { DrawMallBeamPass(x, y, angle, false); }

void DrawMallBeamSmall(double x, double y, double angle) { DrawMallBeamPass(x, y, angle, true); }

void SetStageTint(int32_t kind) {
    if (kind < 1 || kind > 3) return;
    // A demo run draws every layer in plain white.
    if (DemoRunActive) {
        qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    struct Tint {
        double r, g, b;
    };
    static const Tint kGrey90{0.9, 0.9, 0.9}, kGrey50{0.5, 0.5, 0.5}, kDusk{0.4, 0.4, 0.5};
    static const Tint kPale{0.8, 0.8, 0.85}, kPaler{0.6, 0.6, 0.65};
    Tint t;
    // Stage 6 gives kind 2 grey 0.9 and other kinds the dusk tint; stages without a case get the
    // pale tints, paler for kind 3.
    switch (BackdropStage) {
    case 2: t = kind == 3 ? kGrey50 : kGrey90; break;
    case 4: t = kGrey50; break;
    case 6: t = kind == 2 ? kGrey90 : kDusk; break;
    default: t = kind == 3 ? kPaler : kPale; break;
    }
    SetDrawColor(t.r, t.g, t.b, 1.0);
}
