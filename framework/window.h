// The main window, its OpenGL context and the display modes.
#pragma once

#include <cstdint>

struct DisplayModeEntry {
    int32_t height, width;
};
struct DisplayModeRecord {
    int32_t bitsPerPixel, width, height;
};

struct PointerFlagsRecord {
    uint8_t cursorHideWanted;
    uint8_t cursorShown;
};

extern uint8_t GraphicsReady;    // window and OpenGL context exist
extern uint8_t WindowInactive;   // minimised or inactive
extern int32_t SwapIntervalState;  // 0 unknown, 1 on, 2 off
extern int32_t PointerLightMode;
extern PointerFlagsRecord PointerFlags;
// Stand-ins until the window lands: full screen now, and the client size.
extern uint8_t FullScreenActive;
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;
extern DisplayModeEntry DisplayModeList[30];  // at most 29 counted
extern int32_t DisplayModeCount;
extern DisplayModeRecord DesktopMode;
extern DisplayModeRecord ChosenDisplayMode;

void ReadDesktopMode();
void BuildDisplayModeList();
void ComputeScreenSize();
bool InitGraphics();
void ShutdownGraphics();
void ApplyGamma(bool restore);
void BringWindowToFront();
void ShowWindowNoActivate();
// The running copy's answer to a second copy: restore and raise the window.
void RaiseMainWindow();
void UpdateCursorVisibility(bool show);
void SetSystemCursorVisible(bool visible);
bool SwapIntervalSupported();
void SetSwapInterval(int interval);
void PresentFrame();
void ToggleFullScreen(bool toggle);
void ApplyResolutionOption();
// The window procedure: the input layer hands it every window event it takes
// off the queue (the SysWindowEvent values of platform/sys_input.h, with
// their two data words).
void MainWindowProc(int32_t windowEvent, int32_t data1, int32_t data2);
// The "Vertical sync" option as start-up applies it (and again after each
// re-creation of the window).
void ApplyVerticalSyncOption();
