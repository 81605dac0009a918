// The main window of the platform layer: displays and their modes, one
// top-level window with an OpenGL context, presentation, gamma and cursor.
//
// Like platform/sys.h, both backends implement every function here:
// platform/sdl/sys_window.cpp over SDL2, platform/test/test_window.cpp as a
// scripted stand-in with no window (see platform/test/test_window.h).
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Displays
// ---------------------------------------------------------------------------

struct SysDisplayMode {
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;  // bytes per pixel x 8 (an XRGB mode counts 32)
    int32_t refreshRate;   // Hz, 0 when unknown
};

// Starts the window system once, on a driver that shows windows where the
// player sees them (unless SDL_VIDEODRIVER names other drivers). False when
// none starts; then no window can be made.
bool Sys_StartVideo();
// Called when the display goes away under the game (the X server ends, or
// it closes the game's connection), once the loss has been told on standard
// error. It runs inside the window system's call that found the loss, so it
// may make no window, drawing or cursor call, and it must not return: the
// process ends when it does.
typedef void (*SysDisplayLostProc)();
void Sys_SetDisplayLostHandler(SysDisplayLostProc proc);
// Number of monitors; display 0 is the primary one.
int Sys_DisplayCount();
// The mode the desktop of a display runs at.
bool Sys_DesktopDisplayMode(int display, SysDisplayMode* out);
// The display's modes by index from 0; false past the last one.
bool Sys_EnumDisplayMode(int display, int index, SysDisplayMode* out);
// Top-left corner of a display on the desktop.
bool Sys_DisplayOrigin(int display, int32_t* x, int32_t* y);

// ---------------------------------------------------------------------------
// The window and its OpenGL context
// ---------------------------------------------------------------------------

// The frame buffer asked of the system. Sizes of 0 ask for nothing.
struct SysPixelFormat {
    int32_t redBits, greenBits, blueBits, alphaBits;
    int32_t depthBits;
    int32_t stencilBits;
};

struct SysWindowDesc {
    const char* title;
    int32_t x, y;  // where the client area starts
    int32_t clientWidth, clientHeight;
    int32_t display;  // monitor the window opens on
    bool resizable;   // sizing frame and maximise box
};

// Window events reach the window procedure (MainWindowProc in
// framework/window.h) through the input layer's event queue.

// Creates the window, hidden, able to take an OpenGL context with the pixel
// format. False when no window with that format can be made.
bool Sys_CreateWindow(const SysWindowDesc& desc, const SysPixelFormat& format);
// Switches the window to full screen at the mode on its display. False when
// the system refuses; the window then stays as it was.
bool Sys_EnterFullScreen(const SysDisplayMode& mode);
// Creates the OpenGL 1.x (compatibility) context of the window; then makes
// it current.
bool Sys_CreateGLContext();
bool Sys_MakeGLCurrent();
// Destroys context and window (leaving full screen, which restores the
// desktop's mode).
void Sys_DestroyWindow();
bool Sys_WindowExists();

// Shows the window; with activate it also takes the focus and comes to the
// top.
void Sys_ShowWindow(bool activate);
// Restores the window when minimised and raises it.
void Sys_RaiseWindow();
bool Sys_WindowMinimised();
bool Sys_WindowMaximised();

void Sys_SetWindowPosition(int32_t x, int32_t y);
void Sys_GetWindowPosition(int32_t* x, int32_t* y);
void Sys_SetWindowClientSize(int32_t width, int32_t height);
void Sys_GetWindowClientSize(int32_t* width, int32_t* height);
// Limits of the client size while the player drags the frame.
void Sys_SetWindowSizeLimits(int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight);
// Size of the drawable in pixels (viewport and scissor boxes use it).
void Sys_GetDrawableSize(int32_t* width, int32_t* height);

void Sys_SwapBuffers();
// Vertical sync: false when the driver offers no swap control.
bool Sys_SwapControlSupported();
bool Sys_SetSwapInterval(int interval);

// Gamma ramp of the window's display; false when the display refuses.
bool Sys_SetGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue);

void Sys_ShowCursor(bool visible);

// A yes/no question with a warning icon. A box that cannot be shown (no
// display) is no answer.
enum SysAnswer { SYS_ANSWER_NO, SYS_ANSWER_YES, SYS_NOT_ASKED };
SysAnswer Sys_QuestionBox(const char* title, const char* text);
