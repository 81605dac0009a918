// The main window, its OpenGL context and the display modes.
#pragma once

#include <cstdint>

#include "platform/sys_window.h"

// The pointer's state: `cursorHideWanted` is set while the keys are in use
// (the pointer is hidden) and clear while the pointer is in use, as
// `UpdateCursorVisibility` leaves it; `cursorShown`, the system cursor is
// shown (the pointer is over the window's frame or outside it).
struct PointerFlagsRecord {
    uint8_t cursorHideWanted;
    uint8_t cursorShown;
};

// One entry of the list of full-screen sizes.
struct DisplayModeEntry {
    int32_t height;
    int32_t width;
};
// A display mode: the fields of a mode the window code uses.
struct DisplayModeRecord {
    int32_t bitsPerPixel, width, height;
};
constexpr int kDisplayModeSlots = 30;
constexpr int kDisplayModeMaxCount = 29;

extern uint8_t GraphicsReady;      // window and OpenGL context exist
extern uint8_t WindowInactive;     // minimised or inactive
extern uint8_t WindowBusy;         // the window is being created or re-created
extern uint8_t FullScreenActive;
extern uint8_t DisplayModeChanged;  // the display was switched for full screen
extern int32_t LeftFullScreenOnDeactivation;
extern int32_t ScreenWidth, ScreenHeight;  // client size in pixels
extern DisplayModeRecord DesktopMode;
extern DisplayModeRecord ChosenDisplayMode;
extern int32_t DisplayDeviceIndex;  // 0 = primary monitor
extern DisplayModeEntry DisplayModeList[kDisplayModeSlots];
extern int32_t DisplayModeCount;
extern int32_t SwapIntervalState;  // 0 not set, 1 vertical sync on, 2 off
extern double AppliedGamma;        // 0 while the linear ramp is in force
extern int32_t PointerLightMode;
extern PointerFlagsRecord PointerFlags;

// Aspect class codes: 54 and 43 narrow, 169 and 1610 wide, 0 other.
int32_t AspectRatioCode(int32_t width, int32_t height);

// Starts the window system; one that cannot start is fatal ("EWN 03"): no
// window can be made.
void StartWindowSystem();
void ReadDesktopMode();
void BuildDisplayModeList();
void ApplyResolutionOption();
void ComputeScreenSize();
bool InitGraphics();
bool CreateMainWindow(bool fullScreen, int32_t bitsPerPixel);
bool RecreateMainWindow(bool fullScreen);
bool DestroyMainWindow();
void ShutdownGraphics();
void ToggleFullScreen(bool toggle);
void NextDisplayDevice();

void PresentFrame();
void PresentOnPaint();
void ShowPendingWindow();
void BringWindowToFront();
void ShowWindowNoActivate();
// The running copy's answer to a second copy: restore and raise the window.
void RaiseMainWindow();

// The window procedure: the input layer hands it every window event it takes
// off the queue (the SysWindowEvent values of platform/sys_input.h, with
// their two data words).
void MainWindowProc(int32_t windowEvent, int32_t data1, int32_t data2);

void ApplyGamma(bool restore);
void UpdateCursorVisibility(bool wantedVisible);
void SetSystemCursorVisible(bool visible);

bool SwapIntervalSupported();
void SetSwapInterval(int interval);
// The "Vertical sync" option as start-up applies it (and again after each
// re-creation of the window).
void ApplyVerticalSyncOption();
