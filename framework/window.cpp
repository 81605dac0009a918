// The main window, its OpenGL context and the display modes.
#include "framework/window.h"

#include <cstdlib>

#include "framework/audio.h"
#include "framework/canvas_projection.h"
#include "framework/input.h"
#include "framework/loading_screen.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/textures.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "game/run/run_controls.h"
#include "platform/qgl.h"
#include "platform/sys_input.h"
#include "render/frame/run_frame.h"
#include "render/primitives.h"

uint8_t GraphicsReady;
uint8_t WindowInactive;
uint8_t WindowBusy;
uint8_t FullScreenActive;
uint8_t DisplayModeChanged;
int32_t LeftFullScreenOnDeactivation;
int32_t ScreenWidth = kCanvasWidth;
int32_t ScreenHeight = kCanvasHeight;
DisplayModeRecord DesktopMode;
DisplayModeRecord ChosenDisplayMode;
int32_t DisplayDeviceIndex;
DisplayModeEntry DisplayModeList[kDisplayModeSlots];
int32_t DisplayModeCount;
int32_t SwapIntervalState;
double AppliedGamma;
int32_t PointerLightMode;
PointerFlagsRecord PointerFlags;

namespace {

constexpr int kResolutionScale = 1;
constexpr int kResolutionExpand = 2;
constexpr int kResolutionListed = 3;
constexpr int kScalingProportional = 1;
constexpr int kScalingFree = 2;
constexpr int32_t kActionAlt = 33, kActionShift = 34;
constexpr int32_t kMinScaledWidth = 400, kMinScaledHeight = 300;
constexpr int32_t kMaxScaledWidth = 12800, kMaxScaledHeight = 10240;

int32_t windowBits = 32;
// The client size last taken, in window units: tells which edge a drag moved.
int32_t takenClientWidth, takenClientHeight;

bool ScalingOn() { return FrameworkOption(OPT_WINDOW_SCALING) != 0; }

// 1 narrow (5:4, 4:3), 2 wide (16:9, 16:10), 0 neither.
int AspectClass(int32_t code) {
    if (code == 54 || code == 43) return 1;
    if (code == 169 || code == 1610) return 2;
    return 0;
}

bool OppositeClasses(int32_t a, int32_t b) {
    int ca = AspectClass(a), cb = AspectClass(b);
    return ca != 0 && cb != 0 && ca != cb;
}

int32_t DistanceFrom600(int32_t height) { return std::abs(height - 600); }

DisplayModeRecord FromSys(const SysDisplayMode& m) { return DisplayModeRecord{m.bitsPerPixel, m.width, m.height}; }

bool ReadDisplayDesktop(int display, DisplayModeRecord* out) {
    SysDisplayMode m;
    if (!Sys_DesktopDisplayMode(display, &m)) return false;
    *out = FromSys(m);
    return true;
}

SysPixelFormat FormatFor(int32_t bits, int32_t stencil, int32_t depth) {
    SysPixelFormat f{};
    if (bits >= 32)
        f.redBits = f.greenBits = f.blueBits = f.alphaBits = 8;
    else
        f.redBits = 5, f.greenBits = 6, f.blueBits = 5;
    f.depthBits = depth;
    f.stencilBits = stencil;
    return f;
}

// The window with the best pixel format the system offers: the wanted one
// (16 bits of depth and of stencil), then with less stencil and depth; all
// of these are acceptable. Without any of them the player is asked whether
// to go on with whatever the system gives; a question that cannot be put to
// the player (no box can be shown) is no answer, and no window is made.
bool CreateWindowWithFormat(const SysWindowDesc& desc, int32_t bits, bool* declined) {
    static const int32_t kFallbacks[][2] = {{16, 16}, {8, 16}, {0, 16}, {0, 0}};
    for (const auto& fb : kFallbacks)
        if (Sys_CreateWindow(desc, FormatFor(bits, fb[0], fb[1]))) return true;
    SysAnswer answer =
        Sys_QuestionBox("Warning!",
                        "Failed to find a suitable pixel format.\nYou may run the game anyway, but  \nit might "
                        "crash or the graphics could\nappear weird or not at all.\n\nDo you want to try?");
    if (answer == SYS_NOT_ASKED) return false;
    if (answer == SYS_ANSWER_NO) {
        *declined = true;
        return false;
    }
    return Sys_CreateWindow(desc, SysPixelFormat{});
}

// A running, unpaused run that is not over pauses itself when the window
// loses the player, if the option asks for it.
void AutoPauseRun() {
    if (AppState != APP_IN_RUN || PausedFlag || GameOverFlag || FrameworkOption(OPT_AUTO_PAUSE) == 0) return;
    AutoPaused = 1;
    SpeakPauseState(true, true, true, true, true);
}

// Moving or sizing the window during a running stage pauses it a moment
// later, through the game step, with its sound and its spoken notice.
void StartAutoPauseTimer() {
    if (AppState != APP_IN_RUN || PausedFlag || GameOverFlag || FrameworkOption(OPT_AUTO_PAUSE) == 0) return;
    if (PauseSpeechTimer == 0.0) PauseSpeechTimer = 3.0;
}

// The front end, or a run that is over, has no pause of its own: its sound
// stops while the window is minimised.
bool AudioFollowsWindow() { return AppState == APP_FRONT_END || (AppState == APP_IN_RUN && GameOverFlag); }

// A windowed, scaled window's new client size becomes the screen size and
// the saved window size.
void TakeClientSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    takenClientWidth = width;
    takenClientHeight = height;
    int32_t w = width, h = height;
    Sys_GetDrawableSize(&w, &h);
    ScreenWidth = w;
    ScreenHeight = h;
    GameSettings.windowWidth = width;
    GameSettings.windowHeight = height;
    ResetProjection();
}

// The 4:3 client size for a dragged one: a drag of the top or bottom edge
// alone sets the width from the height; the sides and the corners set the
// height from the width.
void KeepFourToThree(int32_t width, int32_t height, int32_t* w, int32_t* h) {
    bool heightAlone = width == takenClientWidth && height != takenClientHeight;
    *w = heightAlone ? height * 4 / 3 : width;
    *h = heightAlone ? height : width * 3 / 4;
}

}  // namespace

int32_t AspectRatioCode(int32_t width, int32_t height) {
    if (height == 0) return 0;
    double r = static_cast<double>(width) / static_cast<double>(height);
    if (r > 1.24 && r < 1.26) return 54;
    if (r > 1.32 && r < 1.34) return 43;
    if (r > 1.76 && r < 1.78) return 169;
    if (r > 1.59 && r < 1.61) return 1610;
    return 0;
}

void ReadDesktopMode() {
    if (!ReadDisplayDesktop(0, &DesktopMode)) DesktopMode = DisplayModeRecord{32, kCanvasWidth, kCanvasHeight};
}

void BuildDisplayModeList() {
    ChosenDisplayMode = DisplayModeRecord{};
    int display = DisplayDeviceIndex < Sys_DisplayCount() ? DisplayDeviceIndex : 0;
    DisplayModeRecord current;
    if (!ReadDisplayDesktop(display, &current)) current = DesktopMode;
    int32_t desktopCode = AspectRatioCode(current.width, current.height);
    DisplayModeCount = 0;

    bool haveBest = false, have800x600 = false;
    int32_t bestCode = 0;
    SysDisplayMode mode;
    for (int i = 0; Sys_EnumDisplayMode(display, i, &mode); i++) {
        if (mode.bitsPerPixel != 32 || mode.height < 576 || mode.width < 800) continue;
        bool listed = false;
        for (int k = 0; k < DisplayModeCount; k++)
            if (DisplayModeList[k].height == mode.height && DisplayModeList[k].width == mode.width) listed = true;
        if (!listed) {
            DisplayModeList[DisplayModeCount] = DisplayModeEntry{mode.height, mode.width};
            if (DisplayModeCount < kDisplayModeMaxCount) DisplayModeCount++;
        }

        int32_t code = AspectRatioCode(mode.width, mode.height);
        if (mode.width == 800 && mode.height == 600) have800x600 = true;
        bool nearer = haveBest && DistanceFrom600(mode.height) < DistanceFrom600(ChosenDisplayMode.height);
        bool take;
        if (!haveBest) {
            take = true;
        } else if (code == desktopCode) {
            if (bestCode == desktopCode)
                take = nearer;
            else
                take = !(DistanceFrom600(ChosenDisplayMode.height) <= 125 && OppositeClasses(bestCode, desktopCode) &&
                         DistanceFrom600(mode.height) > 125);
        } else if (bestCode == desktopCode) {
            take = nearer;
        } else if (OppositeClasses(bestCode, desktopCode) && AspectClass(code) == AspectClass(desktopCode) &&
                   AspectClass(code) != 0) {
            take = true;
        } else {
            take = nearer;
        }
        if (take) {
            ChosenDisplayMode = FromSys(mode);
            bestCode = code;
            haveBest = true;
        }
    }
    if (haveBest && DistanceFrom600(ChosenDisplayMode.height) > 125 && have800x600) {
        ChosenDisplayMode.width = 800;
        ChosenDisplayMode.height = 600;
    }
    // A display that lists no usable mode keeps its desktop mode.
    if (!haveBest) ChosenDisplayMode = current;

    int option = FrameworkOption(OPT_FULLSCREEN_RESOLUTION);
    if (option == kResolutionScale || option == kResolutionExpand) {
        ChosenDisplayMode = DesktopMode;
    } else if (option >= kResolutionListed) {
        ChosenDisplayMode.width = GameSettings.fullScreenWidth;
        ChosenDisplayMode.height = GameSettings.fullScreenHeight;
    }
    ChosenDisplayMode.bitsPerPixel = 32;
}

void ApplyResolutionOption() {
    int option = FrameworkOption(OPT_FULLSCREEN_RESOLUTION);
    if (option == kResolutionExpand) {
        ChosenDisplayMode = DesktopMode;
    } else if (option >= kResolutionListed) {
        ChosenDisplayMode.width = GameSettings.fullScreenWidth;
        ChosenDisplayMode.height = GameSettings.fullScreenHeight;
    }
}

void ComputeScreenSize() {
    if (FullScreenActive && ChosenDisplayMode.width > 0 && ChosenDisplayMode.height > 0) {
        ScreenWidth = ChosenDisplayMode.width;
        ScreenHeight = ChosenDisplayMode.height;
    } else if (!FullScreenActive && ScalingOn() && GameSettings.windowWidth > 0 && GameSettings.windowHeight > 0) {
        ScreenWidth = GameSettings.windowWidth;
        ScreenHeight = GameSettings.windowHeight;
    } else {
        ScreenWidth = kCanvasWidth;
        ScreenHeight = kCanvasHeight;
    }
}

void StartWindowSystem() {
    Sys_SetDisplayLostHandler(EndAfterLostDisplay);
    if (!Sys_StartVideo()) ShowFatalError(FatalUnexpectedMessage, "EWN 03");
}

bool InitGraphics() {
    ComputeScreenSize();
    WindowBusy = 1;
    bool ok = CreateMainWindow(GameSettings.fullScreenOn != 0, 32);
    WindowBusy = 0;
    if (ok) qglClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    return ok;
}

bool CreateMainWindow(bool fullScreen, int32_t bitsPerPixel) {
    if (GraphicsReady) return false;
    GraphicsReady = 1;
    FullScreenActive = fullScreen ? 1 : 0;
    ComputeScreenSize();
    windowBits = bitsPerPixel;
    GameSettings.fullScreenOn = FullScreenActive;

    // Another monitor: the window opens at its origin; an index past the
    // last monitor returns to the primary one.
    int32_t x = 0, y = 0;
    bool onOtherMonitor = false;
    if (DisplayDeviceIndex != 0) {
        if (DisplayDeviceIndex < Sys_DisplayCount() && Sys_DisplayOrigin(DisplayDeviceIndex, &x, &y)) {
            onOtherMonitor = true;
        } else {
            DisplayDeviceIndex = 0;
            x = y = 0;
        }
    }
    if (!FullScreenActive && !onOtherMonitor) {
        x = GameSettings.windowX;
        y = GameSettings.windowY;
    }

    SysWindowDesc desc{};
    desc.title = "Dropvale";
    desc.x = x;
    desc.y = y;
    desc.clientWidth = ScreenWidth;
    desc.clientHeight = ScreenHeight;
    desc.display = DisplayDeviceIndex;
    desc.resizable = !FullScreenActive && ScalingOn();
    bool declined = false;
    if (!CreateWindowWithFormat(desc, bitsPerPixel, &declined)) {
        if (declined) {
            GraphicsReady = 0;
            return false;
        }
        ShowFatalError(FatalUnexpectedMessage, "EWN 03");
    }

    // A refused full-screen switch falls back to a window.
    if (FullScreenActive) {
        if (Sys_EnterFullScreen(SysDisplayMode{ChosenDisplayMode.width, ChosenDisplayMode.height, 32, 0})) {
            DisplayModeChanged = 1;
        } else {
            FullScreenActive = 0;
            GameSettings.fullScreenOn = 0;
            ComputeScreenSize();
            Sys_SetWindowClientSize(ScreenWidth, ScreenHeight);
        }
    }
    if (FullScreenActive || !ScalingOn())
        Sys_SetWindowSizeLimits(ScreenWidth, ScreenHeight, ScreenWidth, ScreenHeight);
    else
        Sys_SetWindowSizeLimits(kMinScaledWidth, kMinScaledHeight, kMaxScaledWidth, kMaxScaledHeight);

    if (!Sys_CreateGLContext()) ShowFatalError(FatalGraphicsMessage, "EGL 03");
    if (!Sys_MakeGLCurrent()) ShowFatalError(FatalGraphicsMessage, "EGL 04");
    QGL_InitReal();
    PrepareUntexturedTexture();  // texture 0 is white in every context
    // The drawable's size in pixels is what the viewport and scissor use.
    int32_t w = 0, h = 0;
    Sys_GetDrawableSize(&w, &h);
    if (w > 0 && h > 0) ScreenWidth = w, ScreenHeight = h;
    Sys_GetWindowClientSize(&takenClientWidth, &takenClientHeight);

    WindowShown = 0;
    TexturesTouched = 0;
    WindowShowState = 1;
    WindowShowNoActivate = LeftFullScreenOnDeactivation ? 1 : 0;
    return true;
}

bool RecreateMainWindow(bool fullScreen) {
    bool restored = false;
    if (GraphicsReady) restored = DestroyMainWindow();
    // The window system gives the desktop its mode back when a full-screen
    // window goes; nothing is left to restore by hand.
    if (!fullScreen && !restored && DisplayModeChanged) DisplayModeChanged = 0;
    int32_t previousBits = windowBits;
    if (CreateMainWindow(fullScreen, 32)) return true;
    if (CreateMainWindow(fullScreen, previousBits)) return true;
    ShowFatalError(FatalGraphicsMessage, "EGL 05");
}

bool DestroyMainWindow() {
    TexturesTouched = 0;
    TexturesReady = 0;
    if (!GraphicsReady) return false;
    GraphicsReady = 0;
    WindowShowState = 0;
    WindowShown = 0;
    // The ramp belongs to the window here: the display gets its linear ramp
    // back before the window goes (at shut down, at a fatal error and when
    // the window is re-created, which applies the option again).
    if (AppliedGamma != 0.0) ApplyGamma(true);
    Sys_DestroyWindow();
    if (FullScreenActive && DisplayModeChanged) {
        DisplayModeChanged = 0;
        return true;
    }
    return false;
}

void ShutdownGraphics() {
    if (GraphicsReady) {
        FreeAnimationTextures();
        DeleteTextureNames();
        DeleteFontDisplayLists();
    }
    DestroyMainWindow();
    PointerLeaveTracking = 0;
}

void ToggleFullScreen(bool toggle) {
    if (WindowBusy || !TexturesReady) return;
    WindowBusy = 1;
    if (!GraphicsReady) {
        WindowBusy = 0;
        return;
    }
    LowFrameRateCheckDone = 1;  // the start-up frame-rate check ends here
    PauseAllAudio();
    ShutdownGraphics();
    if (toggle) FullScreenActive = FullScreenActive ? 0 : 1;
    GameSettings.fullScreenOn = FullScreenActive;
    ComputeScreenSize();
    RecreateMainWindow(FullScreenActive != 0);
    WindowShowState = 1;
    WindowShowNoActivate = (!FullScreenActive && LeftFullScreenOnDeactivation) ? 1 : 0;
    ShowLoadingScreen(false, false);
    if (!PausedFlag) ResumeAllAudio();
    WindowBusy = 0;
    ApplyVerticalSyncOption();
    ApplyGamma(false);
}

void NextDisplayDevice() {
    if (!FullScreenActive || !GraphicsReady) return;
    DisplayDeviceIndex++;
    WindowBusy = 1;
    ShutdownGraphics();
    ComputeScreenSize();
    RecreateMainWindow(true);
    ShowLoadingScreen(false, false);
    GameSettings.fullScreenOn = FullScreenActive;
    WindowBusy = 0;
}

void PresentOnPaint() {
    if (!GraphicsReady) return;
    if (!TexturesTouched && TexturesReady) {
        TouchLoadedTextures();
        TexturesTouched = 1;
    }
    Sys_SwapBuffers();
}

void PresentFrame() {
    if (!GraphicsReady) return;
    qglFlush();
    PresentOnPaint();
}

void ShowPendingWindow() {
    if (WindowShowState == 2) {
        WindowShowState = 0;
        if (WindowShowNoActivate)
            ShowWindowNoActivate();
        else
            BringWindowToFront();
        WindowShown = 1;
    }
    PresentFrame();
}

void BringWindowToFront() { Sys_ShowWindow(true); }
void ShowWindowNoActivate() { Sys_ShowWindow(false); }
void RaiseMainWindow() { Sys_RaiseWindow(); }

// Two things a player does to the window's frame never reach the game over
// SDL, which reports only their results: a double click on the title bar
// (that would bring a scaled window back to 800 x 600) and grabbing the frame
// (that would start the auto-pause timer before the window moves). The game
// starts the timer when the window has moved or changed size instead.
void MainWindowProc(int32_t windowEvent, int32_t data1, int32_t data2) {
    switch (windowEvent) {
        case SYS_WINDOW_FOCUS_LOST: {
            // The run pauses first, so that the toggle does not start its
            // sound again.
            AutoPauseRun();
            int option = FrameworkOption(OPT_FULLSCREEN_RESOLUTION);
            if (FullScreenActive && !LeftFullScreenOnDeactivation && !FatalBoxOpen && GraphicsReady && !WindowBusy &&
                option != kResolutionScale && option != kResolutionExpand) {
                LeftFullScreenOnDeactivation = 1;
                ToggleFullScreen(true);
                if (FullScreenActive) LeftFullScreenOnDeactivation = 0;
            }
            break;
        }
        case SYS_WINDOW_FOCUS_GAINED:
            // The click that brought the window back does not press anything.
            ClickBlockTimer = 2.0;
            if (LeftFullScreenOnDeactivation && !FullScreenActive && GraphicsReady && !WindowBusy) {
                LeftFullScreenOnDeactivation = 0;
                ToggleFullScreen(true);
            }
            break;
        case SYS_WINDOW_MINIMIZED:
        case SYS_WINDOW_HIDDEN:
            if (!WindowInactive && GraphicsReady && TexturesReady) {
                if (AudioFollowsWindow()) PauseAllAudio();
                AutoPauseRun();
            }
            WindowInactive = 1;
            break;
        case SYS_WINDOW_RESTORED:
        case SYS_WINDOW_MAXIMIZED:
        case SYS_WINDOW_SHOWN:
            if (WindowInactive && GraphicsReady && TexturesReady && AudioFollowsWindow()) ResumeAllAudio();
            WindowInactive = 0;
            // A restored or maximised window keeps the size it was given.
            if (windowEvent != SYS_WINDOW_SHOWN && GraphicsReady && !FullScreenActive && ScalingOn()) {
                int32_t w = 0, h = 0;
                Sys_GetWindowClientSize(&w, &h);
                TakeClientSize(w, h);
            }
            break;
        case SYS_WINDOW_RESIZED:
            if (!FullScreenActive && !WindowInactive) StartAutoPauseTimer();
            if (!FullScreenActive && ScalingOn() && !WindowInactive && data1 > 0 && data2 > 0) {
                // The frame cannot be held to 4:3 while it is dragged here, so
                // a proportional window is corrected once the drag has ended.
                // A maximised window's size is the screen's: it stays.
                int scaling = FrameworkOption(OPT_WINDOW_SCALING);
                bool keep43 = scaling == kScalingProportional ||
                              (scaling == kScalingFree && (IsActionDown(kActionAlt) || IsActionDown(kActionShift)));
                if (keep43 && !Sys_WindowMaximised()) {
                    int32_t w, h;
                    KeepFourToThree(data1, data2, &w, &h);
                    if (w != data1 || h != data2) {
                        Sys_SetWindowClientSize(w, h);
                        break;  // the corrected size comes back as its own event
                    }
                }
                TakeClientSize(data1, data2);
            }
            break;
        case SYS_WINDOW_MOVED:
            if (!FullScreenActive && !WindowInactive && data1 > -32000 && data2 > -32000) {
                GameSettings.windowX = data1;
                GameSettings.windowY = data2;
                if (GraphicsReady && TexturesReady && AppState == APP_IN_RUN) DrawGameFrame();
                StartAutoPauseTimer();
            }
            break;
        case SYS_WINDOW_EXPOSED:
            if ((FullScreenActive && !TexturesReady) || FatalBoxOpen) PresentOnPaint();
            break;
        default:
            // A close request comes back from the queue as the quit message.
            break;
    }
}

void ApplyGamma(bool restore) {
    int index = FrameworkOption(OPT_GAMMA);
    if (index < 0) index = 0;
    if (index > 20) index = 20;
    double g = (!FullScreenActive || restore) ? 0.0 : (index - 10) * 0.1;
    if (g == 0.0 && AppliedGamma == 0.0) return;
    uint16_t ramp[256];
    for (int i = 0; i < 256; i++) {
        double v = i * ((g * 0.5 + 0.5) * 255.0 + 128.0);
        ramp[i] = static_cast<uint16_t>(v > 65535.0 ? 65535.0 : v);
    }
    // A display that refuses a ramp is no error.
    Sys_SetGammaRamp(ramp, ramp, ramp);
    AppliedGamma = g;
}

void UpdateCursorVisibility(bool wantedVisible) {
    if (AppState == APP_STARTUP) {
        if (PointerFlags.cursorShown) {
            PointerFlags.cursorShown = 0;
            Sys_ShowCursor(false);
        }
        return;
    }
    if (PointerActivity == 1 || PointerActivity == 2) {
        if (!PointerFlags.cursorShown) {
            Sys_ShowCursor(true);
            PointerFlags.cursorShown = 1;
        }
        PointerFlags.cursorHideWanted = 0;
    } else {
        if (PointerFlags.cursorShown) {
            Sys_ShowCursor(false);
            PointerFlags.cursorShown = 0;
        }
        PointerFlags.cursorHideWanted = wantedVisible ? 0 : 1;
    }
}

void SetSystemCursorVisible(bool visible) { Sys_ShowCursor(visible); }

bool SwapIntervalSupported() { return Sys_SwapControlSupported(); }

void SetSwapInterval(int interval) { Sys_SetSwapInterval(interval); }

void ApplyVerticalSyncOption() {
    int vsync = FrameworkOption(OPT_VERTICAL_SYNC);
    if (vsync == 0) return;
    if (SwapIntervalSupported() && Sys_SetSwapInterval(vsync == 1 ? 1 : 0)) {
        SwapIntervalState = vsync == 1 ? 1 : 2;
    } else {
        SetFrameworkOptionValue(OPT_VERTICAL_SYNC, 0);
    }
}
