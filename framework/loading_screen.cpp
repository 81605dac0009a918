// The loading screen, the pump inside long loads, the loading progress and
// the display-list bitmap font.
#include "framework/loading_screen.h"

#include <cmath>

#include "framework/canvas_projection.h"
#include "framework/clock.h"
#include "framework/input.h"
#include "framework/loading_progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/texture_tables.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "platform/sys.h"
#include "platform/sys_window.h"
#include "render/colour.h"
#include "render/glyph_layout.h"
#include "render/text.h"

LoadingScreenRecord LoadingScreen;
// 0 means no lists exist; BuildFontDisplayLists and DeleteFontDisplayLists rely on this.
uint32_t FontListBase;

namespace {

// The loading screen's red, used for the clear colour, the background fill and the fade-out quad.
constexpr double kDarkRed = 0.2265625;
constexpr int kLoadingSlot = 67;
// PumpWhileLoading draws one frame for each 30 ms of time budget.
constexpr double kFrameMs = 30.0;
// The budget is capped so that after a stall at most five frames are drawn: 180, 150, 120, 90, 60,
// and it stops at 30.
constexpr double kMaxCatchUpMs = 180.0;
constexpr int32_t kCaptionStyle = 8;  // white, from the small alphabet sheet
// The font sheet: 18 glyph cells of 14 x 17 texels per row.
constexpr int kFontSheetColumns = 18;
constexpr int kFontCellWidth = 14;
constexpr int kFontCellHeight = 17;

// A textured quad in OpenGL canvas coordinates (y upwards); v counts from
// the top of the picture.
void TexturedQuad(double left, double bottom, double right, double top, double u0, double vTop, double u1,
                  double vBottom) {
    // Corners go in the order top-left, top-right, bottom-right, bottom-left.
    qglBegin(GL_QUADS);
    qglTexCoord2d(u0, vTop), qglVertex2d(left, top);
    qglTexCoord2d(u1, vTop), qglVertex2d(right, top);
    qglTexCoord2d(u1, vBottom), qglVertex2d(right, bottom);
    qglTexCoord2d(u0, vBottom), qglVertex2d(left, bottom);
    qglEnd();
}

void FlatQuad(double left, double bottom, double right, double top, double r, double g, double b, double a) {
    // Texturing is switched off only for this quad and switched back on, since the other drawing
    // here expects it enabled.
    qglDisable(GL_TEXTURE_2D);
    SetDrawColor(r, g, b, a);
    qglBegin(GL_QUADS);
    qglVertex2d(left, top);
    qglVertex2d(right, top);
    qglVertex2d(right, bottom);
    qglVertex2d(left, bottom);
    qglEnd();
    qglEnable(GL_TEXTURE_2D);
}

void FillCanvasDarkRed() {
    qglClear(GL_COLOR_BUFFER_BIT);
    FlatQuad(0, 0, kCanvasWidth, kCanvasHeight, kDarkRed, 0, 0, 1);
}

void BindSlot(int slot) { qglBindTexture(GL_TEXTURE_2D, TextureNames[slot]); }

// The logo scaled about its rest centre (404, 348).
void DrawZoomedLogo(double zoom, double alpha) {
    SetDrawColor(1, 1, 1, alpha);
    // The half size is 128 x 96 times the zoom, taken from the top three quarters of the picture.
    // At zoom 1 this matches DrawRestingLogo's 276..532 x 252..444.
    TexturedQuad(404 - 128 * zoom, 348 - 96 * zoom, 404 + 128 * zoom, 348 + 96 * zoom, 0, 0, 1, 0.75);
}

void DrawRestingLogo() {
    BindSlot(kLoadingSlot);
    SetDrawColor(1, 1, 1, 1);
    TexturedQuad(276, 252, 532, 444, 0, 0, 1, 0.75);
    // The picture's bottom quarter, drawn near the lower right.
    TexturedQuad(583, 1, 839, 65, 0, 0.75, 1, 1);
}

void LoadSmallFont() {
    LoadTextureCached(FirstFontPicture.name, TextureNames[kAlfabet4Slot], FirstFontPicture.filter,
                      FirstFontPicture.mode, kAlfabet4Slot);
    LoadingScreen.smallFontLoaded = 1;
}

void LoadLoadingPicture() {
    LoadTextureCached(LoadingPicture.name, TextureNames[kLoadingSlot], LoadingPicture.filter, LoadingPicture.mode,
                      kLoadingSlot);
}

// Drains the window's messages; a quit while loading ends the program at
// once (saving first). A second copy's request to come to the front is
// answered here too, as between the passes of the state loop.
void PumpLoadingMessages() {
    if (Sys_PollRaiseRequest()) RaiseMainWindow();
    while (PollInputEvent())
        if (InputEvent.type == 6) ShutdownPlatformAndExit();
}

// The last loading frame starts the fade-out; reloads after a display
// change draw their own frames instead.
void ShowLastFrame() {
    if (!LoadingScreen.fullReloadRunning) DrawLoadingScreen(false, true, false);
}

}  // namespace

bool ShowLoadingScreen(bool first, bool reload) {
    // The hooks are registered only on the first show, and later calls keep them.
    if (first) RegisterLoadingProgress({AdvanceLoadingProgress, PumpWhileLoading, ShowLastFrame});
    CreateTextureNames();
    ResetProjection();
    SetClearColor(kDarkRed, 0, 0, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
    qglEnable(GL_TEXTURE_2D);
    qglEnable(GL_BLEND);
    qglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (!first) {
        // After a display change: the static frame, then everything again
        // in the new context.
        ClearTextureSlotFlags();
        DrawLoadingProgress(true);
        BuildFontDisplayLists();
        ClearTextureGroupFlags();
        LoadFrontEndTextures(false);  // once: the game's textures below leave them be
        // The flag makes PumpWhileLoading return false at once and ShowLastFrame do nothing.
        // LoadAllTextures therefore draws no animated frames over the static one.
        LoadingScreen.fullReloadRunning = 1;
        LoadAllTextures();
        LoadingScreen.fullReloadRunning = 0;
        return true;
    }

    LoadLoadingPicture();
    FillCanvasDarkRed();
    DrawRestingLogo();
    // The reload path loads the game's textures with the animated pump, then rebuilds the font
    // lists.
    if (reload) {
        ClearTextureGroupFlags();
        LoadGameTextures();
        BuildFontDisplayLists();
        return true;
    }
    // A window still pending (state 1) is shown now, after the first drawing.
    if (WindowShowState == 1) {
        WindowShowState = 2;
        ShowPendingWindow();
    }
    ForceCursorHidden();
    // The reset pump starts the frame timing and draws the first animated frame.
    PumpWhileLoading(true);
    LoadSmallFont();
    return true;
}

void DrawLoadingProgress(bool reload) {
    // The picture is reloaded when its slot was marked incomplete, for example after
    // ClearTextureSlotFlags.
    if (!TextureSlots[kLoadingSlot].complete) LoadLoadingPicture();
    FillCanvasDarkRed();
    BindSlot(kLoadingSlot);
    SetDrawColor(1, 1, 1, 1);
    // Only the top quarter of the picture is drawn, with no zoom or echoes.
    TexturedQuad(276, 316, 532, 380, 0, 0, 1, 0.25);
    SpeakText("Loading.");
    LoadingScreen.firstFramePending = 0;
    LoadSmallFont();
    DrawColorSchemeCaption();
    PresentFrame();
    if (reload && WindowShowState == 1) WindowShowState = 2;
}

bool DrawLoadingScreen(bool first, bool last, bool noPump) {
    LoadingScreenRecord& s = LoadingScreen;
    // Once the fade has ended, later calls only drain messages and keep reporting the end.
    if (s.fadeOutRunning && s.fadeLevel <= 0.0) {
        if (!noPump) PumpLoadingMessages();
        return true;
    }
    if (first) {
        s.zoom = 1.0;
        s.fadeOutRunning = 0;
    } else {
        // Alpha falls as the zoom grows (1 - zoom / 2), so zoom 1 gives 0.5 and zoom 2 gives 0.
        s.zoom += 0.01;
    }
    if (last) {
        s.fadeOutRunning = 1;
        s.fadeLevel = 1.0;
    }

    FillCanvasDarkRed();
    BindSlot(kLoadingSlot);
    DrawZoomedLogo(s.zoom, 1.0 - s.zoom * 0.5);
    // An echo appears only when its scaled zoom exceeds 1. At zoom 1.5, echo 0.8 gives 1.2 and is
    // drawn, while 0.6 gives 0.9 and is skipped.
    for (double echo : {0.8, 0.6, 0.4, 0.2}) {
        double z = s.zoom * echo;
        if (z > 1.0) DrawZoomedLogo(z, 1.0 - z * 0.5);
    }
    DrawRestingLogo();
    DrawColorSchemeCaption();
    if (s.fadeOutRunning) {
        // Falling 0.07 per frame, the fade ends after 15 frames, about 450 ms at 30 ms each.
        s.fadeLevel -= 0.07;
        if (s.fadeLevel < 0.0) s.fadeLevel = 0.0;
        FlatQuad(0, 0, kCanvasWidth, kCanvasHeight, kDarkRed, 0, 0, 1.0 - s.fadeLevel);
    }
    if (!noPump) PumpLoadingMessages();
    DrawLoadingBar();
    if (GraphicsReady) {
        // The first frame after a game load touches the loaded textures once, before the swap.
        if (s.firstFramePending && !TexturesTouched) {
            TouchLoadedTextures();
            TexturesTouched = 1;
        }
        Sys_SwapBuffers();
    }
    return s.fadeOutRunning && s.fadeLevel <= 0.0;
}

void DrawColorSchemeCaption() {
    if (!LoadingScreen.smallFontLoaded) return;
    static const char* const kSchemeNames[] = {
        "BLACK AND WHITE COLOR SCHEME", "SEPIA COLOR SCHEME",   "ALIEN COLOR SCHEME",
        "VALENTINE COLOR SCHEME",       "CRYSTAL COLOR SCHEME", "VERDANT COLOR SCHEME",
    };
    int32_t scheme = GameSettings.colorScheme;
    int32_t contrast = GameSettings.contrastMode;
    auto centred = [](const char* text, double y) {
        // The first call is used only for its returned width. The second draws the caption centred
        // on x = 400.
        double width = DrawGlyphText(text, 0, 0, 0, 0, nullptr, 0, kCaptionStyle, 0, 0, 0, 1.0, 1.0);
        DrawGlyphText(text, 0, 0, 1, 0, nullptr, 0, kCaptionStyle, 0, 400 - width / 2, y, 1.0, 1.0);
    };
    // With a contrast mode on, the scheme caption moves up to 550 so the contrast caption can take
    // 570.
    if (scheme >= 1 && scheme <= 6) centred(kSchemeNames[scheme - 1], contrast != 0 ? 550 : 570);
    if (contrast == 1) centred("HIGH CONTRAST MODE", 570);
    if (contrast == 2) centred("VERY HIGH CONTRAST MODE", 570);
}

void DrawLoadingBar() {
    const LoadingScreenRecord& s = LoadingScreen;
    bool scheme = GameSettings.colorScheme >= 1 && GameSettings.colorScheme <= 6;
    bool contrast = GameSettings.contrastMode == 1 || GameSettings.contrastMode == 2;
    // The bar rises 22 units for each caption line; with both captions, y0 is 54.
    double y0 = 10 + (scheme ? 22 : 0) + (contrast ? 22 : 0);
    double a = 0.8 * (s.fadeOutRunning ? s.fadeLevel : 1.0);
    // Three quads: a 102 x 7 frame, a dark-red inside, and a fill barWidth (0..100) units wide.
    FlatQuad(349, y0, 451, y0 + 7, 0.8046875, 0.3515625, 0.09375, a);
    FlatQuad(350, y0 + 1, 450, y0 + 6, kDarkRed, 0, 0, a);
    FlatQuad(350, y0 + 1, 350 + s.barWidth, y0 + 6, 0.8203125, 0.5234375, 0.09765625, a);
    // The colour is reset to opaque white for whatever draws next.
    SetDrawColor(1, 1, 1, 1);
}

void AdvanceLoadingProgress(double steps) {
    // With no total the bar stays empty and done is not advanced.
    if (LoadingTotal == 0) {
        LoadingScreen.barWidth = 0;
        return;
    }
    LoadingScreen.done += steps;
    // For example, done 37.5 of a total of 150 gives 25 units; the result is clamped to 0..100.
    int32_t width = static_cast<int32_t>(LoadingScreen.done / LoadingTotal * 100.0);
    LoadingScreen.barWidth = width > 100 ? 100 : (width < 0 ? 0 : width);
}

bool PumpWhileLoading(bool reset) {
    LoadingScreenRecord& s = LoadingScreen;
    // During a full reload the loaders' pumps draw nothing and never report an end.
    if (s.fullReloadRunning) return false;
    double now = GetTimeMs();
    if (reset) {
        s.pumpStartMs = s.lastFrameMs = s.lastCheckMs = now;
        PumpLoadingMessages();
        DrawLoadingScreen(true, false, true);
        return false;
    }
    s.lastCheckMs = now;
    // The budget is the time since the last frame was drawn.
    s.budgetMs = now - s.lastFrameMs;
    if (s.budgetMs > kMaxCatchUpMs) s.budgetMs = kMaxCatchUpMs;
    if (s.budgetMs <= kFrameMs) return false;
    while (s.budgetMs > kFrameMs) {
        double start = GetTimeMs();
        bool ended = DrawLoadingScreen(false, false, false);
        double end = GetTimeMs();
        s.lastFrameMs = end;
        if (ended) return true;
        // Each frame costs its interval plus its own drawing time.
        s.budgetMs -= kFrameMs + (end - start);
    }
    return false;
}

void LoadGameTextures() {
    // The pictures decode on worker threads while the display settles.
    PrepareTexturesAhead();
    if (FullScreenActive) {
        // Give the display a moment to settle after the mode switch.
        double until = GetTimeMs() + 500.0;
        while (GetTimeMs() < until) Sys_Sleep(1);
    }
    LoadAllTextures();
    while (!PumpWhileLoading(false)) Sys_Sleep(1);
    // The first frame comes up out of the loading screen's dark red.
    DimOverlay = 1;
    DimOverlayAlpha = 1.0;
    // DrawLoadingScreen touches the textures once while this flag is set; DrawLoadingProgress
    // clears it.
    LoadingScreen.firstFramePending = 1;
}

void ReloadAllTextures() {
    ClearTextureSlotFlags();
    LoadingScreen.fullReloadRunning = 1;
    LoadLoadingPicture();
    ClearTextureGroupFlags();
    DrawLoadingProgress(false);
    BuildFontDisplayLists();
    LoadFrontEndTextures(false);
    LoadingScreen.fullReloadRunning = 0;
    // The game's pictures are rebuilt by the next full load, which waits
    // while a ticket is open.
    TextureReloadPending = 1;
}

void ClearLoadingScreenState() {
    // The progress count and the flags that belong to the context stay.
    LoadingScreen.zoom = 0.0;
    LoadingScreen.fadeOutRunning = 0;
    LoadingScreen.fadeLevel = 0.0;
    LoadingScreen.firstFramePending = 0;
    LoadingScreen.fullReloadRunning = 0;
}

void BuildFontDisplayLists() {
    // Only the first call builds. DeleteFontDisplayLists resets the base so that a later call
    // builds again.
    if (FontListBase != 0) return;
    FontListBase = qglGenLists(kFontListCount);
    BindSlot(kFontSheetSlot);
    for (int i = 0; i < kFontGlyphsPerFont * kFontCount; i++) {
        // Glyph i lies in column i mod 18 and row i div 18. For example, glyph 20 is at u0 28/256
        // and v0 17/256.
        double c = i % kFontSheetColumns, r = i / kFontSheetColumns;
        double u0 = kFontCellWidth * c / 256.0, v0 = kFontCellHeight * r / 256.0;
        qglNewList(FontListBase + static_cast<GLuint>(i), GL_COMPILE);
        TexturedQuad(0, 0, kFontCellWidth, kFontCellHeight, u0, v0, u0 + kFontCellWidth / 256.0,
                     v0 + kFontCellHeight / 256.0);
        // Each list ends by moving the pen by the glyph's advance, so lists called one after
        // another lay out a line of text.
        qglTranslated(FontAdvanceWidths[i], 0, 0);
        qglEndList();
    }
}

void DeleteFontDisplayLists() {
    if (FontListBase != 0) qglDeleteLists(FontListBase, kFontListCount);
    // The base is zeroed even when no lists existed.
    FontListBase = 0;
}
