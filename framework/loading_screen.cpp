#include "framework/loading_screen.h"

#include "framework/shell.h"

int32_t LoadingTotal;

// Stand-in until the fonts land.
uint32_t FontListBase;
// Stand-ins until the canvas projection lands: one canvas unit per pixel.
CanvasScaleRecord CanvasScale = {1.0, 1.0};
LetterboxOffsetRecord LetterboxOffset;

// Stand-ins until the loading screen lands: nothing is drawn, and the window
// counts as shown after its first (empty) picture.
bool ShowLoadingScreen() {
    if (WindowShowState == 1) WindowShowState = 2;
    return true;
}
void ClearLoadingScreenState() {}
void BuildFontDisplayLists() {}

// Stand-ins until the loading screen lands: nothing to pump or draw.
bool PumpWhileLoading(bool) { return false; }
void AdvanceLoadingProgress(double) {}
