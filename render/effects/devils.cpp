#include "render/effects/devils.h"

#include <cmath>

#include "framework/clock.h"
#include "framework/settings.h"
#include "game/run/game_frame.h"
#include "game/world/collision_boxes.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"

DevilRecord Devils[kDevils];
double (*DevilClockMs)() = GetTimeMs;

namespace {

// The second page of "Quessa_devils_tga.tga": eight 66 x 80 cells, three a row.
constexpr int kDevilSheetSlot = 98;
// A box of this kind whose item index is a devil's own slot is not an obstacle to it.
constexpr int32_t kDevilOwnBoxKind = 8;
constexpr double kRadiansPerDegree = 3.141592 / 180.0;
constexpr int kProbeDistances[5] = {40, 65, 90, 115, 140};

enum class Probe { Clear, Blocked, OutOfTime };

// The time check before every single test of the steering; none for a new devil.
struct Budget {
    bool limited;
    double start;
    bool Spent() const { return limited && DevilClockMs() - start > kDevilSteeringBudgetMs; }
};

struct Corner {
    int32_t x, y;
};

// The four body corners for a target heading (degrees), whole pixels:
// 38 sin T to either side and 45 cos T above and below the centre, so the
// probe is narrow while the devil flies straight up or down.
void BodyCorners(const DevilRecord& d, double targetDeg, Corner out[4]) {
    const double t = targetDeg * kRadiansPerDegree;
    const double sx = 38.0 * std::sin(t), cy = 45.0 * std::cos(t);
    out[0] = {static_cast<int32_t>(d.x - sx), static_cast<int32_t>(d.y - cy)};
    out[1] = {static_cast<int32_t>(d.x + sx), static_cast<int32_t>(d.y - cy)};
    out[2] = {static_cast<int32_t>(d.x - sx), static_cast<int32_t>(d.y + cy)};
    out[3] = {static_cast<int32_t>(d.x + sx), static_cast<int32_t>(d.y + cy)};
}

void MoveCorners(const Corner body[4], int distance, double headingDeg, Corner out[4]) {
    const double h = headingDeg * kRadiansPerDegree;
    const int32_t mx = -static_cast<int32_t>(distance * std::sin(h));
    const int32_t my = -static_cast<int32_t>(distance * std::cos(h));
    for (int i = 0; i < 4; i++) out[i] = {body[i].x + mx, body[i].y + my};
}

// Close ahead the devils keep to the middle of the screen.
bool OffMiddle(const Corner c[4], int distance) {
    if (distance > 80) return false;
    for (int i = 0; i < 4; i++)
        if (c[i].x < 200 || c[i].x > 600) return true;
    return false;
}

// Whether a corner lies strictly inside the entry's box, widened by 10 px
// at the sides and below, and above by a quarter of a platform's height or
// by 10 for everything else.
bool HitsBox(const Corner c[4], int entry) {
    const HitBox& b = HitBoxes[entry];
    const double left = b.x0 - 10.0, right = b.x1 + 10.0, bottom = b.y1 + 10.0;
    const double top = HitBoxKinds[entry] == HITBOX_PLATFORM ? b.y0 - (b.y1 - b.y0) / 4.0 : b.y0 - 10.0;
    for (int i = 0; i < 4; i++)
        if (c[i].x > left && c[i].x < right && c[i].y > top && c[i].y < bottom) return true;
    return false;
}

bool SkippedBox(int entry, int32_t skipSlot) {
    return skipSlot >= 0 && HitBoxKinds[entry] == kDevilOwnBoxKind && HitBoxItemIndex[entry] == skipSlot;
}

// The probe ahead by one distance: the screen rule, then every entry in list order.
Probe TestProbe(const Corner body[4], int distance, double headingDeg, int32_t skipSlot, const Budget& budget) {
    Corner c[4];
    MoveCorners(body, distance, headingDeg, c);
    if (budget.Spent()) return Probe::OutOfTime;
    if (OffMiddle(c, distance)) return Probe::Blocked;
    for (int e = 0; e < HitBoxCount; e++) {
        if (budget.Spent()) return Probe::OutOfTime;
        if (SkippedBox(e, skipSlot)) continue;
        if (HitsBox(c, e)) return Probe::Blocked;
    }
    return Probe::Clear;
}

Probe TestPath(const Corner body[4], double headingDeg, int32_t skipSlot, const Budget& budget) {
    for (int distance : kProbeDistances) {
        Probe p = TestProbe(body, distance, headingDeg, skipSlot, budget);
        if (p != Probe::Clear) return p;
    }
    return Probe::Clear;
}

// Turns by r degrees towards the target, the shorter way round; the slow
// way stops at the target, the way across 0/360 wraps.
void TurnTowards(DevilRecord& d, double r) {
    const double target = d.targetHeading;
    double& h = d.heading;
    if (target <= h) {
        if (360.0 - h + target <= h - target) {
            h += r;
            if (h >= 360.0) h -= 360.0;
        } else {
            h -= r;
            if (h < target) h = target;
        }
    } else {
        if (360.0 - target + h <= target - h) {
            h -= r;
            if (h < 0.0) h += 360.0;
        } else {
            h += r;
            if (h > target) h = target;
        }
    }
}

}  // namespace

bool SpawnDevil() {
    if (GameSettings.contrastMode == kContrastVeryHigh) return true;
    int slot = -1;
    for (int i = 0; i < kDevils; i++)
        if (!Devils[i].active) {
            slot = i;
            break;
        }
    if (slot < 0) return false;
    DevilRecord& d = Devils[slot];
    d = DevilRecord{};
    if (Rand15() & 1) {
        d.x = Rand15() % 300 + 300;
        d.y = 650.0;
        d.heading = 0.0;
    } else {
        d.x = Rand15() % 300 + 300;
        d.y = -50.0;
        d.heading = 180.0;
    }
    d.targetHeading = d.heading - 30.0 + Rand15() % 60;
    d.speed = (Rand15() % 200 + 200) / 100.0;
    if (!DevilPathClear(slot)) return false;
    d.active = 1;
    return true;
}

bool DevilPathClear(int32_t slot) {
    if (slot < 0 || slot >= kDevils) return false;
    const DevilRecord& d = Devils[slot];
    Corner body[4];
    BodyCorners(d, d.targetHeading, body);
    return TestPath(body, d.targetHeading, -1, Budget{false, 0.0}) == Probe::Clear;
}

void UpdateDevils(double dt) {
    const double t = RealTime(dt);
    const double start = DevilClockMs();
    for (int i = 0; i < kDevils; i++) {
        if (DevilClockMs() - start > kDevilSteeringBudgetMs) return;
        DevilRecord& d = Devils[i];
        if (!d.active) continue;
        const double h = d.heading * kRadiansPerDegree;
        const double dx = -2.0 * d.speed * t * std::sin(h);
        const double dy = -2.0 * d.speed * t * std::cos(h);
        d.x += dx;
        d.y += dy;
        d.frameTimer -= t;
        if (d.frameTimer <= 0.0) {
            d.frame = static_cast<uint8_t>((d.frame + 1) % 8);
            d.frameTimer += 5.0;
        }
        TurnTowards(d, 1.6 * d.speed * t);
        if ((dy < 0.0 && d.y < -50.0) || (dy > 0.0 && d.y > 650.0) || d.x < -50.0 || d.x > 850.0) {
            d.active = 0;
            continue;
        }
        SteerDevil(i, start);
    }
}

void SteerDevil(int32_t slot, double start) {
    if (slot < 0 || slot >= kDevils) return;
    DevilRecord& d = Devils[slot];
    const Budget budget{true, start};
    Corner body[4];
    BodyCorners(d, d.targetHeading, body);
    const double ahead = d.targetHeading;
    // Every blocking check of the way ahead searches for a way round; a
    // search that finds none lets the scan go on with the next check.
    auto searchAround = [&]() -> Probe {
        for (int step = 15; step <= 119; step += 4) {
            for (int sign = -1; sign <= 1; sign += 2) {
                const double heading = d.heading + sign * step;
                Probe p = TestPath(body, heading, slot, budget);
                if (p == Probe::OutOfTime) return p;
                if (p == Probe::Clear) {
                    d.targetHeading = heading;
                    return p;
                }
            }
        }
        return Probe::Blocked;
    };
    for (int distance : kProbeDistances) {
        Corner c[4];
        MoveCorners(body, distance, ahead, c);
        if (budget.Spent()) return;
        if (OffMiddle(c, distance) && searchAround() != Probe::Blocked) return;
        for (int e = 0; e < HitBoxCount; e++) {
            if (budget.Spent()) return;
            if (SkippedBox(e, slot) || !HitsBox(c, e)) continue;
            if (searchAround() != Probe::Blocked) return;
        }
    }
}

void DrawDevils() {
    const bool veryHigh = GameSettings.contrastMode == kContrastVeryHigh;
    const int32_t blend = GameSettings.blendMode;
    constexpr double kU = 66.0 / 256.0, kV = 80.0 / 256.0;
    for (const DevilRecord& d : Devils) {
        if (!d.active) continue;
        qglPushMatrix();
        qglTranslated(static_cast<int32_t>(d.x), kCanvasHeight - static_cast<int32_t>(d.y), 0.0);
        qglRotated(d.heading + 180.0, 0.0, 0.0, 1.0);
        if (veryHigh && blend != 0) {
            SetDrawColor(1.0, 0.0, 0.0, 1.0);
            DrawUntexturedQuad(-33.0, -40.0, 33.0, 40.0);
        }
        if (!(veryHigh && blend == 2)) {
            if (veryHigh && blend == 0)
                SetDrawColor(1.0, 0.0, 0.0, 1.0);
            else
                SetDrawColor(1.0, 1.0, 1.0, 1.0);
            const double u0 = (d.frame % 3) * kU, v0 = (d.frame / 3) * kV;
            BindTextureSlot(kDevilSheetSlot);
            qglBegin(GL_QUADS);
            qglTexCoord2d(u0, v0);
            qglVertex2i(-33, -40);
            qglTexCoord2d(u0 + kU, v0);
            qglVertex2i(33, -40);
            qglTexCoord2d(u0 + kU, v0 + kV);
            qglVertex2i(33, 40);
            qglTexCoord2d(u0, v0 + kV);
            qglVertex2i(-33, 40);
            qglEnd();
        }
        qglPopMatrix();
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void ClearDevils() {
    for (DevilRecord& d : Devils) d = DevilRecord{};
}
