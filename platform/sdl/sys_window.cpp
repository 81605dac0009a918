// The main window over SDL2: displays, one window with an OpenGL
// compatibility context, presentation, gamma ramp and cursor.
#include "platform/sys_window.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

#include "platform/sdl/sdl_window.h"
#include "platform/thread_affinity.h"

namespace {

SDL_Window* window;
SDL_GLContext context;
bool videoStarted;
SysDisplayLostProc displayLost;

// Xlib calls this when the connection to the X server breaks. Its own
// handler ends the process with exit(), whose exit handlers free what the
// sound, speech and renderer threads are still using, and saves nothing.
// This one tells the loss and hands over to the game's ending, which does
// not return; nothing here talks to the server that is gone.
int OnDisplayConnectionLost(Display* display) {
    const char* name = display ? DisplayString(display) : nullptr;
    std::fprintf(stderr,
                 "Fatal error\nThe connection to the display %s was lost: the X server ended or closed the "
                 "game's connection.\n",
                 name && *name ? name : "(unknown)");
    std::fflush(stderr);
    if (displayLost) displayLost();
    _exit(2);
}

// Drivers that draw where nobody sees: SDL falls back on them when no
// display answers, and the game would then run unseen.
bool ShowsNothing(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
           SDL_strcasecmp(driver, "evdev") == 0;
}

bool EnsureVideo() {
    if (videoStarted) return true;
    // Only drivers that show a window are tried, unless SDL_VIDEODRIVER
    // names the drivers to use.
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (!named || !*named) {
        char drivers[256] = "";
        for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
            const char* driver = SDL_GetVideoDriver(i);
            if (!driver || ShowsNothing(driver)) continue;
            if (drivers[0]) SDL_strlcat(drivers, ",", sizeof drivers);
            SDL_strlcat(drivers, driver, sizeof drivers);
        }
        if (!drivers[0]) {
            std::fprintf(stderr, "SDL video: no driver that shows a window\n");
            return false;
        }
        // Over the environment: SDL reads SDL_VIDEODRIVER before a hint of
        // ordinary priority, and an empty one would have it try every driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
    }
    // SDL opens the display inside its start and talks to it at length
    // there: a display lost in that time is the game's to handle as well.
    XSetIOErrorHandler(OnDisplayConnectionLost);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    // Once more after SDL's start, should it have set a handler of its own
    // there: nothing SDL does later sets one, and Xlib keeps this one for
    // every display opened after it (a message box's too).
    XSetIOErrorHandler(OnDisplayConnectionLost);
    videoStarted = true;
    return true;
}

void ToSysMode(const SDL_DisplayMode& m, SysDisplayMode* out) {
    out->width = m.w;
    out->height = m.h;
    out->bitsPerPixel = static_cast<int32_t>(SDL_BYTESPERPIXEL(m.format)) * 8;
    out->refreshRate = m.refresh_rate;
}

}  // namespace

bool Sys_StartVideo() { return EnsureVideo(); }

void Sys_SetDisplayLostHandler(SysDisplayLostProc proc) { displayLost = proc; }

int Sys_DisplayCount() {
    if (!EnsureVideo()) return 0;
    int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 0;
}

bool Sys_DesktopDisplayMode(int display, SysDisplayMode* out) {
    if (!EnsureVideo()) return false;
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(display, &m) != 0) return false;
    ToSysMode(m, out);
    return true;
}

bool Sys_EnumDisplayMode(int display, int index, SysDisplayMode* out) {
    if (!EnsureVideo()) return false;
    if (index < 0 || index >= SDL_GetNumDisplayModes(display)) return false;
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, index, &m) != 0) return false;
    ToSysMode(m, out);
    return true;
}

bool Sys_DisplayOrigin(int display, int32_t* x, int32_t* y) {
    if (!EnsureVideo()) return false;
    SDL_Rect r;
    if (SDL_GetDisplayBounds(display, &r) != 0) return false;
    *x = r.x;
    *y = r.y;
    return true;
}

bool Sys_CreateWindow(const SysWindowDesc& desc, const SysPixelFormat& format) {
    if (window || !EnsureVideo()) return false;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The OpenGL driver may start its threads with the window (see below).
    UnpinnedThreadStart unpinned;
    window = SDL_CreateWindow(desc.title, desc.x, desc.y, desc.clientWidth, desc.clientHeight, flags);
    return window != nullptr;
}

bool Sys_EnterFullScreen(const SysDisplayMode& mode) {
    if (!window) return false;
    SDL_DisplayMode wanted{};
    wanted.w = mode.width;
    wanted.h = mode.height;
    SDL_DisplayMode closest;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0) display = 0;
    if (!SDL_GetClosestDisplayMode(display, &wanted, &closest)) return false;
    if (SDL_SetWindowDisplayMode(window, &closest) != 0) return false;
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

bool Sys_CreateGLContext() {
    if (!window) return false;
    // A renderer may start threads of its own with the context (the software
    // one does, and counts the processors it may use to size them); a window
    // and context made again later (full screen toggled) must not hand them
    // the main thread's pin.
    UnpinnedThreadStart unpinned;
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}

bool Sys_MakeGLCurrent() { return context && SDL_GL_MakeCurrent(window, context) == 0; }

void Sys_DestroyWindow() {
    if (context) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window) {
        // Leaving full screen first hands the display its desktop mode back.
        SDL_SetWindowFullscreen(window, 0);
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

bool Sys_WindowExists() { return window != nullptr; }

void Sys_ShowWindow(bool activate) {
    if (!window) return;
    SDL_ShowWindow(window);
    if (activate) {
        SDL_RaiseWindow(window);
        SDL_SetWindowInputFocus(window);
    }
}

void Sys_RaiseWindow() {
    if (!window) return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

bool Sys_WindowMinimised() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED); }
bool Sys_WindowMaximised() { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED); }

void Sys_SetWindowPosition(int32_t x, int32_t y) {
    if (window) SDL_SetWindowPosition(window, x, y);
}

void Sys_GetWindowPosition(int32_t* x, int32_t* y) {
    int wx = 0, wy = 0;
    if (window) SDL_GetWindowPosition(window, &wx, &wy);
    *x = wx;
    *y = wy;
}

void Sys_SetWindowClientSize(int32_t width, int32_t height) {
    if (window) SDL_SetWindowSize(window, width, height);
}

void Sys_SetWindowSizeLimits(int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight) {
    if (!window) return;
    SDL_SetWindowMinimumSize(window, minWidth, minHeight);
    SDL_SetWindowMaximumSize(window, maxWidth, maxHeight);
}

void Sys_GetWindowClientSize(int32_t* width, int32_t* height) {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    *width = w;
    *height = h;
}

void Sys_GetDrawableSize(int32_t* width, int32_t* height) {
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    *width = w;
    *height = h;
}

void Sys_SwapBuffers() {
    if (window) SDL_GL_SwapWindow(window);
}

bool Sys_SwapControlSupported() {
    if (!context) return false;
    // Asking for the interval in force tells whether the driver lets us set
    // it at all.
    return SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0;
}

bool Sys_SetSwapInterval(int interval) { return context && SDL_GL_SetSwapInterval(interval) == 0; }

bool Sys_SetGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue) {
    return window && SDL_SetWindowGammaRamp(window, red, green, blue) == 0;
}

void Sys_ShowCursor(bool visible) {
    if (videoStarted) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

SysAnswer Sys_QuestionBox(const char* title, const char* text) {
    std::fprintf(stderr, "%s\n%s\n", title, text);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_WARNING;
    data.window = window;
    data.title = title;
    data.message = text;
    data.numbuttons = 2;
    data.buttons = buttons;
    int chosen = 0;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        std::fprintf(stderr, "SDL message box: %s\n", SDL_GetError());
        return SYS_NOT_ASKED;
    }
    return chosen == 1 ? SYS_ANSWER_YES : SYS_ANSWER_NO;
}

SDL_Window* SdlMainWindow() { return window; }
