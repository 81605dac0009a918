/*
 * Draws the closing structure of the Mall and the story characters of the intro and ending scenes.
 * The structure is a fixed set of quads cut from four 128-texel sheets. Each quad hangs from a
 * reference line that moves with the backdrop depth, and the quads are split into a back pass and
 * a front pass. For the characters, `DrawStoryCharacter` copies a scene actor record into a
 * `StoryPair`. `DrawStoryPair` then uses the difficulty, the scene flags and the ending clock to
 * decide which figures to draw. Each figure is drawn as a block at very high contrast, then its
 * sprite, then its mood icon.
 */
#include "render/stage/mall_end_structure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/settings.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/scenes/scenes.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/stage/platforms.h"

namespace {

// A quad's sheet 1..4 maps to slots 249..252, as slot = 249 + sheet - 1.
constexpr int kMallEndFirstSlot = 249;  // four 128-texel sheets
constexpr int kTobbinExtraSlot = 74;
constexpr int kQuessaButtonsSlot = 70;  // two sheets
constexpr int kQuessaShrugSlot = 106;
constexpr double kStructureDepth = 25048.0;
// Outside scenes on difficulty 1 or 2, the second figure stays hidden until `EndingClock` reaches
// this value.
constexpr double kSecondFigureEntrance = 2465.0;

// One quad of the structure: sheet 1..4, texels, canvas x and y below the
// top edge; upside-down quads take their rows reversed.
struct StructureQuad {
    int sheet;
    double u, v, w, h;
    double x0, x1, y0, y1;
    bool flipped;
};
// Four full sheets side by side span canvas x 154..666, and a 18x28 piece of sheet 4 sits at x
// 608..626.
constexpr StructureQuad kBackQuads[] = {
    {1, 0, 0, 128, 128, 154, 282, 0, 128, false}, {2, 0, 0, 128, 128, 282, 410, 0, 128, false},
    {3, 0, 0, 128, 128, 410, 538, 0, 128, false}, {4, 0, 0, 128, 128, 538, 666, 0, 128, false},
    {4, 110, 0, 18, 28, 608, 626, 0, 28, false},
};
constexpr StructureQuad kFrontQuads[] = {
    {4, 88, 0, 20, 110, 626, 646, 0, 110, true},
    {4, 87, 110, 21, 18, 625, 646, 110, 128, true},
    {4, 110, 28, 18, 100, 608, 626, 28, 128, false},
};

template <size_t N>
void DrawStructure(const StructureQuad (&quads)[N]) {
    const double s = MallStructureLine();
    // The negated test also skips a NaN line.
    if (!(s > -200.0 && s < 750.0)) return;
    // A quad's y0..y1 counts down from `top` and is turned into OpenGL y by subtracting from the
    // canvas height. For example, s = 100 gives top = 53, so a 0..128 quad spans kCanvasHeight-181
    // to kCanvasHeight-53.
    const double top = s - 47.0;
    for (const StructureQuad& q : quads) {
        // A flipped quad swaps its texel rows, so v = 0 and h = 110 read from row 110 back to row
        // 0.
        const double v0 = q.flipped ? q.v + q.h : q.v, v1 = q.flipped ? q.v : q.v + q.h;
        DrawSheetRect(kMallEndFirstSlot + q.sheet - 1, 128, q.u, v0, q.u + q.w, v1, q.x0, kCanvasHeight - (top + q.y1),
                      q.x1, kCanvasHeight - (top + q.y0), false);
    }
}

bool VeryHighBlocks() {
    return GameSettings.contrastMode == kContrastVeryHigh && (GameSettings.blendMode == 1 || GameSettings.blendMode == 2);
}
// Sprites are skipped only when the contrast mode and the blend mode are both 2 or more.
bool SpritesShown() { return GameSettings.contrastMode < 2 || GameSettings.blendMode < 2; }
bool EasyOrHard() { return DifficultyIndex == 1 || DifficultyIndex == 2; }
bool InScene() { return CinematicActive || ScriptedSceneActive; }

bool BubbleOf(uint8_t speaker) {
    for (const DialogueBubble& b : DialogueBubbles)
        if (b.id != 0 && b.speaker == speaker) return true;
    return false;
}

// The block colour of a figure at very high contrast: blue while a bubble of
// the given speaker shows, else by its mood, else by the blend mode.
void BlockColour(int mood, bool second, uint8_t speaker) {
    double r, g, b;
    // The tests run in order, so a bubble beats any mood. Mood 2 is green only for the second
    // figure, and otherwise the blend mode decides.
    if (BubbleOf(speaker)) {
        r = 0, g = 0, b = 1;
    } else if (mood == 1) {
        r = 1, g = 1, b = 0;
    } else if (mood == 3) {
        r = 1, g = 0, b = 0;
    } else if (second && mood == 2) {
        r = 0, g = 1, b = 0;
    } else if (GameSettings.blendMode == 1) {
        r = 0, g = 1, b = 0;
    } else {
        r = g = b = 1;
    }
    SetDrawColor(r, g, b, 1.0);
}

// The figure's sprite and block; top is its top row in OpenGL units. A
// figure without sheets is not a story figure (the ending overlay draws it).
void DrawFigure(const StoryFigure& f, double top, double h, bool second) {
    if (f.sheetLeft == 0 && f.sheetRight == 0) return;
    if (VeryHighBlocks()) {
        // The first figure is speaker 1 and the second is speaker 0.
        BlockColour(f.mood, second, second ? 0 : 1);
        BindUntextured();
        DrawUntexturedQuad(f.x + 5, top - 6 - h, f.x + 41, top - 6);
        // Resets the colour so the sprite after the block is not tinted.
        SetDrawColor(1, 1, 1, 1);
    }
    if (!SpritesShown()) return;
    // The sign of a slot is ignored, and 0 means there is no sheet for that facing.
    const int slot = std::abs(f.facing == 1 ? f.sheetRight : f.sheetLeft);
    if (slot == 0) return;
    // The frame, clamped to 0 or 1, picks the left or right 128-texel half of the 256-texel sheet.
    const double u = std::clamp(f.frame, 0, 1) * 128.0;
    // The texel height is twice the drawn height: with h = 85, rows 0..170 fill 85 canvas units,
    // and 128 texels fill the 64-unit width.
    DrawSheetRect(slot, 256, u, 0, u + 128, 2 * h, f.x - 9, top - 6 - h, f.x + 55, top - 6, second && f.facing == 1);
}

// The alpha is clamped, so a mood time past 10 gives a fully opaque icon.
void Faded(double alpha) { SetDrawColor(1, 1, 1, std::clamp(alpha, 0.0, 1.0)); }

// The four-frame mood-3 icon: the frame's page is the first or second sheet.
void KnapperIcon(const StoryFigure& f, int x, int y) {
    // Wraps negative frames too, so -1 becomes 7. Frames 4..7 come from the next sheet: frame 5
    // uses slot 71 at u 32.
    const int frame = ((f.moodFrame % 8) + 8) % 8;
    Faded(f.moodTime / 10.0);
    DrawTexturedQuad128(kQuessaButtonsSlot + frame / 4, (frame % 4) * 32, 86, 32, 25, x, y, 0);
}

void FirstMoodIcon(const StoryFigure& f) {
    if (!SpritesShown()) return;
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
    if (f.mood == 1) {
        DrawTexturedQuad128(kTobbinExtraSlot, 0, 86, 19, 42, x + 15, y - 35, 0);
    } else if (f.mood == 3) {
        KnapperIcon(f, x + 6, y - 20);
    }
    // Restores full opacity after the faded icon.
    SetDrawColor(1, 1, 1, 1);
}

void SecondMoodIcon(const StoryFigure& f) {
    if (!SpritesShown()) return;
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
    if (f.mood == 2) {
        const double t = f.moodTime;
        // Fades in over times 0..10 and out over 90..100, so t = 95 gives alpha 0.5.
        Faded(t < 10.0 ? t / 10.0 : (t > 90.0 ? (100.0 - t) / 10.0 : 1.0));
        // The lift stays at 10 until t = 90 and then falls to 0, so t = 95 lifts the icon by 5.
        const int lift = static_cast<int>(std::trunc(std::min(10.0, 100.0 - t)));
        DrawTexturedQuad128(kQuessaShrugSlot, ((f.moodFrame % 3) + 3) % 3 * 30, 86, 30, 25, x + 8, y - 2 - lift, 0);
    } else if (f.mood == 3) {
        KnapperIcon(f, x + 5, y - 25);
        if (f.moodFrame >= 0 && f.moodFrame < 9) {
            // Only frames 0..8 show the dot. Its texel column steps 32, 16, 0, 16, 32 and so on.
            static const int kDot[9] = {2, 1, 0, 1, 2, 1, 0, 1, 2};
            SetDrawColor(1, 1, 1, 1);
            DrawTexturedQuad128(kQuessaButtonsSlot, kDot[f.moodFrame] * 16, 113, 16, 16, x + 12, y - 11, 0);
        }
    }
    SetDrawColor(1, 1, 1, 1);
}

}  // namespace

// A backdrop depth of 25048 puts the line at 25.
double MallStructureLine() { return kStructureDepth - StageScroll.backdropDepth + 25.0; }

void DrawMallStructureBack() { DrawStructure(kBackQuads); }

void DrawMallStructureFront() { DrawStructure(kFrontQuads); }

void DrawStoryPair(const StoryPair& pair) {
    // Nothing is drawn once a fade to black is nearly complete.
    if (FadeToBlack[0] && ScreenFadeAlpha > 0.98) return;
    const StoryFigure& first = pair.figure[0];
    // `firstHidden` takes effect only on difficulty 0 or 3.
    const bool firstHidden = pair.firstHidden && (DifficultyIndex == 0 || DifficultyIndex == 3);
    if (!firstHidden) {
        // State 31 hides the figure, but its mood icon is still drawn.
        if (first.state != 31) {
            const double h = InScene() || EasyOrHard() ? 85.0 : 101.0;
            // Only the first figure's top has the scene scroll added.
            DrawFigure(first, std::floor(kCanvasHeight - first.y) + pair.scroll, h, false);
        }
        FirstMoodIcon(first);
    }
    if (!InScene() && EasyOrHard() && EndingClock < kSecondFigureEntrance) return;
    const StoryFigure& second = pair.figure[1];
    DrawFigure(second, std::floor(kCanvasHeight - second.y), 85.0, true);
    SecondMoodIcon(second);
}

void DrawStoryCharacter(int record) {
    // Records other than 0 and 1 are ignored.
    if (record < 0 || record > 1) return;
    const SceneActorRecord& actors = SceneActors[record];
    StoryPair pair{};
    for (int c = 0; c < 2; c++) {
        const SceneFigureTrack& t = actors.track[c];
        // The track's `half` becomes the sheet half, and `mode` becomes the state.
        pair.figure[c] = StoryFigure{t.x, t.y, t.half, t.sheetLeft, t.sheetRight, t.facing,
                                     t.mode, t.mood, t.moodTime, t.moodFrame};
    }
    pair.firstHidden = actors.firstHidden != 0;
    pair.scroll = SceneScroll;
    DrawStoryPair(pair);
}
