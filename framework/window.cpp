#include "framework/window.h"

#include "framework/options.h"

uint8_t GraphicsReady;
uint8_t WindowInactive;
int32_t SwapIntervalState;
int32_t PointerLightMode;
PointerFlagsRecord PointerFlags;
// Stand-ins until the window lands.
uint8_t FullScreenActive;
int32_t ScreenWidth = 800;
int32_t ScreenHeight = 600;
DisplayModeEntry DisplayModeList[30];
int32_t DisplayModeCount;
DisplayModeRecord DesktopMode;
DisplayModeRecord ChosenDisplayMode;

// Stand-ins until the window and OpenGL context land: no window is made and
// start-up goes on as if it had been.
void ReadDesktopMode() {}
void BuildDisplayModeList() {}
void ComputeScreenSize() {}
bool InitGraphics() { return true; }
void ShutdownGraphics() { GraphicsReady = 0; }
void ApplyGamma(bool) {}
void BringWindowToFront() {}
void ShowWindowNoActivate() {}
void RaiseMainWindow() {}
void UpdateCursorVisibility(bool show) { PointerFlags.cursorShown = show ? 1 : 0; }
void SetSystemCursorVisible(bool) {}
bool SwapIntervalSupported() { return false; }
void SetSwapInterval(int) {}
void PresentFrame() {}

// Stand-ins until the window lands: no window to toggle or to tell about its
// events; the resolution option has no modes to choose from.
void ToggleFullScreen(bool) {}
void ApplyResolutionOption() {}
void MainWindowProc(int32_t, int32_t, int32_t) {}

// Stand-in until the window lands: sets the swap interval from "Vertical
// sync" when it is not "auto", or puts the option back to "auto" when the
// driver cannot set it.
void ApplyVerticalSyncOption() {
    int vsync = FrameworkOption(OPT_VERTICAL_SYNC);
    if (vsync == 0) return;
    if (SwapIntervalSupported()) {
        SetSwapInterval(vsync == 1 ? 1 : 0);
        SwapIntervalState = vsync == 1 ? 1 : 2;
    } else {
        SetFrameworkOptionValue(OPT_VERTICAL_SYNC, 0);
    }
}
