/*
 * Draws the in-game HUD in one of two forms, chosen by DrawGameHud. In very high contrast,
 * DrawBlockForm paints black side bars and stacks of untextured blocks for the music share, the
 * Void counter and the game score. Otherwise DrawPictureForm lays the tiled face frame, the eye
 * and tooth quads, the online icons, the music gauge and a panel for each bonus stage. Every
 * textured piece adds the ending gates' offsets, read fresh on each call, so the left and right
 * halves of the HUD slide apart with the gates. MusicShare reads the music position once per call
 * and leaves it in MusicPositionCache.
 */
#include "render/hud/game_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/textures.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/hero/hud_eyes.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/stage_progress.h"
#include "game/scenes/ending_gates.h"
#include "game/scenes/scenes.h"
#include "game/world/platform_record.h"
#include "render/colour.h"
#include "render/hud/hud_meter.h"
#include "render/hud/hud_quads.h"
#include "render/hud/online_badge.h"
#include "render/primitives.h"
#include "scores/online/online_client.h"
#include "scores/score_blocks.h"

// Within this file it is written only through MusicShare, so it keeps its old value in frames
// where neither the gauge nor the green block column asks for the share.
int64_t MusicPositionCache;

namespace {

// Gate offsets, whole pixels: the left half and the right half of the HUD.
struct Offset {
    int x, y;
};
// EndingGates[0..1] shift the left half and [2..3] the right half; the casts truncate toward zero,
// so 12.9 becomes 12 and -3.7 becomes -3.
Offset LeftOffset() { return {static_cast<int>(EndingGates[0]), static_cast<int>(EndingGates[1])}; }
Offset RightOffset() { return {static_cast<int>(EndingGates[2]), static_cast<int>(EndingGates[3])}; }

// Any stage index below kBonusStage counts as a regular stage; the bonus stages are told apart
// with InBonusStage.
bool RegularStage() { return StageIndex < kBonusStage; }

// Eye k (left to right) shows level slot 4 - k.
constexpr int kEyeX[5] = {621, 652, 689, 724, 756};
constexpr int kEyeY[5] = {512, 504, 505, 509, 517};
// Eye cells are 44-pixel squares, five to a sheet row, and each eye owns four consecutive cells,
// one per level.
constexpr int kEyeCell = 44;

// u, v, w, h are the texel rectangle on the HUD sheet; x, y are the resting canvas position before
// the gate offset and DrawTeeth's push.
struct Tooth {
    int u, v, w, h, x, y;
};
// Upper row 0..9, lower row 10..19.
constexpr Tooth kTeeth[20] = {
    {0, 175, 21, 29, 15, 536},   {186, 175, 21, 32, 137, 536}, {21, 178, 20, 22, 24, 535},
    {166, 175, 20, 21, 127, 533}, {42, 174, 20, 34, 36, 531},  {145, 175, 20, 32, 114, 529},
    {63, 175, 18, 25, 51, 528},   {127, 175, 18, 24, 101, 531}, {81, 175, 23, 28, 64, 529},
    {104, 175, 23, 29, 83, 528},  {3, 210, 18, 41, 29, 559},   {159, 211, 18, 40, 127, 563},
    {21, 235, 16, 16, 40, 583},   {142, 234, 16, 17, 116, 582}, {37, 214, 18, 37, 48, 562},
    {125, 215, 18, 36, 105, 563}, {55, 229, 18, 22, 60, 579},  {108, 230, 17, 21, 93, 580},
    {74, 226, 17, 23, 71, 577},   {92, 226, 15, 24, 85, 577},
};

// The lamps light by the bits of the combo count; 24 lights all five.
int ComboBits() { return ComboCount == 24 ? 31 : ComboCount; }

// The music's share of its section, 0..1, or a negative value when there is
// nothing to show. The position read is kept for the frame.
double MusicShare(int64_t least) {
    // The position is read and cached before the checks, so the cache is updated even when nothing
    // is shown.
    MusicPositionCache = GetMusicPosition();
    // A position below `least` (0 for the block column, 2 for the gauge) or a section that is not
    // positive gives no share, which also keeps the division below from using a zero divisor.
    if (MusicPositionCache < least || MusicSection <= 0) return -1.0;
    // Capped at 1 so a position past the section end fills the bar; for example, position 3000 in
    // a section of 12000 gives 0.25.
    return std::min(1.0, static_cast<double>(MusicPositionCache) / static_cast<double>(MusicSection));
}

void DrawFrame() {
    // Taken by value, so swapping its tileMask below affects only this call's drawing.
    AnimationTextureSet picture = AnimationTextureSets[kHudFramePicture];
    if (!picture.tileMask) return;
    // Heaven's panel takes the place of the bottom-left corner.
    uint8_t mask[kTileMaskSize];
    // In Heaven a local copy of the mask has rows 7..9, columns 0..2 zeroed, which blanks the
    // bottom-left tiles; the table's own mask is left as it was.
    if (InBonusStage(BONUS_HEAVEN)) {
        std::memcpy(mask, picture.tileMask, sizeof mask);
        for (int r = 7; r <= 9; r++)
            for (int c = 0; c <= 2; c++) mask[r * kTileColumns + c] = 0;
        // The local array lives until the function returns, which covers both drawing paths below.
        picture.tileMask = mask;
    }
    const bool split = DemoRunActive || (RegularStage() && StageGoalReached) || EndingActive || ScriptedSceneActive;
    if (!split) {
        DrawTiledImage(&picture);
        return;
    }
    const Offset l = LeftOffset(), r = RightOffset();
    // While split, the column range starting at 0 and ending at 4 follows the left offset and the
    // range from 9 to kTileColumns follows the right one; the columns between them are not drawn.
    DrawTiledImagePart(&picture, l.x, l.y, 0, 4, picture.rows);
    DrawTiledImagePart(&picture, r.x, r.y, 9, kTileColumns, picture.rows);
}

void DrawEyes() {
    const Offset r = RightOffset();
    for (int k = 0; k < 5; k++) {
        // Clamping to 0..3 keeps a bad level inside the eye's own four cells.
        const int level = std::clamp(EyeLevels[4 - k].level, 0, 3);
        // For example, eye k 2 at level 3 is cell 11, column 1 and row 2, which is texel (44, 88).
        const int cell = 4 * k + level;
        DrawTexturedQuad(kHudSheetSlot, kEyeCell * (cell % 5), kEyeCell * (cell / 5), kEyeCell, kEyeCell,
                         kEyeX[k] + r.x, kEyeY[k] + r.y);
    }
}

void DrawOnlineIcons() {
    const Offset r = RightOffset();
    // Lag classes 0..3 use icon rows 0, 1, 4 and 5 of the 23-pixel column at u 225; row 5 also
    // replaces the class whenever the run cannot go online.
    static constexpr int kDetailCell[4] = {0, 1, 4, 5};
    if (LagClass >= 0 && LagClass < 4) {
        const int c = RunCannotGoOnline() ? 5 : kDetailCell[LagClass];
        DrawTexturedQuad(kHudSheetSlot, 225, 23 * c, 12, 23, 764 + r.x, 478 + r.y);
    }
    // A non-negative status picks row s of the column at u 237; a negative status draws no icon.
    const int32_t s = GetOnlineScoresStatus();
    if (s >= 0) DrawTexturedQuad(kHudSheetSlot, 237, 23 * s, 19, 23, 776 + r.x, 478 + r.y);
}

void DrawTeeth() {
    const Offset l = LeftOffset();
    const bool mall = InBonusStage(BONUS_MALL);
    const bool demo = DemoRunActive && !mall;
    // In a demo outside the Mall with the tutorial's flagC at 0, only the upper row of ten teeth
    // is drawn.
    const bool upperOnly = demo && TutorialRunState.flagC == 0;
    const int count = upperOnly ? 10 : 20;
    for (int i = 0; i < count; i++) {
        const Tooth& t = kTeeth[i];
        // The Mall and the upper-only demo take their factors from HudIconLayout, all other cases
        // from HudIconTimers.
        const double f = mall || upperOnly ? HudIconLayout[i] : HudIconTimers[i];
        // Upper teeth move up and lower teeth move down by f times their own height; f 0.5 on
        // tooth 0 (h 29) lifts it 14.5 pixels.
        const double push = i < 10 ? -t.h * f : t.h * f;
        // A demo (outside the Mall) lowers every tooth by one extra pixel.
        const double top = t.y + push + (demo ? 1 : 0) + l.y;
        const double left = t.x + l.x;
        DrawSheetQuad(kHudSheetSlot, t.u, t.v, t.w, t.h, left, top, left + t.w, top + t.h);
    }
}

void DrawGauge() {
    const Offset l = LeftOffset();
    const int top = 175 + l.y;
    // The empty 18 x 256 gauge is drawn first, and the fill goes over it from the same top.
    DrawTexturedQuad(kGaugeSheetSlot, 219, 0, 18, 256, l.x, top);
    double p;
    if (ChaosMode) {
        // In chaos mode the fill follows the platform count, not the music: 0.24 pixels for each
        // platform beyond 10, capped at 240, so 510 platforms give 120.
        p = std::min(240.0, 240.0 * std::max(0, PlatformCount - 10) / 1000.0);
    } else {
        const double share = MusicShare(2);
        if (share < 0.0) return;
        p = 240.0 * share;
    }
    // The 11 extra pixels make the fill run from 11 to 251 pixels tall.
    DrawSheetQuad(kGaugeSheetSlot, 238, 0, 18, p + 11, l.x, top, l.x + 18, top + p + 11);
}

// One digit cell of a sheet, w x h from (u0 + w x d, v).
void DrawDigit(int slot, int d, int u0, int v, int w, int h, int x, int y) {
    DrawTexturedQuad(slot, u0 + w * d, v, w, h, x, y);
}

void DrawGamePanel(Offset l) {
    DrawTexturedQuad(kVoidPanelSlot, 0, 123, 182, 88, l.x, 512 + l.y);
    int home = BalloonCount, guest = GuestScore;
    const int variant = SelectedStageRun ? 1 : 0;
    // Indices 1 or 2 give the rate's divisor and 3 or 4 its dividend, the higher index of each
    // pair when SelectedStageRun is set.
    const uint32_t played = ProgressBlock.progressTotals[1 + variant];
    const uint32_t won = ProgressBlock.progressTotals[3 + variant];
    // After the match the panel alternates between the score and the win
    // rate of the variant; with no match counted there is no rate to show.
    const bool showRate = GameOverFlag && GameStepState.resultPulse > 5.0 && played != 0;
    double homeColour[3] = {1, 1, 1}, guestColour[3] = {1, 1, 1};
    if (showRate) {
        // For example, 37 of 50 gives 74 percent: home shows 74 in blue and guest shows 26 in
        // violet, because the rate is at least 50.
        const double pct = 100.0 * won / played;
        home = static_cast<int>(std::trunc(pct)) % 100;
        guest = (100 - static_cast<int>(std::trunc(pct))) % 100;
        const double blue[3] = {0.4, 0.9, 1.0}, violet[3] = {0.9, 0.4, 1.0};
        std::memcpy(homeColour, pct >= 50.0 ? blue : violet, sizeof homeColour);
        std::memcpy(guestColour, pct >= 50.0 ? violet : blue, sizeof guestColour);
    }
    const int y = 552 + l.y;
    SetDrawColor(homeColour[0], homeColour[1], homeColour[2], 1.0);
    // Each side shows only its last two digits from the 24 x 38 cells at v 218, so 123 is shown as
    // 23.
    DrawDigit(kFieldDigitsSlot, (home / 10) % 10, 0, 218, 24, 38, 20 + l.x, y);
    DrawDigit(kFieldDigitsSlot, home % 10, 0, 218, 24, 38, 44 + l.x, y);
    SetDrawColor(guestColour[0], guestColour[1], guestColour[2], 1.0);
    DrawDigit(kFieldDigitsSlot, (guest / 10) % 10, 0, 218, 24, 38, 106 + l.x, y);
    DrawDigit(kFieldDigitsSlot, guest % 10, 0, 218, 24, 38, 130 + l.x, y);
    // Resets the colour to white so the drawing that follows is not tinted.
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// The counter's last six digits.
void VoidCounterDigits(char out[7]) {
    // The value is printed zero-padded to at least six digits, and the last six digits plus the
    // terminator are copied, so 1234567 gives "234567" and 42 gives "000042"; sixteen bytes hold
    // any uint32.
    char text[16];
    std::snprintf(text, sizeof text, "%06u", VoidCounterValue());
    std::memcpy(out, text + std::strlen(text) - 6, 7);
}

void DrawVoidPanel(Offset l) {
    DrawTexturedQuad(kVoidPanelSlot, 0, 0, 182, 84, l.x, 516 + l.y);
    char digits[7];
    VoidCounterDigits(digits);
    bool leading = true;
    for (int i = 0; i < 6; i++) {
        const int d = digits[i] - '0';
        // Zeros before the first non-zero digit are dimmed, but never the last digit: 000042 dims
        // four digits and 000000 dims five.
        leading = leading && d == 0 && i < 5;
        SetDrawColor(1.0, 1.0, 1.0, leading ? 0.2 : 0.7);
        // Digit i lands at x 30 + 18i, so the 20-pixel cells overlap by 2.
        DrawDigit(kVoidPanelSlot, d, 0, 90, 20, 30, 50 + 18 * i - 20 + l.x, 555 + l.y);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    const int bits = ComboBits();
    for (int k = 0; k < 5; k++) {
        if (!(bits & (1 << k))) continue;
        // Lamp 0 is a 30-texel cell at u 0, and lamp k from 1 on is 24 texels at 24k + 7, so lamp
        // 2 sits at u 55; each is drawn 17 pixels right of its u.
        const int u = k == 0 ? 0 : 24 * k + 7, w = k == 0 ? 30 : 24;
        DrawTexturedQuad(kVoidPanelSlot, u, 214, w, 42, u + 17 + l.x, 549 + l.y);
    }
}

void DrawPanels() {
    const Offset l = LeftOffset();
    // Regular stages and the Mall share the same two extras quads; each other bonus stage gets its
    // own panel, and stages matching no branch get none.
    if (RegularStage() || InBonusStage(BONUS_MALL)) {
        DrawTexturedQuad(kHudExtrasSlot, 68, 196, 152, 44, 10 + l.x, 515 + l.y);
        DrawTexturedQuad(kHudExtrasSlot, 68, 242, 132, 14, 20 + l.x, 586 + l.y);
    } else if (InBonusStage(BONUS_GAME)) {
        DrawGamePanel(l);
    } else if (InBonusStage(BONUS_VOID)) {
        DrawVoidPanel(l);
    } else if (InBonusStage(BONUS_HEAVEN)) {
        DrawTexturedQuad(kHudExtrasSlot, 0, 103, 66, 153, l.x, 447 + l.y);
    }
}

void DrawPictureForm() {
    DrawFrame();
    if (RegularStage()) DrawEyes();
    if (GameSettings.onlineScoresOn) DrawOnlineIcons();
    // Teeth appear only in regular stages and the Mall; the gauge below also needs the distance
    // setting and is left out of demos and Alps mode.
    if (RegularStage() || InBonusStage(BONUS_MALL)) DrawTeeth();
    if (RegularStage() && !DemoRunActive && !AlpsMode && GameSettings.showDistance) DrawGauge();
    DrawPanels();
    // The rest applies only to demo runs: a box tinted with the tutorial's fade as its alpha, then
    // the text lines on top.
    if (!DemoRunActive) return;
    const double boxAlpha = TutorialRunState.fade;
    // At zero fade the box is skipped entirely.
    if (boxAlpha != 0.0) {
        SetDrawColor(0.24, 0.38, 0.5, boxAlpha);
        DrawBox(50, 100, 750, 450);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
    DrawHudTextLines();
}

// A stack of n blocks 24 x 24, 29 pixels apart, standing on the bottom edge.
void DrawTally(double left, int n) {
    // An n of 0 or less draws nothing.
    for (int k = 0; k < n; k++) DrawStandingBox(left, left + 24, 29 * k, 24);
}

void DrawBlockForm() {
    // Once a regular stage's fall is complete, the block form draws nothing at all, including the
    // black side bars.
    if (RegularStage() && FallCompleted) return;
    SetDrawColor(0.0, 0.0, 0.0, 1.0);
    // Black bars cover x 0..124 and 676..800 for the full height, and every tally and column below
    // stands inside them.
    DrawBox(0, 0, 124, 600);
    DrawBox(676, 0, 800, 600);
    const bool endingWalk = StageGoalReached && EndingWalkState != 0;
    if (RegularStage() && !DemoRunActive && !ScriptedSceneActive && !AlpsMode && !endingWalk &&
        (GameSettings.showDistance || GameSettings.musicLevel == 0)) {
        // The column hangs from the top; a share of 0.5 makes it 300 pixels long.
        const double share = MusicShare(0);
        if (share >= 0.0) {
            SetDrawColor(0.3, 1.0, 0.3, 1.0);
            DrawBox(94, 0, 118, 600.0 * share);
        }
    }
    if (InBonusStage(BONUS_VOID)) {
        char digits[7];
        VoidCounterDigits(digits);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        static constexpr int kColumnX[4] = {92, 63, 34, 5};  // thousands .. units
        // digits[2..5] are the counter's last four digits, thousands to units, so 001234 stacks 1,
        // 2, 3 and 4 blocks at x 92, 63, 34 and 5.
        for (int i = 0; i < 4; i++) DrawTally(kColumnX[i], digits[2 + i] - '0');
        const int bits = ComboBits();
        for (int k = 0; k < 5; k++) {
            // The five combo rows start at lift 290, green for a set bit and red for a clear one.
            if (bits & (1 << k))
                SetDrawColor(0.3, 1.0, 0.3, 1.0);
            else
                SetDrawColor(1.0, 0.3, 0.3, 1.0);
            DrawStandingBox(5, 116, 290 + 29 * k, 24);
        }
    } else if (InBonusStage(BONUS_GAME)) {
        // Twenty goals a column, two columns a side.
        SetDrawColor(0.3, 1.0, 0.3, 1.0);
        // Each side shows at most 40; for example, 27 balloons give a full column of 20 and a
        // second column of 7.
        DrawTally(6, std::min(BalloonCount, 20));
        DrawTally(35, std::clamp(BalloonCount - 20, 0, 20));
        SetDrawColor(1.0, 0.3, 0.3, 1.0);
        DrawTally(64, std::min(GuestScore, 20));
        DrawTally(93, std::clamp(GuestScore - 20, 0, 20));
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    // Demos show their text lines here; other runs get the online badge with its detail square.
    if (DemoRunActive)
        DrawHudTextLines();
    else
        DrawOnlineStatusBadge(1);
}

}  // namespace

uint32_t VoidCounterValue() {
    // After game over the run's recorded bonus value is shown instead of the live depth.
    if (GameOverFlag) return RunScores.bonusValue;
    // For example, a depth of 1000 with hero y 100 gives 0.02425 x (1500 + 250 + 50) = 43.65,
    // truncated to 43, minus 10, which is 33.
    const double depth = std::trunc(0.02425 * (1.5 * StageProgressDepth + 250.0 + 0.5 * HeroState.y)) - 10.0;
    // Clamping into the uint32 range makes early negative results read 0.
    return static_cast<uint32_t>(std::clamp(depth, 0.0, 4294967295.0));
}

void DrawGameHud() {
    if (InEndlessVoid()) return;
    // Very high contrast uses the block form even when the HUD is switched off.
    if (GameSettings.contrastMode == kContrastVeryHigh) {
        DrawBlockForm();
        return;
    }
    // Demo runs draw the picture form even with the HUD turned off.
    if (!GameSettings.hudOn && !DemoRunActive) return;
    DrawPictureForm();
}
