/*
 * Draws the health and bonus meter, the six-digit score counter and the tutorial's text lines,
 * each either as textured quads or, under very high contrast, as untextured blocks standing on the
 * canvas's bottom edge. The meter picture and the score counter shift with the ending gates, like
 * the rest of the HUD. The block forms step aside during a regular stage's ending sequence.
 * DrawHudTextLines takes each slot's width from a first DrawGlyphText call, then draws a shadow
 * and the text centred near x 400.
 */
#include "render/hud/hud_meter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "framework/settings.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/hud_eyes.h"
#include "game/hero/score.h"
#include "game/items/items.h"
#include "game/run/game_step.h"
#include "game/scenes/ending_gates.h"
#include "render/colour.h"
#include "render/hud/hud_quads.h"
#include "render/primitives.h"
#include "render/text.h"

namespace {

// The last platform of a regular stage's fall has been reached: the ending
// sequence, which the very-high-contrast columns leave alone.
bool InEndingSequence() { return StageIndex < kBonusStage && FallCompleted; }

// The full bonus bar blinks on its way to the next level: hidden while the
// whole part of the countdown is odd.
bool BonusBlinkHides() { return BonusBlink != 0.0 && static_cast<int64_t>(BonusBlink) % 2 != 0; }

// Both bars: poison wins over the green of the highest bonus level.
void SetBarColour() {
    if (GameStepState.poisonCount != 0)
        SetDrawColor(0.8, 1.0, 0.5, 1.0);
    else if (BonusLevel == 20)
        SetDrawColor(0.0, 1.0, 0.0, 1.0);
    else
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawMeterPicture() {
    const int gx = static_cast<int>(EndingGates[0]);
    const int gy = static_cast<int>(EndingGates[1]);
    const int left = 2 + gx;
    DrawTexturedQuad(kHudExtrasSlot, 0, 0, 256, 32, left, 555 + gy);
    // After game over only the empty meter frame remains.
    if (GameOverFlag) return;
    SetBarColour();
    // The fill's texel width equals its canvas width, so it maps one to one and is cut off rather
    // than squeezed.
    DrawSheetQuad(kHudExtrasSlot, 0, 33, HealthBarLength, 32, left, 555 + gy, left + HealthBarLength, 587 + gy);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    // A demo with the tutorial's flagC at 0 hides the bonus bar, just as it hides the lower teeth
    // in DrawTeeth.
    const bool demoHidesBonus = DemoRunActive && TutorialRunState.flagC == 0;
    if (StageIndex < kBonusStage && !demoHidesBonus && !BonusBlinkHides()) {
        SetBarColour();
        DrawSheetQuad(kHudExtrasSlot, 0, 68, BonusBarLength, 30, left, 554 + gy, left + BonusBarLength, 586 + gy);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
}

void DrawMeterColumns() {
    if (InEndingSequence()) return;
    if (HealthBarLength > 110.0)
        SetDrawColor(0.3, 1.0, 0.3, 1.0);
    else if (HealthBarLength > 50.0)
        SetDrawColor(1.0, 1.0, 0.3, 1.0);
    else
        SetDrawColor(1.0, 0.3, 0.3, 1.0);
    // The height is 3.71 x length - 15, truncated; a length of 120 gives 430 pixels, and any
    // length below about 4.3 gives 0, so nothing is drawn.
    DrawStandingBox(7, 31, 0, std::trunc(3.71 * HealthBarLength - 15.0));
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    // The Mall reuses the bonus column's place, at 3 pixels per item collected.
    if (InBonusStage(BONUS_MALL)) DrawStandingBox(36, 60, 0, 3.0 * GoodsCollected);
    if (StageIndex < kBonusStage) {
        // The bonus height is 4.15 x length - 55, so a length of 100 gives 360; it blinks with the
        // picture bar and is gone after game over.
        if (!GameOverFlag && !BonusBlinkHides()) DrawStandingBox(36, 60, 0, std::trunc(4.15 * BonusBarLength - 55.0));
        // One 24-pixel block for each bonus level, stacked 29 pixels apart.
        for (int k = 0; k < BonusLevel; k++) DrawStandingBox(65, 89, 29 * k, 24);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// Slots 4..7 fade in over 20 units of the demo clock from their start and
// out over the last 10 before their end.
double TextSlotAlpha(int slot, const TutorialTextSlot& s) {
    if (slot < 4) return 1.0;
    const double t = TutorialRunState.clock;
    const double start = s.shownAt, end = s.timeValue;
    // For example, shownAt 100 at clock 110 gives 0.5; before shownAt the alpha comes out
    // negative.
    if (t < start + 20.0) return std::fmin(1.0, (t - start) / 20.0);
    if (t <= end - 10.0) return 1.0;
    // Past the end the alpha stays at 0 instead of going negative.
    return std::fmax(0.0, (end - t) / 10.0);
}

}  // namespace

void DrawBonusMeter() {
    // Only the stage whose index equals kBonusStage, at a difficulty above 0, has no meter.
    if (StageIndex == kBonusStage && DifficultyIndex > 0) return;
    if (VeryHighContrast())
        DrawMeterColumns();
    else
        DrawMeterPicture();
}

void DrawScoreCounter() {
    if (!VeryHighContrast()) {
        const double sx = EndingGates[2], sy = EndingGates[3];
        const int top = static_cast<int>(547 + sy);
        SetDrawColor(0.15, 0.08, 0.08, 1.0);
        DrawBox(std::trunc(650 + sx), top, std::trunc(790 + sx), top + 50);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        // Each of the six digits picks its 22-wide column by its value and its 50-tall row by its
        // phase.
        for (int i = 0; i < 6; i++)
            DrawTexturedQuad(kCounterDigitsSlot, 22 * ScoreCounterDigits[i], 50 * ScoreCounterPhases[i], 22, 50,
                             static_cast<int>(657 + 22 * i + sx), top);
        return;
    }
    if (InEndlessVoid() || InEndingSequence()) return;
    char digits[16];
    // The score is truncated and reduced modulo 1000000 before formatting, so six characters
    // always suffice.
    std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(std::fmod(std::trunc(GameScore), 1000000.0)));
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    // Only the first four digits get block stacks; 045312 gives stacks of 0, 4, 5 and 3.
    for (int c = 0; c < 4; c++)
        for (int k = 0; k < digits[c] - '0'; k++) DrawStandingBox(682 + 29 * c, 706 + 29 * c, 29 * k, 24);
    if (StageIndex < kBonusStage || DemoRunActive) {
        SetDrawColor(1.0, 1.0, 0.3, 1.0);
        // Yellow eye rows start at lift 290, with the count coming from the tutorial in demos.
        const int eyes = DemoRunActive ? TutorialRunState.eyeCount : EyesEarned();
        for (int k = 0; k < eyes; k++) DrawStandingBox(682, 793, 290 + 29 * k, 24);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawHudTextLines() {
    const bool veryHigh = VeryHighContrast();
    int shift = 0;
    // Very high contrast blacks out a band behind the lines and moves them all down 150 instead of
    // shifting them sideways.
    if (veryHigh) {
        SetDrawColor(0.0, 0.0, 0.0, 1.0);
        DrawBox(60, 445, 645, 600);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    } else if (TutorialTextSide == kTutorialTextLeft) {
        shift = -46;
    } else if (TutorialTextSide == kTutorialTextRight) {
        shift = 46;
    }
    for (int i = 0; i < kTutorialTextSlots; i++) {
        const TutorialTextSlot& s = TutorialTextSlots[i];
        if (!s.active || !s.text) continue;
        // Slots 0..2 sit at rows 0, 20 and 40 and slot 3 at 15; slot i from 4 sits at 30i - 320,
        // so slot 4 is at -200 and slot 7 at -110, all added to y 400.
        int row = i < 3 ? 20 * i : i == 3 ? 15 : 30 * i - 320;
        if (veryHigh) row += 150;
        const double alpha = TextSlotAlpha(i, s);
        const double w = DrawGlyphText(s.text, 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
        double x, shadowX;
        if (i < 4) {
            // Slots 0..3 follow the side shift and put the shadow 2 pixels right; later slots
            // ignore the shift and truncate after halving.
            x = 400 + shift - std::trunc(w / 2);
            shadowX = x + 2;
        } else {
            x = std::trunc(400 - w / 2);
            shadowX = std::trunc(402 - w / 2);
        }
        const double y = 400 + row;
        // The shadow is drawn first, 2 pixels down, so the text covers it.
        DrawGlyphText(s.text, 0, 0, 1, 1, nullptr, 0, 0, 0, shadowX, y + 2, 1.0, alpha);
        DrawGlyphText(s.text, 0, 0, 1, 0, nullptr, 0, 0, 0, x, y, 1.0, alpha);
    }
}
