/*
 * Draws one platform per DrawPlatform call. The platform's depth becomes a screen Y that grows
 * upward from the camera. Mall door kinds go to their own pieces, and other kinds take their body
 * from PlatformSpriteFor, which is possibly turned and then covered by glow, tar, figure, spikes,
 * bonus pieces and the laser emitter. At very high contrast the blend mode chooses coloured
 * blocks, sprites or both: mode 0 shows sprites only, mode 1 both, mode 2 blocks only.
 * DrawSheetRect is the textured quad shared by every layer.
 */
#include "render/stage/platforms.h"

#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/game_step.h"
#include "game/run/screen_fades.h"
#include "game/world/platform_extensions.h"
#include "game/world/platform_record.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/stage/creature_cells.h"
#include "render/stage/laser_beams.h"
#include "render/stage/platform_sprites.h"
#include "render/stage/spike_figure_cells.h"

// Field names used by the drawing, as the record holds them:
// vanishing countdown = breakTimer, drawn height = baseLevel, the attached
// figure's x = work3, the animation frame = spikeState, what a platform
// carries = stage, its creature variant / belt direction / door state =
// variant, facing, laser direction and coffin lid = direction, the spike
// look's sub-kind = soundClass, touched by the hero = landed, the Game's
// run phase = work1 and its tilt = moveSpeed. The Chaos demon form is
// ChaosSurpriseHero, and the sway of the platform under the hero HeroLean.

namespace {

struct Colour {
    double r, g, b, a;
};
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kGreen{0.3, 1, 0.3, 1};
constexpr Colour kRed{1, 0.3, 0.3, 1};
constexpr Colour kYellow{1, 1, 0.3, 1};
constexpr Colour kMagenta{1, 0.3, 1, 1};
constexpr Colour kOrange{1, 0.75, 0, 1};
constexpr Colour kBlue{0.5, 0.5, 1, 1};
constexpr Colour kDeepBlue{0.4, 0.4, 1, 1};
constexpr Colour kIce{0.5, 0.6, 1, 1};
// Alpha 0 makes a blinking block vanish on its off phase.
constexpr Colour kClear{1, 0.3, 0.3, 0};

void Use(const Colour& c) { SetDrawColor(c.r, c.g, c.b, c.a); }

int Blend() { return GameSettings.blendMode; }
bool BlocksShown() { return VeryHighContrast() && Blend() != 0; }
bool SpritesShown() { return !(VeryHighContrast() && Blend() == 2); }
bool InBonus(int kind) { return InBonusStage(kind); }

// White, or the live stage's tint behind a front-end screen.
void ResetColour() {
    // SetStageTint takes no alpha, so a caller's alpha is dropped while a front-end screen is up.
    if (FrontEndScreen != 0) SetStageTint(3);
    else SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// The alpha of a platform fading out as it vanishes.
double FadeAlpha(double vanish, double alpha) { return vanish > 0.0 && vanish < 30.0 ? vanish / 30.0 : alpha; }

// White at the fading alpha of a vanishing platform; behind a front-end
// screen a platform that is not fading takes the live stage's tint.
void FadingWhite(double vanish) {
    // A platform with 15 left on its vanish countdown is drawn at alpha 0.5. A countdown of 0, or
    // 30 and up, keeps full white or the tint.
    const double alpha = FadeAlpha(vanish, 1.0);
    if (alpha < 1.0) SetDrawColor(1.0, 1.0, 1.0, alpha);
    else ResetColour();
}

// The Mall's door pieces.
void DrawMallDoor(const PlatformRecord& p, double X, double Y) {
    // For frames 0 and 1 the second piece has width 0, and the loop skips it.
    const MallDoorPiece pieces[2] = {MallDoorFirstPiece(p.kind, p.spikeState), MallDoorSecondPiece(p.kind, p.spikeState)};
    // Variants 2 and 3 mark a locked door, which is signalled deep blue at very high contrast and
    // pink otherwise.
    const bool locked = p.variant == 2 || p.variant == 3;
    const Colour signal = locked ? kDeepBlue : kYellow;
    for (const MallDoorPiece& piece : pieces) {
        if (piece.width <= 0) continue;
        const double left = X + piece.x;
        // The block stands a few rows taller than the 20-row door sprite, spanning Y-19..Y+9
        // against the sprite's Y-13..Y+7.
        if (BlocksShown()) {
            Use(signal);
            DrawUntexturedQuad(left, Y - 19, left + piece.width, Y + 9);
        }
        if (!SpritesShown()) continue;
        if (VeryHighContrast() && Blend() == 0) Use(signal);
        else if (!VeryHighContrast() && locked) SetDrawColor(1.0, 0.6, 0.6, 1.0);
        else ResetColour();
        DrawSheetRect(kMallDoorSlot, 256, piece.u, piece.v, piece.u + piece.width, piece.v + 20, left, Y - 13,
                  left + piece.width, Y + 7, false);
    }
    ResetColour();
}

// The colour of the block that stands for a platform at very high contrast.
Colour BlockColour(const PlatformRecord& p) {
    const int k = p.kind;
    Colour c = kGreen;
    if (k == 125 || k == 93) c = kGreen;
    else if (k == 95) c = kYellow;
    else if (k == 94) c = kBlue;
    else if (k == 96) c = kRed;
    else if (p.flags & PlatformLauncher) c = kMagenta;
    else if (p.flags & PlatformCoffin) c = kRed;
    else if (p.flags & PlatformBelt) c = p.variant == 0 ? kYellow : kDeepBlue;
    else if (p.flags & PlatformTar) c = kOrange;
    else if (k >= 100 && k <= 103 && ChaosMode) c = kWhite;
    else if (InBonus(BONUS_VOID) && SelectedStageRun) c = kBlue;
    else if (StageIndex == 6 && FrozenState) c = kIce;
    // A revealed Hell object (stage 6, figure x set, not frozen) always shows red.
    if ((p.flags & PlatformObject) && p.work3 != 0.0 && p.stage == 6 && FrozenState == 0) c = kRed;
    return c;
}

// Flips every 4 units of the countdown. A countdown of 5 gives floor(1.25) = 1, which is odd and
// blinks red, and 9 gives 2, which does not.
bool BlinksRed(double vanish) { return static_cast<int64_t>(std::floor(vanish * 0.25)) % 2 != 0; }

// Coffin 125 never gets a block. Under blend 1, m adds a 2-pixel margin on every side. With height
// 22, lift 6 and blend 1, size becomes 30 and top is Y+8, so the quad runs from Y-26 to Y+8 and
// from X-2 to X+width+2.
void DrawBlock(const PlatformRecord& p, const PlatformSprite& s, double X, double Y) {
    if (p.kind == 125) return;
    Colour c = BlockColour(p);
    if (p.breakTimer != 0.0) c = BlinksRed(p.breakTimer) ? kRed : kClear;
    const int m = Blend() == 1 ? 2 : 0;
    double size = s.h >= 30 ? s.h : 30, lift = s.lift, shift = 0;
    if (Blend() == 2) {
        size = 30;
        lift = 5;
    }
    if (p.flags & PlatformCoffin) {
        if (Blend() == 1 && p.direction != 0) size = 80;
        else if (Blend() == 1) size = 47, shift = 33;
        else if (Blend() == 2 && p.direction >= 3) size = 60, shift = -30;
    }
    Use(c);
    const double top = Y + lift - shift + m;
    DrawUntexturedQuad(X - m, top - 2 * m - size, X + p.width + m, top);
}

// Core belts 66..70 mirror on variant 0. Every other kind mirrors only with a nonzero variant, and
// then only as a stage-2 skeleton, in Heaven, or as a coffin.
bool MirroredBody(const PlatformRecord& p) {
    const int k = p.kind;
    if (k >= 66 && k <= 70) return p.variant == 0;
    if (p.variant == 0) return false;
    const bool skeleton = (k == 29 || k == 31 || k == 73 || k == 75 || k == 76 || k == 77 || k == 78) && p.stage == 2;
    return skeleton || InBonus(BONUS_HEAVEN) || k == 89;
}

bool Swaying(const PlatformRecord& p) {
    return InBonus(BONUS_HEAVEN) || (p.kind >= 100 && p.kind <= 103 && ChaosMode && ChaosSurpriseHero);
}

// The colour of the body sprite.
void SpriteColour(const PlatformRecord& p, double alpha) {
    const double vanish = p.breakTimer;
    const double a = FadeAlpha(vanish, alpha);
    if (VeryHighContrast()) {
        if (Blend() == 0) {
            Colour c = BlockColour(p);
            if (vanish != 0.0 && !BlinksRed(vanish)) c = kRed;
            SetDrawColor(c.r, c.g, c.b, a);
            return;
        }
        if (vanish != 0.0 && BlinksRed(vanish)) {
            SetDrawColor(1.0, 1.0, 1.0, 0.0);
            return;
        }
        if (p.kind >= 100 && p.kind <= 103 && ChaosMode) {
            SetDrawColor(0.1, 0.1, 0.6, a);
            return;
        }
    }
    // At high contrast kinds 94 and 95 flash their block colours while BlinkPhase is set.
    if (GameSettings.contrastMode == kContrastHigh && BlinkPhase && (p.kind == 95 || p.kind == 94)) {
        const Colour c = p.kind == 95 ? kYellow : kBlue;
        SetDrawColor(c.r, c.g, c.b, a);
        return;
    }
    if (InBonus(BONUS_VOID) && !VeryHighContrast()) {
        const double b = std::min(SceneBrightness, 1.0);
        // The blue channel never drops below 0.1171875, so at zero brightness the Void's platforms
        // keep a faint blue.
        SetDrawColor(b, b, std::clamp(b, 0.1171875, 1.0), a);
        return;
    }
    if (FrontEndScreen != 0) SetStageTint(3);
    else SetDrawColor(1.0, 1.0, 1.0, a);
}

// Kinds 32 and 125 have no body. The texel width read is p.width rather than s.w, one texel per
// pixel. The quad spans Y+lift-h to Y+lift, so the lift rows stand above the walking surface.
void DrawBody(const PlatformRecord& p, const PlatformSprite& s, double X, double Y) {
    if (p.kind == 32 || p.kind == 125) return;
    // A swaying cloud fades to EndShade while the hero stands on it.
    const double alpha = Swaying(p) && p.landed ? EndShade : 1.0;
    SpriteColour(p, alpha);
    DrawSheetRect(s.slot, 256, s.u, s.v, s.u + p.width, s.v + s.h, X, Y + s.lift - s.h, X + p.width, Y + s.lift,
              MirroredBody(p));
}

void DrawMantleGlow(const PlatformRecord& p, double X, double Y) {
    const MantleGlow* g = MantleGlowFor(p.kind);
    if (!g || VeryHighContrast()) return;
    // A scene component of 256 gives 0.8. The glow draws at 0.6 of the platform's fade alpha.
    const double k = 0.8 / 256.0;
    SetDrawColor(SceneColor.current[0] * k, SceneColor.current[1] * k, SceneColor.current[2] * k,
                 FadeAlpha(p.breakTimer, 1.0) * 0.6);
    // Drawn at twice its size and hanging below the surface. Kind 54's glow covers X+10..X+42 and
    // Y-24..Y-4.
    DrawSheetRect(kMantleSheet1Slot, 256, g->u, g->v, g->u + g->w, g->v + g->h, X + g->dx, Y - g->dy - 2 * g->h,
              X + g->dx + 2 * g->w, Y - g->dy, false);
}

// On difficulty 2 and up, tar and spikes disappear as soon as the countdown starts, not only over
// its last 30 units.
bool HiddenWhileVanishing(const PlatformRecord& p) { return p.breakTimer != 0.0 && DifficultyIndex >= 2; }

void DrawTar(const PlatformRecord& p, const PlatformSprite& body, double X, double Y) {
    if (!(p.flags & PlatformTar) || VeryHighContrast() || HiddenWhileVanishing(p)) return;
    PlatformSprite tar;
    if (!TarSpriteFor(p.kind, &tar)) {
        // Kinds 35 and 39 have no tar cell of their own and reuse their body cell at the
        // platform's width.
        if (p.kind != 35 && p.kind != 39) return;
        tar = body;
        tar.w = p.width;
    }
    FadingWhite(p.breakTimer);
    DrawSheetRect(tar.slot, 256, tar.u, tar.v, tar.u + tar.w, tar.v + tar.h, X, Y + tar.lift - tar.h, X + tar.w,
              Y + tar.lift, false);
}

void DrawFigure(const PlatformRecord& p, double Y) {
    // work3 holds the figure's x, and 0 means no figure. Stage 6 objects are drawn as bonus pieces
    // instead.
    if (p.work3 == 0.0 || p.flags == PlatformFloor || p.stage == 6) return;
    const FigureAnchor a = FigureAnchorFor(p.kind);
    const double fx = std::trunc(p.work3);
    // A positive lift lowers the figure. Set 1 with lift 3 puts its bottom at Y-13.
    const double base = Y - a.lift;
    const int f = p.spikeState;
    const SheetCell cell = FigureCell(a.set, f);
    const double texels = FigureSheetTexels(a.set), u = cell.u, v = cell.v, w = cell.w, h = cell.h;
    double left = fx - 10, bottom = base - 5;
    if (a.set == 0) left = fx - 11, bottom = base;
    else if (a.set == 1) left = fx - 15, bottom = base - 10;
    if (BlocksShown()) {
        Use(kRed);
        DrawUntexturedQuad(left, bottom, left + w, bottom + h);
    }
    if (SpritesShown()) {
        if (VeryHighContrast() && Blend() == 0) Use(kRed);
        else ResetColour();
        DrawSheetRect(cell.slot, texels, u, v, u + w, v + h, left, bottom, left + w, bottom + h, false);
    }
    ResetColour();
}

void DrawSpikes(const PlatformRecord& p, double X, double Y) {
    if (!(p.flags & PlatformSpikes) || HiddenWhileVanishing(p)) return;
    // The pole look is used on stage 0, or on stage 1 when soundClass is 1. Frames 4 and up of the
    // pole have no cell and draw nothing.
    const bool pole = p.stage == 0 || (p.stage == 1 && p.soundClass == 1);
    if (pole && p.spikeState >= 4) return;
    const double c = X + p.width / 2;
    if (BlocksShown()) {
        Use(kRed);
        if (pole) DrawUntexturedQuad(c - 35, Y - 6, c + 31, Y + 32);
        else DrawUntexturedQuad(c - 25, Y - 7, c + 25, Y + 30);
        ResetColour();
    }
    if (SpritesShown()) {
        const double alpha = FadeAlpha(p.breakTimer, 1.0);
        // An untouched platform draws both spike rows here. Once it is landed on, only the first
        // row is drawn, and DrawPlatformFeatures draws the back row in front of the hero.
        const int passes = p.landed ? 1 : 2;
        for (int pass = 0; pass < passes; pass++) {
            if (VeryHighContrast() && Blend() == 0) SetDrawColor(kRed.r, kRed.g, kRed.b, alpha);
            else FadingWhite(p.breakTimer);
            if (pole) {
                const SheetCell s = PoleSpikeCell(p.spikeState, pass == 1);
                DrawSheetRect(s.slot, 256, s.u, s.v, s.u + s.w, s.v + s.h, c - 42, Y - 6, c + 38, Y + 34, false);
            } else {
                const SheetCell s = BoneSpikeCell(pass == 1);
                DrawSheetRect(s.slot, 256, s.u, s.v, s.u + s.w, s.v + s.h, c - 32, Y - 14, c + 32, Y + 30, false);
            }
        }
    }
    ResetColour();
}

// Hell's revealed objects carry flickering bonus pieces (the block's
// second family), one per five pixels of the platform.
void DrawBonusPieces(const PlatformRecord& p, double cameraDepth) {
    if (!(p.flags & PlatformObject) || p.work3 == 0.0 || p.stage != 6 || FrozenState || !SpritesShown() || !p.extension)
        return;
    // One piece per five pixels of width, so a 120-wide platform reads 24 pieces. Their y is depth
    // above the camera, not screen Y.
    for (int i = 0; i < p.width / 5; i++) {
        const ExtensionPiece* piece = ExtensionFamilyPiece(p.extension, 1, i);
        if (!piece || !piece->active) continue;
        BeamSpark sprite{};
        sprite.x = piece->x;
        sprite.rotation = piece->sway;
        sprite.frame = static_cast<int8_t>(piece->shade);
        sprite.mirror = piece->mirror;
        sprite.kind = piece->level;
        DrawBonusSprite(sprite, 1, p.depth - cameraDepth);
    }
}

void DrawLaserEmitter(const PlatformRecord& p) {
    // Only directions 0..3 have an emitter. The position uses StageScroll.viewDepth instead of the
    // camera depth DrawPlatform was given.
    if (!(p.flags & PlatformLaser) || p.direction < 0 || p.direction > 3) return;
    const double left = std::trunc(p.x) + p.width / 2 - 32;
    const double Y = std::floor(kCanvasHeight - (p.depth - StageScroll.viewDepth));
    const SheetCell cell = EmitterCell(p.direction, p.spikeState);
    const double u = cell.u;
    // The 64-pixel cell is centred on the surface, spanning Y-32..Y+32 and reading a 128-texel
    // sheet.
    const double bottom = Y - kEmitterHeight / 2;
    if (BlocksShown()) {
        Use(kYellow);
        DrawUntexturedQuad(left, bottom, left + 64, bottom + kEmitterHeight);
    }
    if (SpritesShown()) {
        ResetColour();
        DrawSheetRect(cell.slot, 128, u, cell.v, u + cell.w, cell.v + cell.h, left, bottom, left + 64,
                  bottom + kEmitterHeight, false);
    }
    ResetColour();
}

}  // namespace

// y0 is the bottom edge and y1 the top, with screen y pointing up, so the texel row v0 lands on
// y1. Mirroring swaps the horizontal texel edges only. Texel coordinates are divided by texels,
// the sheet's width.
void DrawSheetRect(int slot, double texels, double u0, double v0, double u1, double v1, double x0, double y0,
                   double x1, double y1, bool mirror) {
    BindTextureSlot(slot);
    const double s0 = (mirror ? u1 : u0) / texels, s1 = (mirror ? u0 : u1) / texels;
    const double t0 = v0 / texels, t1 = v1 / texels;
    qglBegin(GL_QUADS);
    qglTexCoord2d(s0, t0);
    qglVertex2d(x0, y1);
    qglTexCoord2d(s0, t1);
    qglVertex2d(x0, y0);
    qglTexCoord2d(s1, t1);
    qglVertex2d(x1, y0);
    qglTexCoord2d(s1, t0);
    qglVertex2d(x1, y1);
    qglEnd();
}

void DrawPlatform(PlatformRecord& p, double cameraDepth) {
    // The tint is set before any layer, so every layer drawn in white takes it behind a front-end
    // screen.
    if (FrontEndScreen != 0) SetStageTint(3);
    const double X = std::trunc(p.x);
    const double Y = std::floor(kCanvasHeight - (p.depth - cameraDepth));

    // Doors return here, so they get no overlays and, on stage 0, no contents.
    if (InBonus(BONUS_MALL) && p.kind >= 104 && p.kind <= 114) {
        DrawMallDoor(p, X, Y);
        return;
    }

    PlatformSprite s = PlatformSpriteFor(p, FrozenState != 0);
    // A drawn height in (0, 200) replaces the sheet height, but lift stays, so the body grows or
    // shrinks downward.
    if (p.baseLevel != 0.0 && p.baseLevel < 200.0) s.h = p.baseLevel;

    // The Game's players lean as they run; Heaven's clouds (and Chaos
    // blocks in the demon form) sway with the hero standing on them.
    double turn = 0.0;
    // Angles are in degrees. A swaying cloud turns at most 12 * 0.7 = 8.4 degrees either way.
    if (InBonus(BONUS_GAME)) turn = 10.0 * std::sin(p.work1) - 10.0 * p.moveSpeed;
    else if (Swaying(p) && p.landed) turn = std::clamp(HeroLean, -12.0, 12.0) * 0.7;
    const bool turned = turn != 0.0;
    if (turned) {
        // The pivot is the body's centre, halfway between its bottom Y+lift-h and its top Y+lift.
        const double cx = X + p.width / 2.0, cy = Y + s.lift - s.h / 2.0;
        qglPushMatrix();
        qglTranslated(cx, cy, 0.0);
        qglRotated(turn, 0.0, 0.0, 1.0);
        qglTranslated(-cx, -cy, 0.0);
    }
    if (BlocksShown()) DrawBlock(p, s, X, Y);
    if (SpritesShown()) DrawBody(p, s, X, Y);
    // Only the block and body turn, and every overlay after this is drawn upright.
    if (turned) qglPopMatrix();

    if (p.kind >= 54 && p.kind <= 65) DrawMantleGlow(p, X, Y);
    DrawTar(p, s, X, Y);
    DrawFigure(p, Y);
    DrawSpikes(p, X, Y);
    DrawBonusPieces(p, cameraDepth);
    DrawLaserEmitter(p);
    ResetColour();
    // On stage 0 a platform's contents are drawn here over it. On other stages
    // DrawPlatformFeatures draws them.
    if (StageIndex == 0) DrawPlatformContents(p);
}
