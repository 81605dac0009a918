/*
 * Breaks bits off a crumbling platform, then drops, spins, fades and draws them, all through the
 * shared Crumbs pool. SpawnCrumbs fills free records in index order and places each one with
 * PlaceCrumb, either near the hero or across the platform. UpdateCrumbs ages every active crumb
 * and frees it once its alpha goes below zero. DrawCrumbs draws the active ones as rotated quads
 * from four cells of one sheet.
 */
#include "render/effects/crumbs.h"

#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_frame.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"

Crumb Crumbs[kCrumbCount];

namespace {

// The third page of the Belfry and Crypt platform sheet holds the crumbs.
constexpr int kCrumbSheetSlot = 101;

struct CrumbPicture {
    int w, h, u, v;
};
// Width, height and top-left texel of each picture; kind 2 spans u 105..116 and v 80..87 of the
// 256-texel sheet.
constexpr CrumbPicture kCrumbPictures[4] = {{6, 5, 107, 63}, {7, 6, 107, 71}, {11, 7, 105, 80}, {7, 7, 107, 89}};

// Where a crumb breaks off: near the hero's feet, a little wider, or
// anywhere on the platform, with the smaller pictures more likely farther out.
void PlaceCrumb(Crumb& c, int32_t count, const PlatformRecord& p) {
    const int32_t left = static_cast<int32_t>(p.x) + 6, right = static_cast<int32_t>(p.x) + 116;
    const int32_t heroX = static_cast<int32_t>(HeroState.x);
    // A lone crumb falls 20 px to the right of the hero, clamped into the span p.x+6..p.x+116.
    if (count == 1) {
        c.x = std::clamp(static_cast<int32_t>(HeroState.x + 20.0), left, right);
        c.kind = Rand15() & 3;
        return;
    }
    // A roll that lands outside that span is rolled again; r 0..2 gives heroX-10..heroX+39 and r
    // 3..4 gives heroX-50..heroX+79.
    do {
        const int r = Rand15() % 6;
        if (r <= 2) {
            c.x = heroX + Rand15() % 50 - 10;
            c.kind = Rand15() & 3;
        } else if (r <= 4) {
            c.x = heroX + Rand15() % 130 - 50;
            c.kind = (Rand15() & 1) == 0 ? Rand15() & 3 : Rand15() & 1;
        } else {
            c.x = static_cast<int32_t>(p.x) + Rand15() % 111 + 6;
            c.kind = (Rand15() & 3) == 0 ? Rand15() & 3 : Rand15() & 1;
        }
    } while (c.x < p.x + 6 || c.x > p.x + 116);
}

}  // namespace

void SpawnCrumbs(int32_t count, const PlatformRecord& p) {
    // A soft landing (slower than one pixel a step) breaks nothing off;
    // counting down from zero would otherwise fill every free record.
    if (count == 0) count = static_cast<int32_t>(std::fabs(HeroState.fallSpeed));
    // When fewer records are free than count asks for, the remainder is dropped.
    for (Crumb& c : Crumbs) {
        if (count <= 0) return;
        if (c.active) continue;
        PlaceCrumb(c, count, p);
        c.active = 1;
        c.y = p.depth + 20.0;
        c.alpha = 1.0;
        c.fallSpeed = (Rand15() % 300) / 100.0 + 1.0;
        c.angle = Rand15() % 360;
        const int sign = (Rand15() & 1) ? 1 : -1;
        // Integer division leaves a magnitude of 0, 1 or 2.
        c.spin = sign * ((Rand15() % 20 + 1) / 10);
        count--;
    }
}

void UpdateCrumbs(double dt) {
    const double t = RealTime(dt);
    for (Crumb& c : Crumbs) {
        if (!c.active) continue;
        c.y += c.fallSpeed * t;
        // Since alpha loses 0.01 per unit, a crumb lasts just over 100 units of t.
        c.fallSpeed += 0.1 * t;
        c.angle += c.spin * t;
        c.alpha -= 0.01 * t;
        if (c.alpha < 0.0) c.active = 0;
    }
}

void DrawCrumbs() {
    if (GameSettings.contrastMode == 2) return;
    for (const Crumb& c : Crumbs) {
        if (!c.active) continue;
        const CrumbPicture& pic = kCrumbPictures[c.kind & 3];
        qglPushMatrix();
        // Canvas y runs upwards, so the depth below the view is flipped against kCanvasHeight.
        qglTranslated(c.x, kCanvasHeight - std::trunc(c.y - StageScroll.viewDepth), 0.0);
        qglRotated(c.angle, 0.0, 0.0, 1.0);
        SetDrawColor(1.0, 1.0, 1.0, c.alpha);
        BindTextureSlot(kCrumbSheetSlot);
        // Centres the picture on the crumb: a width of 7 gives -3..4.
        const int x0 = -(pic.w / 2), x1 = pic.w - pic.w / 2;
        const int y0 = -(pic.h / 2), y1 = pic.h - pic.h / 2;
        const double u0 = pic.u / 256.0, u1 = (pic.u + pic.w) / 256.0;
        const double v0 = pic.v / 256.0, v1 = (pic.v + pic.h) / 256.0;
        qglBegin(GL_QUADS);
        qglTexCoord2d(u0, v0);
        qglVertex2i(x0, y1);
        qglTexCoord2d(u0, v1);
        qglVertex2i(x0, y0);
        qglTexCoord2d(u1, v1);
        qglVertex2i(x1, y0);
        qglTexCoord2d(u1, v0);
        qglVertex2i(x1, y1);
        qglEnd();
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        qglPopMatrix();
    }
}

void ClearCrumbs() {
    for (Crumb& c : Crumbs) c = Crumb{};
}
