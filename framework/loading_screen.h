// The loading screen, the message pump inside long loads, the loading
// progress and the display-list bitmap font.
#pragma once

#include <cstdint>

#include "framework/canvas_projection.h"  // CanvasScale, LetterboxOffset
#include "framework/loading_progress.h"    // LoadingTotal

struct LoadingScreenRecord {
    double zoom;
    uint8_t fadeOutRunning;
    double fadeLevel;
    uint8_t firstFramePending;   // the first frame after loading is still to come
    uint8_t smallFontLoaded;
    uint8_t fullReloadRunning;
    double pumpStartMs;    // when the pump was last reset
    double lastFrameMs;    // when the pump last drew
    double lastCheckMs;    // when the pump was last asked
    double budgetMs;
    double done;           // load steps done
    int32_t barWidth;      // 0..100
};

extern LoadingScreenRecord LoadingScreen;
extern uint32_t FontListBase;  // first of the font's 271 display lists (kFontListCount), 0 = none

// The first showing registers the screen as the loaders' progress listener.
bool ShowLoadingScreen(bool first, bool reload);
// Loads every picture group with the loading screen up, waits for its
// fade-out and dims the first frame.
void LoadGameTextures();
// A rebuild of every picture: the loading picture, the fonts and the front
// end's pictures at once, the game's at the next full load (it sets
// TextureReloadPending).
void ReloadAllTextures();
bool DrawLoadingScreen(bool first, bool last, bool noPump);
void DrawLoadingProgress(bool reload);
void DrawColorSchemeCaption();
void DrawLoadingBar();
void AdvanceLoadingProgress(double steps);
bool PumpWhileLoading(bool reset);
// Clears the animation and fade state between the loading phases.
void ClearLoadingScreenState();
void BuildFontDisplayLists();
void DeleteFontDisplayLists();
