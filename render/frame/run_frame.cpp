/*
 * Draws one frame of a run from back to front. ClearStageBackground clears in a colour chosen by
 * stage and contrast and adds gradient bands in stages 3 to 5. DrawGameFrame then lays weather,
 * backdrop, platforms, hero, walls, the ending, items, creatures and effects, the screen fade,
 * banners, HUD and demo aids, and closes with the shared tail that presents. A cinematic outside
 * the regular-contrast mall cuts the frame short after the weather. DrawPlatformPass orders each
 * bonus stage its own way and reports whether it already drew the items.
 */
#include "render/frame/run_frame.h"

#include <cmath>

#include "framework/settings.h"
#include "framework/textures.h"
#include "frontend/intro_cinematic.h"
#include "frontend/lamp_board.h"
#include "frontend/tutorial/tutorial_drawing.h"
#include "game/game_state.h"
#include "game/hazards/roaming_creatures.h"
#include "game/items/holiday_theme.h"
#include "game/run/game_step.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/scenes.h"
#include "game/hero/camera.h"
#include "platform/qgl.h"
#include "game/bonus/balloons.h"
#include "render/actors/balloons_cherubs.h"
#include "render/actors/field_players.h"
#include "render/actors/hero.h"
#include "render/actors/roaming_creatures.h"
#include "render/colour.h"
#include "render/effects/crumbs.h"
#include "render/effects/devils.h"
#include "render/effects/fireworks.h"
#include "render/effects/rain.h"
#include "render/effects/shards_dust.h"
#include "render/frame/demo_overlays.h"
#include "render/frame/frame_end.h"
#include "render/frame/status_icons.h"
#include "render/hud/banners.h"
#include "render/hud/game_hud.h"
#include "render/hud/hud_meter.h"
#include "render/hud/point_popups.h"
#include "render/hud/pointer_buttons.h"
#include "render/primitives.h"
#include "render/stage/backdrop_walls.h"
#include "render/stage/mall.h"
#include "render/stage/mall_end_structure.h"
#include "render/stage/platform_features.h"
#include "render/stage/scene_layers.h"
#include "render/stage/stage_ends.h"
#include "render/stage/view_loops.h"

double LaserDamage;

namespace {

constexpr int kTheatrePicture = 3;  // "highscore_theatre_tga.tga": its place among the front-end pictures
constexpr int kHeroFirstHand = 0;
constexpr int kHeroSecondHand = 1;
constexpr int kEndingActors = 1;

bool HudShown() { return GameSettings.hudOn != 0; }

bool InEndingScene() { return StageIndex == 6 && (StageGoalReached || EndingActive); }

// The stage bottom's screen y in the wall layer.
double StageBottomOnScreen() { return StageBottomDepth - StageScroll.wallDepth; }

// A stage's background is the colour its set is drifting through: sets 3
// to 5 for stages 3 to 5, set 7 for the bonus stage.
const double* StageClearColour(int setIndex) { return SceneColorSets[setIndex].current; }

void DrawFrameTail() {
    DrawScreenOverlays();
    DrawModeIndicators();
    FinishFrame();
}

// In very high contrast a black block marks the stage bottom.
void DrawStageBottomBlock() {
    if (!VeryHighContrast() || StageBottom != 2) return;
    const double d = StageBottomOnScreen();
    if (!(d > -130.0 && d < 610.0)) return;
    const int top = static_cast<int>(std::floor(kCanvasHeight - d));
    SetDrawColor(0.0, 0.0, 0.0, 1.0);
    DrawUntexturedQuad(124, top - 128, 676, top);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// The platforms (and in the bonus stages the items) of the stage; true when
// the items were drawn here.
bool DrawPlatformPass() {
    // Each bonus stage orders its items and platforms differently. Heaven also draws its
    // background objects, cherubs, both balloon hands and the hero here, which is why
    // DrawGameFrame skips the hero in heaven.
    if (InBonusStage(BONUS_MALL)) {
        DrawMallStructureBack();
        DrawMallFloors();
        DrawVisiblePlatforms();
        DrawVisibleItems();
        return true;
    }
    if (InBonusStage(BONUS_GAME)) {
        DrawVisibleItems();
        DrawFieldPlayers();
        DrawVisiblePlatforms();
        return true;
    }
    if (InBonusStage(BONUS_VOID)) {
        DrawVisiblePlatforms();
        DrawVisibleItems();
        return true;
    }
    if (InBonusStage(BONUS_HEAVEN)) {
        DrawBackgroundObjects(BG_FAR_OBJECTS, 1);
        DrawVisibleItems();
        DrawVisiblePlatforms();
        DrawBackgroundObjects(BG_NEAR_OBJECTS, 0);
        DrawCherubs(1);
        DrawBalloons(&BalloonHands[kHeroFirstHand]);
        DrawBalloons(&BalloonHands[kHeroSecondHand]);
        DrawHero();
        DrawBackgroundObjects(BG_MORE_FAR_OBJECTS, 1);
        return true;
    }
    // Ordinary stages leave the items to DrawGameFrame, which draws them later when this returns
    // false.
    DrawCrumbs();
    DrawVisiblePlatforms();
    return false;
}

// The debris comes first on the hero's difficulties in the first stage and
// over its bottom; elsewhere the stage ends do.
void DrawStageEndsAndDebris() {
    // On difficulties 1 and 2, in stage 0 or over its bottom, the debris particles go behind the
    // stage ends; otherwise they go in front.
    const bool tobbin = DifficultyIndex == 1 || DifficultyIndex == 2;
    if (tobbin && (StageIndex == 0 || StageZeroBottomInUse())) {
        DrawDebrisParticles();
        DrawStageEnds();
    } else {
        DrawStageEnds();
        DrawDebrisParticles();
    }
}

void DrawScreenFade() {
    if (ScreenFadeAlpha == 0.0) return;
    if (!FadeToBlack[0] && !FadeToBlack[1])
        SetDrawColor(0.20703125, 0.05859375, 0.05078125, static_cast<float>(ScreenFadeAlpha));
    else
        SetDrawColor(0.0, 0.0, 0.0, ScreenFadeAlpha);
    DrawUntexturedQuad(0, 0, kCanvasWidth, kCanvasHeight);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    // With only the first black fade set and the screen above 0.98 black, the ending overlay
    // (which then shows its closing card) and the bubbles are drawn over the black.
    if (FadeToBlack[0] && !FadeToBlack[1] && ScreenFadeAlpha > 0.98) {
        DrawEndingOverlay();
        DrawDialogueBubbles();
    }
}

void DrawDemoPanel() {
    DrawPanelFrame();
    DrawTiledImage(&AnimationTextureSets[kTheatrePicture]);
    DrawOnlineStatusIcon();
    DrawPanelBackdrop();
}

}  // namespace

// Clear colour, case by case: black at very high contrast; the scene colour in stages 0 and 1 and
// in cinematics; stages 3 to 5 their own colour set at 0.5, 0.7 or 1.0 shade; fixed colours in the
// mall (grey 0.4 at high contrast) and the void; the bonus colour set in heaven. Any other stage
// returns without clearing.
void ClearStageBackground() {
    double r = 0.0, g = 0.0, b = 0.0;
    // The band over a stage bottom of the stage above, in that stage's colour.
    int bandStage = -1;
    double bandY = 0.0;
    if (VeryHighContrast()) {
        // black in every stage
    } else if (StageIndex == 0 || StageIndex == 1 || CinematicActive) {
        r = SceneColor.current[0] / 256.0;
        g = SceneColor.current[1] / 256.0;
        b = SceneColor.current[2] / 256.0;
    } else if (StageIndex == 3 || StageIndex == 4 || StageIndex == 5) {
        static constexpr double kShade[3] = {0.5, 0.7, 1.0};
        const double* c = StageClearColour(StageIndex);
        const double shade = kShade[StageIndex - 3];
        r = c[0] * shade / 256.0;
        g = c[1] * shade / 256.0;
        b = c[2] * shade / 256.0;
        // Stage 4 over stage 3's bottom, or stage 5 over stage 4's, adds a band in the lower
        // stage's colour. Its y is the bottom's screen line flipped against kCanvasHeight, less 64
        // or 85.
        if (StageIndex == 4 && StageBottom != 0 && StageBottomStage == 3) {
            bandStage = 3;
            bandY = kCanvasHeight - StageBottomOnScreen() - 64.0;
        } else if (StageIndex == 5 && StageBottom != 0 && StageBottomStage == 4) {
            bandStage = 4;
            bandY = kCanvasHeight - StageBottomOnScreen() - 85.0;
        }
    } else if (InBonusStage(BONUS_MALL)) {
        if (GameSettings.contrastMode == kContrastHigh) {
            r = g = b = 0.4;
        } else {
            r = 0.56640625;
            g = 0.80078125;
            b = 0.87890625;
        }
    } else if (InBonusStage(BONUS_VOID)) {
        // The void stays dark blue (b 0.1171875) up to brightness 1. Beyond that, red and green
        // gain 0.2 and blue 0.25 per unit, so brightness 2 gives r = g = 0.2 and b = 0.3671875.
        const double brightness = SceneBrightness;
        b = 0.1171875;
        if (brightness > 1.0) {
            r = g = (brightness - 1.0) * 0.2;
            b = (brightness - 1.0) * 0.25 + 0.1171875;
        }
    } else if (InBonusStage(BONUS_HEAVEN)) {
        const double* c = StageClearColour(kBonusStage);
        r = c[0] / 256.0;
        g = c[1] / 256.0;
        b = c[2] / 256.0;
    } else {
        return;  // stages 2 and 6 and the Game: the backdrop covers the canvas
    }
    SetClearColor(r, g, b, 1.0);
    qglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Bands appear only in stages 3 to 5, outside cinematics and very high contrast. The stage's
    // own band passes no top colour. The lower stage's band, shaded 0.5 or 0.7 as in its own
    // stage, is drawn after so it lies on top.
    if (VeryHighContrast() || StageIndex < 3 || StageIndex > 5 || CinematicActive) return;
    DrawGradientBand(nullptr, StageIndex, 0.0);
    if (bandStage < 0) return;
    const double* c = StageClearColour(bandStage);
    const double shade = bandStage == 3 ? 0.5 : 0.7;
    const double top[3] = {c[0] * shade / 256.0, c[1] * shade / 256.0, c[2] * shade / 256.0};
    DrawGradientBand(top, bandStage, bandY);
}

void DrawGameFrame() {
    LaserDamage = 0.0;
    qglLoadIdentity();
    qglEnable(GL_BLEND);
    qglEnable(GL_ALPHA_TEST);
    ClearStageBackground();

    // Weather is drawn first, and only in stage 0, over its bottom, or in a cinematic.
    if (StageIndex == 0 || StageZeroBottomInUse() || CinematicActive) {
        if (HolidayTheme == HOLIDAY_NEW_YEAR)
            DrawFireworks();
        else
            DrawRain();
    }

    const bool mall = InBonusStage(BONUS_MALL);
    // The regular-contrast mall draws its back passes first. Otherwise a cinematic draws itself
    // and ends the frame, skipping every stage layer.
    if (mall && GameSettings.contrastMode == kContrastRegular) {
        DrawMallFloorsBackPass();
        DrawSentriesBackPass();
        DrawMallRobotsBackPass();
        DrawVisibleItemExtras();
        DrawHeroInPorter();
        DrawMallStripsBackPass();
    } else if (CinematicActive) {
        DrawCinematic();
        DrawFrameTail();
        return;
    }

    DrawBackdrop();
    DrawBoulders();
    DrawArrows();
    DrawStageBottomBlock();
    const bool itemsDrawn = DrawPlatformPass();

    const bool ending = InEndingScene();
    // Outside the ending, the stage ends, debris and hero go under the walls. In the ending they
    // come after the walls with the ending overlay, and during walk state 2 with a running clock
    // the story character replaces the hero.
    if (!ending) {
        DrawStageEndsAndDebris();
        if (ChaosMode) DrawBalloons(&BalloonHands[kHeroFirstHand]);
        if (!InBonusStage(BONUS_HEAVEN)) DrawHero();
    }
    DrawWalls();
    if (ending) {
        DrawStageEnds();
        DrawDebrisParticles();
        DrawEndingOverlay();
        if (EndingWalkState == 2 && EndingClock != 0.0) {
            DrawStoryCharacter(kEndingActors);
            DrawDialogueBubbles();
        } else {
            DrawHero();
        }
    } else {
        DrawStageFloor();
    }
    DrawRuinsOverlay();
    if (InBonusStage(BONUS_HEAVEN)) DrawCherubs(0);
    DrawPlatformFeatures();
    DrawDustPuff();
    // Items the platform pass left out are drawn here, over the features and the dust puff.
    if (!itemsDrawn) DrawVisibleItems();
    for (const RoamingCreature& creature : RoamingCreatures)
        if (creature.active && creature.released) DrawRoamingCreature(creature);
    DrawFallingObjects();
    DrawSteamPuffs();

    if (mall) {
        DrawPorters();
        DrawSentries();
        DrawMallRobotsA();
        DrawMallStructureFront();
        DrawMallStrips();
        DrawDebrisParticles();
        DrawEffectBursts();
    } else if (ChaosMode) {
        DrawSentries();
        DrawEffectBursts();
        DrawBackgroundObjects(BG_NEAR_OBJECTS, 0);
    }
    DrawDebrisShards();
    if (!InEndlessVoid()) DrawPointPopups();

    // Difficulties 0 and 3: devils show only for them below the bonus stage, and in a scripted
    // scene they get the cinematic where the other difficulties get sparks.
    const bool heroine = DifficultyIndex == 0 || DifficultyIndex == 3;
    if (ScriptedSceneActive == 0) {
        DrawJunk();
        DrawDebrisObjects();
        if (StageIndex < kBonusStage && heroine) DrawDevils();
    } else if (!CinematicActive) {
        if (heroine)
            DrawCinematic();
        else
            DrawSparks();
    }

    DrawScreenFade();
    DrawStageBanners();
    // Normally the pause and countdown come first, and the score and bonus meter show only with
    // the HUD on or in a demo run. At very high contrast all three follow the game HUD instead,
    // whatever the HUD setting or the endless void.
    if (!InEndlessVoid() && !VeryHighContrast()) {
        DrawPauseAndCountdown();
        if (HudShown() || DemoRunActive) {
            DrawScoreCounter();
            DrawBonusMeter();
        }
    }
    DrawGameHud();
    if (VeryHighContrast()) {
        DrawScoreCounter();
        DrawBonusMeter();
        DrawPauseAndCountdown();
    }
    DrawPointerButtons();
    // Demo runs add the pointer arrows, and the demo panel except at very high contrast.
    if (DemoRunActive) {
        DrawPointerArrows();
        if (!VeryHighContrast()) DrawDemoPanel();
    }
    DrawFrameTail();
}
