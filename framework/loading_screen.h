// The loading screen, the canvas projection and the bitmap fonts.
#pragma once

#include <cstdint>

// Stand-in until the fonts land: the first of the 271 font display lists.
extern uint32_t FontListBase;
// The canvas projection's results, used to map pointer positions.
struct CanvasScaleRecord {
    double x, y;
};
struct LetterboxOffsetRecord {
    int32_t x, y;
};
extern CanvasScaleRecord CanvasScale;
extern LetterboxOffsetRecord LetterboxOffset;

// Number of loading steps the loading bar counts to.
extern int32_t LoadingTotal;

bool ShowLoadingScreen();
void ClearLoadingScreenState();
void BuildFontDisplayLists();
// Keeps the window answering during long loads; true once the loading
// screen's fade-out has ended.
bool PumpWhileLoading(bool reset);
// Moves the loading bar on by `steps` (a sound counts 1).
void AdvanceLoadingProgress(double steps);
