#include "render/stage/platform_features.h"

#include <cmath>
#include <cstdlib>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/stage/laser_beams.h"
#include "render/stage/platform_sprites.h"
#include "render/stage/platforms.h"
#include "render/stage/spike_figure_cells.h"

namespace {

constexpr double kTexel = 1.0 / 256.0;
constexpr int kBeltSlot = 99;         // "Belfry_Crypt_plt_tga.tga", its first texture
constexpr int kCoffinSlot = 139;      // "kista_tga.tga", its second texture

// What the features read of a platform record, under the names the drawing
// uses for them.
int Frame(const PlatformRecord& p) { return p.spikeState; }
int Contents(const PlatformRecord& p) { return p.stage; }
bool HeroTouched(const PlatformRecord& p) { return p.landed != 0; }
double VanishTimer(const PlatformRecord& p) { return p.breakTimer; }
// The jet's firing timer, which its step keeps in the creature offset.
double LaserTime(const PlatformRecord& p) { return p.monsterOffset; }
// The spike look's side flag is the sub-kind the platform layer and the
// simulation keep in soundClass (1: the pole look on a Crypt platform).
int SideFlag(const PlatformRecord& p) { return p.soundClass; }
// A belt's front is drawn once its release state is 2, kept in direction.
bool BeltReleased(const PlatformRecord& p) { return p.direction == 2; }
// Hell's front flames burn while the revealed object is there: the
// simulation animates them while figureX (work3) is not 0, the gate the
// drawing calls trapTime.
bool FlamesBurning(const PlatformRecord& p) { return p.work3 != 0.0; }

bool Vanishing(const PlatformRecord& p) { return VanishTimer(p) > 0.0 && VanishTimer(p) < 30.0; }
// Spikes and tar stay on a vanishing platform only on the two easy levels.
bool KeepsTraps(const PlatformRecord& p) { return VanishTimer(p) == 0.0 || DifficultyIndex <= 1; }

// A textured quad in OpenGL units: left, right, top and bottom edges, with
// the texel rectangle's top-left (u0, v0) at the top-left corner.
void FeatureQuad(int slot, double left, double right, double top, double bottom, double u0, double v0, double u1,
                 double v1) {
    qglPushMatrix();
    BindTextureSlot(slot);
    qglBegin(GL_QUADS);
    qglTexCoord2d(u0 * kTexel, v0 * kTexel);
    qglVertex2d(left, top);
    qglTexCoord2d(u0 * kTexel, v1 * kTexel);
    qglVertex2d(left, bottom);
    qglTexCoord2d(u1 * kTexel, v1 * kTexel);
    qglVertex2d(right, bottom);
    qglTexCoord2d(u1 * kTexel, v0 * kTexel);
    qglVertex2d(right, top);
    qglEnd();
    qglPopMatrix();
}

void DrawSpikes(const PlatformRecord& p, int x0, double top) {
    if (!HeroTouched(p) || !(p.flags & PlatformSpikes) || !KeepsTraps(p)) return;
    if (VeryHighContrast() && GameSettings.blendMode == 2) return;
    const double alpha = Vanishing(p) ? VanishTimer(p) / 30.0 : 1.0;
    if (VeryHighContrast() && GameSettings.blendMode == 0)
        SetDrawColor(1.0, 0.3, 0.3, alpha);
    else if (alpha < 1.0)
        SetDrawColor(1.0, 1.0, 1.0, alpha);
    const int middle = x0 + p.width / 2;
    if (Contents(p) == 0 || (Contents(p) == 1 && SideFlag(p) == 1)) {
        const int f = Frame(p);
        if (f >= 0 && f < kPoleSpikeFrames) {
            // The features layer shows the back row's cells.
            const SheetCell s = PoleSpikeCell(f, true);
            FeatureQuad(s.slot, middle - 42, middle + 38, top + 34, top - 6, s.u, s.v, s.u + s.w, s.v + s.h);
        }
    } else {
        const SheetCell s = BoneSpikeCell(true);
        FeatureQuad(s.slot, middle - 32, middle + 32, top + 30, top - 14, s.u, s.v, s.u + s.w, s.v + s.h);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawBeltFront(const PlatformRecord& p, int x0, double top) {
    if (p.kind < 23 || p.kind > 27 || !BeltReleased(p) || VeryHighContrast()) return;
    const int f = Frame(p);
    int u = 1, v = 0, sheetWidth = 0;
    switch (p.kind) {
        case 23: u = 211; v = 1 + 23 * f; sheetWidth = 44; break;
        case 24: u = 171; v = 93 + 23 * f; sheetWidth = 84; break;
        case 25:
            u = f < 2 ? 1 : 131;
            v = f < 2 ? 185 + 23 * f : 139 + 23 * f;
            sheetWidth = 124;
            break;
        case 26: v = 93 + 23 * f; sheetWidth = 164; break;
        default: v = 1 + 23 * f; sheetWidth = 204; break;
    }
    const int w = p.width != 0 ? p.width : sheetWidth;
    // The drawn height (baseLevel) overrides the front's 22 rows.
    const int h = p.baseLevel != 0.0 && p.baseLevel < 200.0 ? static_cast<int>(p.baseLevel) : 22;
    if (Vanishing(p)) SetDrawColor(1.0, 1.0, 1.0, VanishTimer(p) / 30.0);
    FeatureQuad(kBeltSlot, x0, x0 + w, top + 6, top + 6 - h, u, v, u + w, v + h);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawTar(const PlatformRecord& p, int x0, double top) {
    if (!HeroTouched(p) || !(p.flags & PlatformTar) || !KeepsTraps(p) || VeryHighContrast()) return;
    PlatformSprite t;
    if (!TarSpriteFor(p.kind, &t)) return;
    if (Vanishing(p)) SetDrawColor(1.0, 1.0, 1.0, VanishTimer(p) / 30.0);
    const double v = t.v + kFrontTarRows;
    FeatureQuad(t.slot, x0, x0 + t.w, top + t.lift, top + t.lift - t.h, t.u, v, t.u + t.w, v + t.h);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// One band of a beam in screen coordinates (y from the top).
void BeamBand(double x0, double y0, double x1, double y1) {
    DrawUntexturedQuad(x0, kCanvasHeight - y1, x1, kCanvasHeight - y0);
}

void DrawAxisLaser(const PlatformRecord& p, double cameraDepth) {
    if (!(p.flags & PlatformLaser) || LaserTime(p) == 0.0) return;
    const int c = static_cast<int>(p.x + p.width / 2 - 32);
    const double sy = p.depth - cameraDepth;
    BeamSpark spark{};
    spark.active = 0;
    const int direction = p.direction;
    double startX = c + 31, startY = sy + 53;
    if (direction == 1) startY = sy - 38;
    if (direction == 2) startX = c + 47, startY = sy - 27;
    if (direction == 3) startX = c + 17, startY = sy - 27;
    const int length = TraceLaserAxis(direction, startX, startY, spark);

    // Core, line and glow: the extent across the beam of each band.
    const bool vertical = direction == 0 || direction == 1;
    double core0, core1, line0, line1, glow0, glow1;
    if (vertical) {
        core0 = c + 30, core1 = c + 33, line0 = c + 31, line1 = c + 32, glow0 = c + 28, glow1 = c + 34;
    } else {
        core0 = sy - 26, core1 = sy - 23, line0 = sy - 25, line1 = sy - 24, glow0 = sy - 28, glow1 = sy - 21;
    }
    double along0 = 0, along1 = 0;
    switch (direction) {
        case 0: along0 = sy + 53, along1 = sy + 53 + length; break;
        case 1: along0 = sy - 38 - length, along1 = sy - 38; break;
        case 2: along0 = c + 47, along1 = c + 47 + length; break;
        default: along0 = c + 17 - length, along1 = c + 17; break;
    }
    auto band = [&](double a0, double a1) {
        if (vertical)
            BeamBand(a0, along0, a1, along1);
        else
            BeamBand(along0, a0, along1, a1);
    };

    const int contrast = GameSettings.contrastMode;
    double g = 0, b = 0;
    if (contrast < kContrastVeryHigh) {
        g = (Rand15() % 40) / 100.0;
        b = (Rand15() % 40 + 60) / 100.0;
    }
    qglPushMatrix();
    if (contrast == kContrastRegular)
        SetDrawColor(0.0, g, b, (Rand15() % 50 + 50) / 100.0);
    else
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    band(core0, core1);
    if (contrast == kContrastRegular)
        SetDrawColor(std::fabs(LaserTime(p) - 10.0) / 10.0, std::fabs(LaserTime(p) - 15.0) / 15.0, b, 0.8);
    band(line0, line1);
    if (contrast < kContrastVeryHigh) SetDrawColor(1.0, g, b, 0.2);
    band(glow0, glow1);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    qglPopMatrix();

    if (spark.active && (contrast < kContrastVeryHigh || GameSettings.blendMode == 0)) {
        spark.kind = Rand15() % 2;  // the spark flickers between its two looks
        DrawBonusSprite(spark, 0, spark.y);
    }
}

// A piece of a loaded platform's extension block, drawn as a bonus sprite
// while it is present.
void DrawBonusPiece(const ExtensionPiece* piece, int style, double y) {
    if (!piece || !piece->active) return;
    BeamSpark sprite{};
    sprite.x = piece->x;
    sprite.rotation = piece->sway;
    sprite.frame = static_cast<int8_t>(piece->shade);
    sprite.mirror = piece->mirror;
    sprite.kind = piece->level;
    sprite.active = 1;
    DrawBonusSprite(sprite, style, y);
}

}  // namespace

void DrawPlatformCoffin(const PlatformRecord& p, double cameraDepth) {
    const int x0 = static_cast<int>(p.x);
    const double top = std::floor(kCanvasHeight - (p.depth - cameraDepth));
    if (GameOverFlag && (p.flags & PlatformCoffin) && !VeryHighContrast()) {
        double u0 = 120, u1 = 240;
        if (p.variant != 0 && p.kind == 89) std::swap(u0, u1);
        FeatureQuad(kCoffinSlot, x0, x0 + 120, top + 40, top - 40, u0, 80, u1, 160);
        return;
    }
    if (!(p.flags & PlatformObject) || !FlamesBurning(p) || FrozenState || Contents(p) != 6) return;
    if (VeryHighContrast() && GameSettings.blendMode == 2) return;
    if (!p.extension) return;
    const int span = ExtensionPieceSpan(p.kind);
    const double y = p.depth - cameraDepth;
    // The first list is the block's family 0, the second its family 2: the
    // families the simulation animates for these flames.
    for (int i = 0; i < span / 10; i++) DrawBonusPiece(ExtensionFamilyPiece(p.extension, 0, i), 1, y);
    for (int i = 0; i < span / 20 - 1; i++) DrawBonusPiece(ExtensionFamilyPiece(p.extension, 2, i), 2, y);
}

void DrawPlatformFeatures() {
    const double camera = StageScroll.viewDepth;
    for (int i = 0; i < PlatformCount && i < kPlatformTableSize; i++) {
        PlatformRecord& p = PlatformTable[i];
        if (!(p.depth > camera - 100.0 && p.depth < camera + 900.0)) continue;
        if (StageIndex != 0) DrawPlatformContents(p);
        const int x0 = static_cast<int>(p.x);
        const double top = std::floor(kCanvasHeight - (p.depth - camera));
        DrawSpikes(p, x0, top);
        DrawBeltFront(p, x0, top);
        switch (Contents(p)) {
            case 2: DrawTar(p, x0, top); break;
            case 3: DrawPlatformCoffin(p, camera); break;
            case 4: DrawAxisLaser(p, camera); break;
            case 6:
                if (!FrozenState) DrawPlatformCoffin(p, camera);
                break;
            default: break;
        }
    }
}
