/*
 * Draws the hotkey feedback icons and the star badge at the top left, then, for freestyle runs,
 * the settings icons at the top right. Every icon is a 32 x 32 cell of the indicator sheet picked
 * by a texel column and a row number. DrawModeIndicators calls DrawStatusIcons first and then
 * places the mode icons right to left, moving the pen only for icons that exist. Each draw sets
 * its own colour and alpha and puts the colour back to opaque white afterwards.
 */
#include "render/frame/status_icons.h"

#include <algorithm>
#include <initializer_list>

#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/hero/hud_eyes.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"

namespace {

constexpr int kIconSize = 32;
constexpr int kIconY = 5;
// The first mode icon sits at x 763, and each drawn icon moves the next one 35 px left: its 32 px
// width plus a 3 px gap.
constexpr int kFirstModeIconX = 763;
constexpr int kModeIconStep = 35;
// Speed index 4 has no icon, so a run at normal speed shows no speed icon.
constexpr int kNormalSpeedIndex = 4;
constexpr int kGameModeBit = 2;

struct Cell {
    int column;
    int row;  // -1: no icon
};

void DrawCell(const Cell& cell, int x) {
    // The column is a texel x, but the row is a cell number scaled by 32, so {96, 4} reads the
    // texels from (96, 128).
    DrawTexturedQuad(kIndicatorSheetSlot, cell.column, kIconSize * cell.row, kIconSize, kIconSize, x, kIconY);
}

// The cell of each status icon: progress, points, speech, music, sound.
Cell StatusCell(int line) {
    const GameSettingsRecord& s = GameSettings;
    switch (line) {
        case 0: return {96, s.showDistance ? 4 : 3};
        case 1: return {96, s.showPoints ? 6 : 5};
        // Speech shows row 6 only when the volume is non-zero, the voice is ready and speech is
        // not muted; otherwise it shows row 5.
        case 2: return {224, s.speechVolume != 0 && SpeechVoice.ready && !SpeechMuted ? 6 : 5};
        case 3: return {160, 3 + s.musicLevel};
        default: return {192, 3 + s.soundLevel};
    }
}

// The badge that counts down new stars: it grows in spinning, stays, and
// fades out.
void DrawStarBadge() {
    const double out = StarBadgeTimers.show;
    const double in = StarBadgeTimers.hold;
    if (StarBadgeCount == 0 || (out == 0.0 && in == 0.0)) return;
    // While the show timer is non-zero, alpha falls as it grows (5 gives 0.5). Otherwise alpha
    // rises with the hold timer and stops at 1.
    const double alpha = out != 0.0 ? 1.0 - out / 10.0 : std::min(1.0, in / 10.0);
    if (StarBadgeCount < 10)
        SetDrawColor(1.0, 1.0, 1.0, alpha);
    else if (StarBadgeCount < 100)
        SetDrawColor(0.9, 0.9, 0.6, alpha);
    else
        SetDrawColor(0.7, 0.7, 1.0, alpha);
    // The show timer also enlarges and turns the badge: 5 gives half-size 31 and 50 degrees of
    // rotation.
    const double half = 16.0 + 3.0 * out;
    qglPushMatrix();
    qglTranslated(21.0, kCanvasHeight - 21.0, 0.0);
    qglRotated(static_cast<int>(10.0 * out), 0.0, 0.0, 1.0);
    BindTextureSlot(kIndicatorSheetSlot);
    qglBegin(GL_QUADS);
    // The texture coordinates cover texels 224..256 x 128..160 of a 256 texel sheet.
    qglTexCoord2d(224 / 256.0, 128 / 256.0);
    qglVertex2d(-half, half);
    qglTexCoord2d(224 / 256.0, 160 / 256.0);
    qglVertex2d(-half, -half);
    qglTexCoord2d(1.0, 160 / 256.0);
    qglVertex2d(half, -half);
    qglTexCoord2d(1.0, 128 / 256.0);
    qglVertex2d(half, half);
    qglEnd();
    qglPopMatrix();
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// The option icons, right to left after the multiplier and the speed. An
// option at its default, or at a value without an icon, takes no place.
Cell MultiplierCell() {
    if (ScoreLevel >= 0 && ScoreLevel <= 7) return {0, ScoreLevel};
    if (ScoreLevel == 8) return {32, 7};
    return {0, -1};
}

Cell SpeedCell() {
    if (SpeedIndex >= 0 && SpeedIndex < kNormalSpeedIndex) return {32, SpeedIndex};
    // Indices above normal move up one row to fill the gap left by index 4, so SpeedIndex 6 uses
    // row 5.
    if (SpeedIndex > kNormalSpeedIndex && SpeedIndex <= 7) return {32, SpeedIndex - 1};
    return {32, -1};
}

// Row of option value v (1..n) in a column, or -1.
Cell OptionCell(int column, int value, std::initializer_list<int> rows) {
    if (value < 1 || value > static_cast<int>(rows.size())) return {column, -1};
    // The value is 1-based, so OptionCell(64, 3, {2, 0, 1, 3}) gives row 1. A value of 0, or one
    // past the list, gives no icon.
    return {column, rows.begin()[value - 1]};
}

void DrawModeIcon(const Cell& cell, int& x) {
    if (cell.row < 0) return;
    DrawCell(cell, x);
    x -= kModeIconStep;
}

}  // namespace

void DrawStatusIcons() {
    // A non-zero star count moves the icons 35 px right to make room for the badge.
    const int base = StarBadgeCount != 0 ? 40 : 5;
    for (int line = 0; line < kStatusLineCount; line++) {
        // A timer of 1 gives 0.5. The colour is premultiplied, so the icon darkens as it fades.
        const double a = std::min(1.0, StatusLines.timers[line] / 2.0);
        if (a == 0.0) continue;
        SetDrawColor(a, a, a, a);
        DrawCell(StatusCell(line), kIconSize * static_cast<int>(StatusLines.rows[line]) + base);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    DrawStarBadge();
}

void DrawModeIndicators() {
    DrawStatusIcons();
    if (FreestyleFlags == 0) return;
    const bool bonusStage = StageIndex == kBonusStage;
    // On the bonus stage, when the game-mode bit is the only freestyle flag, nothing is drawn
    // until ModeIconsShown is set.
    if (bonusStage && FreestyleFlags == kGameModeBit && !ModeIconsShown) return;
    if (DemoRunActive && !InFrontEnd) return;

    const double m = ModeIconsAlpha;
    SetDrawColor(m, m, m, m);
    int x = kFirstModeIconX;
    DrawModeIcon(MultiplierCell(), x);
    DrawModeIcon(SpeedCell(), x);
    // On the bonus stage before ModeIconsShown, only the multiplier and speed icons appear.
    if (bonusStage && !ModeIconsShown) {
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        return;
    }
    const int32_t* o = GameSettings.gameModeOptions;
    const int traps = o[0], moving = o[1], monsters = o[2], items = o[3], debris = o[4], damage = o[5];
    if (DifficultyIndex == 1 || DifficultyIndex == 2) DrawModeIcon(OptionCell(192, debris, {0, 1, 2}), x);
    DrawModeIcon(OptionCell(64, damage, {2, 0, 1, 3}), x);
    DrawModeIcon(OptionCell(128, moving, {0, 1, 3, 2}), x);
    if (!AlpsMode) DrawModeIcon(OptionCell(224, items, {0, 1, 3, 2}), x);
    // Monster setting 3 is hidden on stage 5 and in alps mode. Every other monster value is still
    // shown.
    if (monsters != 3 || (StageIndex != 5 && !AlpsMode)) DrawModeIcon(OptionCell(96, monsters, {0, 1, 2}), x);
    DrawModeIcon(OptionCell(160, traps, {1, 2, 0}), x);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}
