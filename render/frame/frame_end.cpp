/*
 * Ends every drawn frame, in a run and in the front end. Once textures are ready it lays the
 * ticket, the framework settings screen or the global-scores cache view, the frame-rate bar and
 * the status line over the picture. It then draws the letterbox, then the pointer sprite unless a
 * cursor flag is set, and presents. The pointer is the trailing pointer light during live play in
 * the pointer scheme, and the menu hand otherwise. The frame-rate bar formats the shared frame
 * statistics into one line.
 */
#include "render/frame/frame_end.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_drawing.h"
#include "frontend/tickets/ticket_state.h"
#include "game/game_state.h"
#include "game/run/game_step.h"
#include "game/run/pointer_panel.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"

namespace {

constexpr int kFpsShortForm = 1;
constexpr int kPointerScheme = 2;
constexpr double kTrailReach = 3.0;

// Live play only: not in the front end, a pause, game over, demo runs, scripted scenes or
// cinematics. In any of those DrawMouseLight falls back to the menu hand.
bool PointerLightShown() {
    return !InFrontEnd && ControlScheme == kPointerScheme && !GameOverFlag && !PausedFlag && !DemoRunActive &&
           !ScriptedSceneActive && !CinematicActive;
}

// The run's pointer: a glow that trails the pointer by at most three pixels,
// under the pointer's own sprite.
void DrawPointerLight(int px, int py) {
    const bool veryHigh = GameSettings.contrastMode == kContrastVeryHigh;
    const int blend = GameSettings.blendMode;
    // At very high contrast with a non-zero blend mode, a white 32 x 32 block centred on the
    // pointer is drawn first, its y flipped against 600. Blend mode 2 shows only that block.
    if (veryHigh && blend != 0) {
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        DrawUntexturedQuad(px - 16, 584 - py, px + 16, 616 - py);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
        if (blend == 2) return;
    }
    // The glow sits at the trail slot one past the current index, wrapping at kPointerTrailLength.
    // If that point is more than three pixels off, it is pulled back along the same direction: a
    // point 10 px to the right becomes (px + 3, py).
    const PointerTrailPoint& oldest = PointerLightTrail[(PointerSchemeState.trail + 1) % kPointerTrailLength];
    int x = oldest.x, y = oldest.y;
    const double dx = x - px, dy = y - py;
    if (std::sqrt(dx * dx + dy * dy) > kTrailReach) {
        const double a = std::atan2(dy, dx);
        x = static_cast<int>(px + kTrailReach * std::cos(a));
        y = static_cast<int>(py + kTrailReach * std::sin(a));
    }
    if (veryHigh && blend == 1) SetDrawColor(0.3, 1.0, 0.3, 1.0);
    static constexpr int kGlowFrames[6] = {0, 1, 2, 3, 2, 1};
    // The glow steps through 32-pixel cells 0 1 2 3 2 1 starting at u 65. A negative frame counter
    // is lifted into 0..5 before the table lookup.
    int counter = PointerSchemeState.frame % 6;
    if (counter < 0) counter += 6;
    DrawTexturedQuad(kPointerSheetSlot, kGlowFrames[counter] * 32 + 65, 224, 32, 32, x - 16, y - 16);
    DrawTexturedQuad(kPointerSheetSlot, 193, 224, 32, 32, px - 16, py - 16);
    if (veryHigh && blend == 1) SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// The menu's pointing hand; it turns on its side while it drags a value.
void DrawMenuPointer(int px, int py) {
    // An edit the pointer began in the value box, still under the pointer.
    const bool dragging = MenuState.editedItemId != 0 && MenuState.keyEditSlot < 0 && MenuState.inputMode == 1;
    if (!dragging) {
        DrawTexturedQuad(kMenuPointerSheetSlot, 192, 189, 64, 64, px - 2, py - 2);
        return;
    }
    qglPushMatrix();
    qglTranslated(px - 2, 538 - py, 0.0);
    qglRotated(90.0, 0.0, 0.0, 1.0);
    DrawTexturedQuad(kMenuPointerSheetSlot, 192, 189, 64, 64, 60, kCanvasHeight);
    qglPopMatrix();
}

char ClockSourceLetter() {
    if (GameTimer.mode == 1) return '1';
    if (GameTimer.mode == 2) return '0';
    return '?';
}

char RateLimiterLetter() {
    static constexpr char kLetters[3] = {'N', 'G', '0'};
    int v = FrameworkOption(OPT_RATE_LIMITER) % 3;
    if (v < 0) v += 3;
    return kLetters[v];
}

}  // namespace

void FinishFrame() {
    if (TexturesReady) {
        // The ticket shows while one is open or any is queued; an open settings screen hides the
        // cache view.
        if (TicketState != 0 || TicketQueue.count != 0) DrawTicket();
        if (FrameworkScreenActive)
            DrawFrameworkSettingsScreen();
        else if (FrameworkOption(OPT_VIEW_GLOBAL_CACHE) != 0)
            DrawGlobalScoresCacheView(0);
        if (FrameworkOption(OPT_FPS_DISPLAY) != 0) DrawFpsOverlay();
        if (StatusLineTimer != 0.0) DrawStatusLine();
    }
    // The letterbox and the present run even before textures are ready. The pointer comes after
    // the letterbox, so it lies over the borders.
    DrawLetterbox();
    // In the canvas the system cursor is hidden: the game draws its own
    // pointer while the pointer is in use.
    if (TexturesReady && !PointerFlags.cursorHideWanted && !PointerFlags.cursorShown) DrawMouseLight();
    // Touches the textures once after a load, then swaps.
    PresentOnPaint();
}

void DrawMouseLight() {
    if (PointerLightShown())
        DrawPointerLight(InputEvent.x, InputEvent.y);
    else
        DrawMenuPointer(InputEvent.x, InputEvent.y);
}

void DrawStatusLine() {
    // A leading '*' marks an alert: the star is not printed, and the inner box takes the alert
    // colour instead of dark green.
    const bool alert = StatusLineText[0] == '*';
    const char* text = alert ? StatusLineText + 1 : StatusLineText;
    // The first call's return value is taken as the text width. The box is 20 pixels wider, and
    // the inner box leaves a one-pixel black edge.
    const int w = DrawFontText(text, 0, 0, 0, 0, 0, 0);
    SetDrawColor(0.0, 0.0, 0.0, 1.0);
    DrawUntexturedQuad(0, 0, w + 20, 20);
    if (alert)
        SetDrawColor(0.8, 0.2, 0.0, 1.0);
    else
        SetDrawColor(0.0, 0.3, 0.0, 1.0);
    DrawUntexturedQuad(1, 0, w + 19, 19);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    DrawFontText(text, alert ? 1 : 2, 10, kCanvasHeight, 0, 0, 1);
}

void DrawFpsOverlay() {
    const bool shortForm = FrameworkOption(OPT_FPS_DISPLAY) == kFpsShortForm;
    SetDrawColor(0.0, 0.0, 0.0, 1.0);
    DrawUntexturedQuad(0, 580, shortForm ? 53 : 800, 600);
    SetDrawColor(0.0, 0.3, 0.0, 1.0);
    DrawUntexturedQuad(1, 581, shortForm ? 52 : 799, 600);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);

    const FrameStatisticsRecord& s = FrameStatistics;
    const double seconds = (GetTimeMs() - s.startTime) / 1000.0;
    // The bar is drawn before this check, so it shows empty until a frame is counted and time has
    // passed. The check also keeps every later division by framesCounted or seconds off zero.
    if (s.framesCounted == 0 || seconds == 0.0) return;
    // For example, 120 frames over 2.0 s gives 60.0.
    const double rate = s.framesCounted / seconds;
    char text[400];
    if (shortForm) {
        std::snprintf(text, sizeof text, "%.1f", rate);
        const int width = DrawFontText(text, 0, 0, 0, 0, 0, 0);
        // Centres the number on x 27, the middle of the 53-pixel bar: a 30-pixel text starts at 27
        // - 15 = 12.
        DrawFontText(text, 2, 27 - static_cast<int>(width * 0.5), 20, 0, 0, 1);
        return;
    }
    // The full line is appended in four pieces into the 400-byte buffer. Each of the first three
    // counts advances the write position and shrinks the space left.
    int n = std::snprintf(text, sizeof text, "%.1f:%c:%c", rate, ClockSourceLetter(), RateLimiterLetter());
    n += std::snprintf(text + n, sizeof text - n, "   F:%d   L:%d   R:%d", s.framesCounted, s.stepsRun,
                       s.framesDrawn);
    n += std::snprintf(text + n, sizeof text - n, "   A:%.1f   L:%.1f   H:%.1f   C:%d   S:%d   F:%d",
                       s.frameTimeSum / s.framesCounted, s.shortestFrame, s.longestFrame, s.framesAbove50,
                       s.framesAboveMean, s.framesBelowMean);
    std::snprintf(text + n, sizeof text - n, "   T:%.1fs   L:%.1fs   R:%.1fs   D:%d   S:%d", seconds,
                  s.timeInSteps / 1000.0, s.timeDrawing / 1000.0, s.leftoversCarried, s.sleeps);
    DrawFontText(text, 2, 10, 20, 0, 0, 1);
}
