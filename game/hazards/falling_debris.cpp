/*
 * Keeps two pools of debris records. Ten falling pieces drop onto the hero, and sixty junk pieces
 * float near the top of the screen. InitFallingDebris fills a record of either pool. Gated calls
 * also obey the debris mode option and refuse a spot whose stretched box meets an active piece of
 * the same pool. UpdateDebris moves the falling pieces, hurts the hero or bursts them on low
 * platforms, and scatters fragments through SpawnFallDebris. UpdateJunk refills free junk slots
 * and lets each piece sink, linger and rise away. Boxes come from SetDebrisHitBox, and only four
 * kinds get one.
 */
#include "game/hazards/falling_debris.h"

#include <cstring>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hazards/debris_frames.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"

DebrisRecord FallingDebris[kFallingDebrisCount];
DebrisRecord JunkRecords[kJunkCount];

namespace {

constexpr int kFallingSound = 13;
constexpr int kCrushSound = 87;
constexpr int kDebrisCategory = 12;
constexpr double kSceneDebrisY = 320.0;

// Award progress counts only outside demos, cinematics and scripted scenes.
bool Counting() { return !DemoRunActive && !CinematicActive && !ScriptedSceneActive; }

int ChooseKind(bool wide, bool atHero, double x, double* restLevel) {
    // One roll in ten picks any kind 1..25; otherwise a plain kind 1..8.
    int kind = Rand15() % 10 == 0 ? 1 + Rand15() % 25 : 1 + Rand15() % 8;
    int d = DifficultyIndex;
    // At difficulty 0 or 3, r maps 0..7 to kinds 1..8, 8..9 to 26, 10..11 to 27 and 12..14 to 28,
    // and 15 falls back to 1..8. At the hero, r is 8..14, so only 26..28. For example, r 10 gives
    // 27.
    if (d == 0 || d == 3) {
        int r = atHero ? 8 + Rand15() % 7 : Rand15() % 16;
        if (r <= 7) kind = r + 1;
        else if (r <= 9) kind = 26;
        else if (r <= 11) kind = 27;
        else if (r <= 14) kind = 28;
        else kind = 1 + Rand15() % 8;
    } else if (!wide && (x < 200.0 || x > 600.0) && Rand15() % 5 == 0 && !VeryHighContrast()) {
        // Near the side edges a narrow drop is one of kinds 9..11 one time in five, resting 10
        // lower.
        kind = 9 + Rand15() % 3;
        *restLevel += 10.0;
    }
    return kind;
}

int DemoKind(int kind) {
    // Demo runs swap the listed kinds for one of six others.
    static constexpr int kCalm[6] = {13, 14, 20, 23, 24, 25};
    bool replaced = (kind >= 9 && kind <= 12) || (kind >= 15 && kind <= 19) || kind == 21 || kind == 22 ||
                    (kind >= 26 && kind <= 28);
    return replaced ? kCalm[Rand15() % 6] : kind;
}

// The box of the record stretched downwards by half its height.
HitBox StretchedBox(const DebrisRecord& r) {
    // For example, a box 23 high reaches 11.5 further down, so pieces stacked close under each
    // other also count as meeting.
    double h = r.hitBottom - r.hitTop;
    return HitBox{r.hitLeft, r.hitRight, r.hitTop, r.hitBottom + h / 2.0};
}

HitBox BoxOf(const DebrisRecord& r) { return HitBox{r.hitLeft, r.hitRight, r.hitTop, r.hitBottom}; }

bool HasSize(const HitBox& b) { return b.x1 > b.x0 && b.y1 > b.y0; }

// A gated object may not start over one that is falling already.
bool OverlapsOthers(const DebrisRecord* record) {
    // The record's address tells which pool it belongs to.
    bool junk = record >= JunkRecords && record < JunkRecords + kJunkCount;
    DebrisRecord* pool = junk ? JunkRecords : FallingDebris;
    int count = junk ? kJunkCount : kFallingDebrisCount;
    HitBox mine = StretchedBox(*record);
    // Kinds without a box have the -1 box, no size, and never block a spot.
    if (!HasSize(mine)) return false;
    for (int i = 0; i < count; i++) {
        const DebrisRecord& other = pool[i];
        if (&other == record || !other.active) continue;
        HitBox theirs = StretchedBox(other);
        if (HasSize(theirs) && BoxesMeet(mine, theirs)) return true;
    }
    return false;
}

void Animate(DebrisRecord& r, double t) {
    r.frameTimer -= t;
    if (r.frameTimer <= 0.0) {
        r.frameTimer = r.framePeriod;
        r.frame = r.frameCount > 0 ? (r.frame + 1) % r.frameCount : 0;
    }
}

void Deactivate(DebrisRecord& r) {
    r.active = 0;
    ReleaseLoopSound(&r.loop);
}

bool MeetsHitBox(const DebrisRecord& r, const HitBox& b) { return HasSize(BoxOf(r)) && BoxesMeet(BoxOf(r), b); }

// A piece that lands on a platform low on the screen bursts there.
bool HitsPlatform(const DebrisRecord& r) {
    for (int i = 0; i < HitBoxCount && i < kHitBoxCapacity; i++) {
        if (HitBoxKinds[i] != HITBOX_PLATFORM) continue;
        const HitBox& b = HitBoxes[i];
        // Only platforms whose top lies below screen y 200 count, and their box is narrowed by 20
        // on the left and 10 on the right.
        if (b.y0 <= 200.0) continue;
        if (MeetsHitBox(r, HitBox{b.x0 + 20.0, b.x1 - 10.0, b.y0, b.y1})) return true;
    }
    return false;
}

}  // namespace

bool InitFallingDebris(DebrisRecord* record, int32_t wide, int32_t x, int32_t y, int32_t gated, uint8_t atHero) {
    // Demo runs skip the option. NONE refuses all gated debris, and every option but CRAZY waits
    // until the fall passes 300.
    if (gated && !DemoRunActive) {
        int option = GameModeValue(MODE_DEBRIS);
        if (option == DEBRIS_NONE) return false;
        if (option != DEBRIS_CRAZY && DistanceFallen <= 300.0) return false;
    }
    DebrisRecord& r = *record;
    // The loop is released before the wipe, or its link would be lost.
    ReleaseLoopSound(&r.loop);
    r = DebrisRecord{};
    r.active = 1;
    r.frameTimer = 5.0;
    r.framePeriod = 5;
    // Junk lingers 10..109 units before it rises away.
    r.lifeTimer = 10 + Rand15() % 100;
    r.alpha = 1.0;
    // With x 0 the spot is chosen here. A normal piece enters above the top at y -25 and rests at
    // 0..29 (0..14 at very high contrast). A piece at the hero starts near the hero, drifts
    // towards an x of 75..724 and rises to level -25.
    if (x == 0) {
        if (!atHero) {
            r.x = wide ? 150 + Rand15() % 500 : 75 + Rand15() % 650;
            r.y = -25.0;
            r.driftTargetX = 0.0;
            r.restLevel = VeryHighContrast() ? Rand15() % 15 : Rand15() % 30;
        } else {
            r.x = HeroState.x - 20.0 + Rand15() % 80;
            r.y = HeroState.y + 20.0 + Rand15() % 120;
            r.driftTargetX = 75 + Rand15() % 650;
            r.restLevel = -25.0;
        }
    } else {
        r.x = x;
        r.y = y;
    }
    r.kind = ChooseKind(wide != 0, atHero != 0, r.x, &r.restLevel);
    if (r.kind < 9 || VeryHighContrast()) r.restLevel -= 15.0;
    // An explicit spot always takes one of the boxed kinds: 9, 10, 25, or 9 seven times in eight
    // and otherwise 19.
    if (x != 0) {
        switch (Rand15() % 4) {
        case 0: r.kind = 9; break;
        case 1: r.kind = 10; break;
        case 2: r.kind = 25; break;
        default: r.kind = Rand15() % 8 ? 9 : 19; break;
        }
    }
    if (DemoRunActive) r.kind = DemoKind(r.kind);
    r.frameCount = DebrisFrameCount(r.kind);
    // Only gated records get their box now, for the overlap test; a refused record stays inactive.
    if (gated) {
        SetDebrisHitBox(&r);
        if (OverlapsOthers(&r)) {
            r.active = 0;
            return false;
        }
    }
    return true;
}

void SetDebrisHitBox(DebrisRecord* r) {
    double x = r->x, y = r->y;
    // Any other kind gets the -1 box, which has no size, so it neither hits nor blocks.
    switch (r->kind) {
    case 9: r->hitLeft = x - 13; r->hitRight = x + 19; r->hitTop = y - 20; r->hitBottom = y + 3; break;
    case 10: r->hitLeft = x - 10; r->hitRight = x + 12; r->hitTop = y - 15; r->hitBottom = y + 2; break;
    case 19: r->hitLeft = x - 8; r->hitRight = x + 10; r->hitTop = y - 10; r->hitBottom = y - 2; break;
    case 25: r->hitLeft = x - 16; r->hitRight = x + 15; r->hitTop = y - 15; r->hitBottom = y + 3; break;
    default: r->hitLeft = r->hitRight = r->hitTop = r->hitBottom = -1.0; break;
    }
}

void PlaceFallingDebris() {
    for (DebrisRecord& r : FallingDebris)
        if (!r.active) {
            InitFallingDebris(&r, 0, 0, 0, 1, 0);
            return;
        }
}

void DropSettledDebris(double aboveY, double dy) {
    for (DebrisRecord& r : JunkRecords)
        if (r.active && r.y < aboveY) r.y += dy;
    for (DebrisRecord& r : FallingDebris)
        if (r.active && r.y < aboveY) r.y += dy;
}

void SpawnSceneDebris(double x) { SpawnFallDebris(x, StageScroll.viewDepth + kSceneDebrisY); }

void UpdateDebris(double dt) {
    double real = RealTime(dt);
    double v = StageScroll.viewDepth;
    for (DebrisRecord& r : FallingDebris) {
        if (!r.active) {
            // Free records are parked far above the screen.
            r.y = -500.0;
            continue;
        }
        r.loopDepth = r.y + v;
        r.loop.depth = &r.loopDepth;
        UpdateLoopSound(&r.loop, kFallingSound, r.x, 500.0, 0.0, 0.0, 0.2);
        // The fall uses game time dt; the frames use real time.
        r.y += 8.0 * dt;
        SetDebrisHitBox(&r);
        Animate(r, real);

        // The hero test comes first, so a piece over both the hero and a platform hits the hero.
        if (!GameOverFlag && MeetsHitBox(r, HeroHitBox)) {
            Deactivate(r);
            PlayPositionalSound(kCrushSound, r.x, r.y, 0.0, 500.0, 0.0, 1.0);
            SpawnFallDebris(r.x, r.y + v);
            DamageHero(false, 8, 5, 2.0);
            if (Counting()) AddAwardProgress(kDebrisCategory, 1, false);
            continue;
        }
        if (HitsPlatform(r)) {
            PlayPositionalSound(kCrushSound, r.x, r.y, 0.7, 500.0, 0.0, 1.0);
            Deactivate(r);
            SpawnFallDebris(r.x, r.y + v);
            continue;
        }
        // Below screen y 630 the piece is gone.
        if (r.y > 630.0) Deactivate(r);
    }
}

void UpdateJunk(double dt) {
    if (StageIndex == kBonusStage) return;
    // While the first junk piece drifts to a target and the hero is below y 600, no junk moves at
    // all.
    if (JunkRecords[0].driftTargetX != 0.0 && HeroState.y > 600.0) return;
    double s = RealTime(dt);
    bool renew = !StageGoalReached && !CinematicActive && !ScriptedSceneActive;
    for (DebrisRecord& r : JunkRecords) {
        if (!r.active) {
            if (!renew) continue;
            // Ungated, so free junk slots refill at once while renewing is allowed.
            InitFallingDebris(&r, 0, 0, 0, 0, 0);
        }
        SetDebrisHitBox(&r);
        Animate(r, s);
        // Jitter of -1, 0 or +1 times s on each axis.
        r.x += (Rand15() % 3 - 1) * s;
        r.y += (Rand15() % 3 - 1) * s;
        // A free piece sinks to its rest level while its life runs. It then rises and leaves above
        // y -40.
        if (r.driftTargetX == 0.0) {
            if (r.lifeTimer != 0.0) {
                r.lifeTimer -= s;
                if (r.lifeTimer < 0.0) r.lifeTimer = 0.0;
                if (r.y < r.restLevel) r.y += s;
            } else {
                r.y -= s;
                if (r.y < -40.0) r.active = 0;
            }
        } else {
            // The x closes 1/50 of the gap per unit. For example, x 400 with target 100 moves 6
            // per unit. The piece rises 5 per unit and is freed at its rest level.
            r.x -= (r.x - r.driftTargetX) / 50.0 * s;
            if (r.y > r.restLevel) r.y -= 5.0 * s;
            if (r.y <= r.restLevel) {
                r.driftTargetX = 0.0;
                r.active = 0;
            }
        }
    }
}

void ClearFallingDebris() {
    for (DebrisRecord& r : FallingDebris) ReleaseLoopSound(&r.loop);
    std::memset(FallingDebris, 0, sizeof FallingDebris);
    std::memset(JunkRecords, 0, sizeof JunkRecords);
}
