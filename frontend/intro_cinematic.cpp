#include "frontend/intro_cinematic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/items/holiday_theme.h"
#include "game/scenes/scenes.h"
#include "render/actors/dialogue_bubbles.h"
#include "render/colour.h"
#include "render/effects/devils.h"
#include "render/primitives.h"
#include "render/stage/mall_end_structure.h"
#include "render/stage/scene_layers.h"
#include "render/stage/stage_ends.h"
#include "render/stage/view_loops.h"
#include "render/text.h"

namespace {

// The six captions: two groups, the time and the place. Each line rises
// over 20 units from its start and fades over 50 units at its group's end.
struct Caption {
    double start;
    double end;  // the group's end; the fade-out starts 50 units before it
    double y[3];
    const char* lines[3];
};
constexpr int kCaptions = 6;
const Caption kCaptionTable[kCaptions] = {
    {30.0, 500.0, {150.0}, {"The time:"}},
    {130.0, 500.0, {180.0}, {nullptr}},  // the date, by the holiday theme
    {230.0, 500.0, {210.0, 230.0}, {"Mere hours after Tobbin Quarterback's", "most important game to date."}},
    {530.0, 1200.0, {150.0}, {"The place:"}},
    {630.0, 1200.0, {180.0}, {"A ghost town next to the Old Hob Highway."}},
    {730.0,
     1200.0,
     {210.0, 230.0, 250.0},
     {"Halfway between the Wolverine Stadium", "and a celebratory sundae at the", "Silver Ring Ice Cream Parlor."}},
};
const char* const kSpokenCaptions[kCaptions] = {
    "The time:",
    nullptr,
    "Mere hours after Tobbin Quarterback's most important game to date.",
    "The place:",
    "A ghost town next to the Old Hob Highway.",
    "Halfway between the Wolverine Stadium and a celebratory sundae at the Silver Ring Ice Cream Parlor.",
};

const char* DateLine() {
    return HolidayTheme == HOLIDAY_NEW_YEAR ? "January 1, 1997, 12:05 a.m." : "September 13, 1996, 7:05 p.m.";
}

double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Line keys whose bubbles show at once, without the fade-in.
bool ShownWithoutFade(int32_t key) {
    static const int32_t kKeys[] = {3,  4,  7,  8,  12, 13, 14, 15, 16, 17, 21, 22, 23, 26, 27, 32,
                                    33, 34, 35, 36, 37, 38, 39, 40, 44, 45, 46, 47, 48, 49, 51, 53,
                                    63, 67, 68, 69, 75, 76, 77, 78, 79, 80, 81, 82, 85, 92, 95, 97, 103};
    for (int32_t k : kKeys)
        if (k == key) return true;
    return false;
}

bool EndingOnOuterDifficulty() { return DifficultyIndex == 0 || DifficultyIndex == 3; }

// The point a bubble's tail reaches: just over its speaker's head. In the
// intro and on easy and hard the hero (speaker 0) and the demon (speaker 1)
// are the scene's two figures; a third character speaks from beside them.
// On very easy and very hard the ending's characters stand where its fade
// to black has put them, (400, 342) and (395, 400).
void TailTip(const DialogueBubble& b, double& x, double& y) {
    constexpr double kHeadX = 23.0, kOverHead = 2.0;
    if (CinematicActive || !EndingOnOuterDifficulty()) {
        const SceneActorRecord& actors = SceneActors[CinematicActive ? kIntroActor : kEndingActor];
        if (b.speaker <= 1) {
            const SceneFigureTrack& t = actors.track[b.speaker];
            if (t.sheetLeft != 0 || t.sheetRight != 0) {
                x = t.x + kHeadX;
                y = t.y + kOverHead;
                return;
            }
        }
        x = b.speaker == 1 ? 520.0 : 280.0;
        y = b.speaker == 2 && !CinematicActive ? 255.0 : 315.0;
        return;
    }
    const bool first = b.speaker == 1;
    x = (first ? 400.0 : 395.0) + kHeadX;
    y = (first ? 342.0 : 400.0) + kOverHead;
    if ((b.id == 95 || b.id == 97) && DialogueBubbleAge(b) <= 675.0) y -= 40.0;
}

// The bubble's top-left corner: its tail's end on the tip, the whole bubble
// kept on the canvas.
void BubbleCorner(const DialogueBubble& b, const BubbleCell& cell, int& left, int& top) {
    double x = 0.0, y = 0.0;
    TailTip(b, x, y);
    double l = cell.tailLeft ? x - 1.0 : x - (cell.w - 2.0);
    double t = y - cell.h;
    l = std::clamp(l, 0.0, static_cast<double>(kCanvasWidth - cell.w));
    t = std::clamp(t, 0.0, static_cast<double>(kCanvasHeight - cell.h));
    left = static_cast<int>(l);
    top = static_cast<int>(t);
}

}  // namespace

double CaptionAlpha(int line, double clock) {
    if (line < 0 || line >= kCaptions) return 0.0;
    const Caption& c = kCaptionTable[line];
    if (clock <= c.start || clock >= c.end) return 0.0;
    double rise = Clamp01((clock - c.start) / 20.0);
    double fall = 1.0 - (clock - (c.end - 50.0)) / 50.0;
    return std::min(rise, Clamp01(fall));
}

void DrawCinematicCaptions() {
    double clock = CinematicClock;
    // Each line is spoken once, in order: a line waits for the one before
    // it, so skipped frames still give all six in turn.
    for (int i = 0; i < kCaptions; i++) {
        if (clock <= kCaptionTable[i].start || CaptionSpeechState != i) continue;
        SpeakText(i == 1 ? DateLine() : kSpokenCaptions[i]);
        CaptionSpeechState = i + 1;
    }
    for (int i = 0; i < kCaptions; i++) {
        double alpha = CaptionAlpha(i, clock);
        if (alpha <= 0.0) continue;
        const Caption& c = kCaptionTable[i];
        for (int k = 0; k < 3; k++) {
            const char* text = i == 1 && k == 0 ? DateLine() : c.lines[k];
            if (!text) break;
            double width = DrawGlyphText(text, 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
            DrawGlyphText(text, 0, 0, 1, 0, nullptr, 0, 0, 0, 400.0 - width / 2.0, c.y[k], 1.0, alpha);
        }
    }
}

void DrawCinematicScene() {
    const IntroSceneRecord& s = IntroScene;
    BindUntextured();
    bool veryHigh = VeryHighContrast();
    // The body, its two wheels turned by their angles, the blinking lights
    // and the moving part.
    if (veryHigh) {
        bool still = s.wheelAngle[0] == 0.0 && s.wheelAngle[1] == 0.0;
        SetDrawColor(still ? 1.0 : 0.0, still ? 0.0 : 1.0, 0.0, 1.0);
    } else {
        SetDrawColor(0.55, 0.12, 0.1, 1.0);
    }
    DrawUntexturedQuad(s.x, kCanvasHeight - s.y, s.x + 120.0, kCanvasHeight - (s.y + 36.0));
    for (int w = 0; w < 2; w++) {
        double cx = s.x + (w == 0 ? 25.0 : 95.0), cy = s.y + 40.0;
        if (!veryHigh) SetDrawColor(0.1, 0.1, 0.1, 1.0);
        // A wheel: a block whose width follows its turn, so it reads as spin.
        double a = s.wheelAngle[w] * 3.14159265358979 / 180.0;
        double half = 10.0;
        double ox = half * (0.4 + 0.6 * std::abs(std::cos(a)));
        DrawUntexturedQuad(cx - ox, kCanvasHeight - (cy - half), cx + ox, kCanvasHeight - (cy + half));
    }
    if (s.lightTimer < 6.0 && static_cast<int>(s.lightTimer) % 2 == 0) {
        if (!veryHigh) SetDrawColor(1.0, 0.95, 0.6, 1.0);
        DrawUntexturedQuad(s.x + 112.0, kCanvasHeight - (s.y + 8.0), s.x + 120.0, kCanvasHeight - (s.y + 14.0));
    }
    if (s.partTimer < 10.0) {
        if (!veryHigh) SetDrawColor(0.4, 0.4, 0.45, 1.0);
        double lift = s.partTimer * 2.0;
        DrawUntexturedQuad(s.x + 40.0, kCanvasHeight - (s.y - 10.0 - lift), s.x + 80.0,
                           kCanvasHeight - (s.y - lift));
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

void DrawDialogueBubbles() {
    if (VeryHighContrast() && GameSettings.blendMode == 2) return;
    for (const DialogueBubble& b : DialogueBubbles) {
        if (b.id == 0) continue;
        double age = DialogueBubbleAge(b);
        bool endingOuter = !CinematicActive && EndingOnOuterDifficulty();
        if (ShownWithoutFade(b.id) || b.speaker == 2 || (endingOuter && b.speaker == 1)) age = 50.0;
        double alpha = age < 4.0 ? age * 0.25 : 1.0;
        const BubbleCell* cell = DialogueBubbleCell(b.id);
        if (!cell) continue;
        int left = 0, top = 0;
        BubbleCorner(b, *cell, left, top);
        SetDrawColor(1.0, 1.0, 1.0, alpha);
        DrawTexturedQuad(kBubbleSheetSlot + cell->page, cell->u, cell->v, cell->w, cell->h, left, top);
        if (alpha < 1.0) SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
}

void DrawCinematic() {
    double clock = CinematicClock;
    if (clock > 800.0) {
        // The intro picture behind the scene, placed as the first stage shows
        // it above the fall once the intro hands over.
        if (GameSettings.contrastMode < 2 && CinematicActive) DrawIntroPicture();
        DrawCinematicScene();
    }
    if (clock < 1000.0) {
        double alpha = Clamp01(1.0 - (clock - 800.0) / 200.0);
        if (VeryHighContrast())
            SetDrawColor(0.0, 0.0, 0.0, alpha);
        else
            SetDrawColor(0.078125, 0.1171875, 0.25390625, alpha);
        BindUntextured();
        DrawUntexturedQuad(0.0, kCanvasHeight, 800.0, 0.0);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
    if (clock > 700.0) {
        // The figures fade in over the cover.
        SetDrawColor(1.0, 1.0, 1.0, Clamp01((clock - 700.0) / 100.0));
        DrawStoryCharacter(kIntroActor);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
    DrawCinematicCaptions();
    // The devils that carry the demon off, the debris and the sparks of the
    // scene, then the spoken lines over them.
    if (IntroEffects.devilTimer != 0.0) DrawDevils();
    DrawDebrisParticles();
    DrawSparks();
    DrawDialogueBubbles();
}
