// The scripted window backend: no window, only a record of what was asked.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/test/test_window.h"

namespace {

// The script for the fake display and driver: what they offer or refuse, as set by the TestWin_Set
// calls. The state st beside it records what the game asked for, and TestWin_Reset resets both
// together.
struct Scripted {
    std::vector<SysDisplayMode> desktops;
    std::vector<std::vector<SysDisplayMode>> modes;
    int maxStencil;
    int maxAlpha;
    bool fullScreenRefused;
    bool contextFails;
    // Set by Sys_CreateGLContext and cleared by Sys_DestroyWindow; Sys_MakeGLCurrent and swap
    // control both depend on it.
    bool contextMade;
    bool swapControl;
    bool gammaRefused;
    SysAnswer answer;
    bool minimised;
    bool maximised;
    bool lostOnDestroy;
    bool displayLost;
    SysDisplayLostProc displayLostProc;
};

Scripted sc;
TestWindowState st;

}  // namespace

void TestWin_Reset() {
    // Value-initialising first zeroes every flag not set below, such as the refusals, the
    // failures, minimised and display lost, and it also clears the lost-display handler.
    sc = Scripted{};
    sc.desktops = {{1920, 1080, 32, 60}};
    sc.modes = {{{1920, 1080, 32, 60}, {1024, 768, 32, 60}, {800, 600, 32, 60}}};
    sc.maxStencil = 8;
    sc.maxAlpha = 8;
    sc.swapControl = true;
    sc.answer = SYS_ANSWER_YES;
    st = TestWindowState{};
    // -1 marks an interval that was never set, so a test can tell an interval of 0 from no call at
    // all.
    st.swapInterval = -1;
    st.cursorVisible = true;
}

namespace {
// Its constructor runs TestWin_Reset during static initialisation, so the defaults hold even for a
// test that never resets. It is defined after sc and st in this file, so both already exist when
// it runs.
struct ResetAtStart {
    ResetAtStart() { TestWin_Reset(); }
} resetAtStart;
}  // namespace

const TestWindowState& TestWin_State() { return st; }

void TestWin_SetDisplays(const std::vector<SysDisplayMode>& desktops,
                         const std::vector<std::vector<SysDisplayMode>>& modes) {
    sc.desktops = desktops;
    sc.modes = modes;
}
void TestWin_SetMaxStencilBits(int bits) { sc.maxStencil = bits; }
void TestWin_SetMaxAlphaBits(int bits) { sc.maxAlpha = bits; }
void TestWin_SetFullScreenRefused(bool refused) { sc.fullScreenRefused = refused; }
void TestWin_SetContextFails(bool fails) { sc.contextFails = fails; }
void TestWin_SetSwapControl(bool supported) { sc.swapControl = supported; }
void TestWin_SetGammaRefused(bool refused) { sc.gammaRefused = refused; }
void TestWin_SetQuestionAnswer(SysAnswer answer) { sc.answer = answer; }
void TestWin_SetMinimised(bool minimised) { sc.minimised = minimised; }
void TestWin_SetMaximised(bool maximised) { sc.maximised = maximised; }
void TestWin_SetClientSize(int32_t width, int32_t height) {
    st.width = width;
    st.height = height;
}

void TestWin_LoseDisplay() {
    sc.displayLost = true;
    // The game's handler runs first. A handler that returns falls through to the message and to
    // _exit(3).
    if (sc.displayLostProc) sc.displayLostProc();
    std::fprintf(stderr, "the display-lost handler returned\n");
    _exit(3);
}

void TestWin_SetDisplayLostOnDestroy(bool lost) { sc.lostOnDestroy = lost; }
bool TestWin_DisplayLost() { return sc.displayLost; }

namespace {
// A call that needs the display, made after it was lost.
void NeedsDisplay(const char* call) {
    // This is a no-op until the display is lost. After that, the process ends with code 3 and the
    // message names the call.
    if (!sc.displayLost) return;
    std::fprintf(stderr, "%s after the display was lost\n", call);
    _exit(3);
}
}  // namespace

void Sys_SetDisplayLostHandler(SysDisplayLostProc proc) { sc.displayLostProc = proc; }

// The scripted window system is always there.
bool Sys_StartVideo() { return true; }

int Sys_DisplayCount() { return static_cast<int>(sc.desktops.size()); }

bool Sys_DesktopDisplayMode(int display, SysDisplayMode* out) {
    if (display < 0 || display >= Sys_DisplayCount()) return false;
    *out = sc.desktops[static_cast<size_t>(display)];
    return true;
}

bool Sys_EnumDisplayMode(int display, int index, SysDisplayMode* out) {
    if (display < 0 || static_cast<size_t>(display) >= sc.modes.size()) return false;
    const auto& list = sc.modes[static_cast<size_t>(display)];
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    *out = list[static_cast<size_t>(index)];
    return true;
}

bool Sys_DisplayOrigin(int display, int32_t* x, int32_t* y) {
    if (display < 0 || display >= Sys_DisplayCount()) return false;
    // Displays sit side by side.
    int32_t left = 0;
    // Each display's x is the sum of the widths of the displays before it. For example, with
    // desktops 1920 and 1280 wide, display 1 starts at (1920, 0) and display 2 at (3200, 0).
    for (int i = 0; i < display; i++) left += sc.desktops[static_cast<size_t>(i)].width;
    *x = left;
    *y = 0;
    return true;
}

bool Sys_CreateWindow(const SysWindowDesc& desc, const SysPixelFormat& format) {
    NeedsDisplay("Sys_CreateWindow");
    st.createAttempts++;
    // The attempt is counted even when it fails. A second window while one exists fails, and
    // maxStencil -1 refuses every window.
    if (st.exists || sc.maxStencil < 0) return false;
    if (format.stencilBits > sc.maxStencil || format.alphaBits > sc.maxAlpha) return false;
    st.exists = true;
    st.shown = false;
    st.fullScreen = false;
    st.desc = desc;
    st.title = desc.title ? desc.title : "";
    // The title is kept only as the std::string copy, so the recorded desc holds no pointer into
    // the caller's memory.
    st.desc.title = nullptr;
    st.format = format;
    st.x = desc.x;
    st.y = desc.y;
    st.width = desc.clientWidth;
    st.height = desc.clientHeight;
    return true;
}

bool Sys_EnterFullScreen(const SysDisplayMode& mode) {
    if (!st.exists || sc.fullScreenRefused) return false;
    st.fullScreen = true;
    st.fullScreenMode = mode;
    st.width = mode.width;
    st.height = mode.height;
    return true;
}

bool Sys_CreateGLContext() {
    sc.contextMade = st.exists && !sc.contextFails;
    return sc.contextMade;
}

bool Sys_MakeGLCurrent() { return sc.contextMade; }

void Sys_DestroyWindow() {
    NeedsDisplay("Sys_DestroyWindow");
    // With lostOnDestroy set, destroying never returns, because TestWin_LoseDisplay exits, so the
    // clearing below is not reached.
    if (sc.lostOnDestroy) TestWin_LoseDisplay();
    st.exists = false;
    st.shown = false;
    st.fullScreen = false;
    sc.contextMade = false;
}

bool Sys_WindowExists() { return st.exists; }

void Sys_ShowWindow(bool activate) {
    NeedsDisplay("Sys_ShowWindow");
    if (!st.exists) return;
    st.shown = true;
    st.activated = activate;
}

void Sys_RaiseWindow() {
    // Raising clears the scripted minimised flag, so Sys_WindowMinimised reports false afterwards.
    sc.minimised = false;
    Sys_ShowWindow(true);
}

bool Sys_WindowMinimised() { return st.exists && sc.minimised; }
bool Sys_WindowMaximised() { return st.exists && sc.maximised; }

void Sys_SetWindowPosition(int32_t x, int32_t y) {
    st.x = x;
    st.y = y;
}

void Sys_GetWindowPosition(int32_t* x, int32_t* y) {
    *x = st.x;
    *y = st.y;
}

void Sys_SetWindowClientSize(int32_t width, int32_t height) {
    st.width = width;
    st.height = height;
}

void Sys_SetWindowSizeLimits(int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight) {
    st.minWidth = minWidth;
    st.minHeight = minHeight;
    st.maxWidth = maxWidth;
    st.maxHeight = maxHeight;
}

// Client size and drawable size are the same here, and both report 0 x 0 while no window exists.
void Sys_GetWindowClientSize(int32_t* width, int32_t* height) { Sys_GetDrawableSize(width, height); }

void Sys_GetDrawableSize(int32_t* width, int32_t* height) {
    *width = st.exists ? st.width : 0;
    *height = st.exists ? st.height : 0;
}

void Sys_SwapBuffers() {
    NeedsDisplay("Sys_SwapBuffers");
    if (st.exists) st.swaps++;
}

// Swap control needs a made context, so Sys_SetSwapInterval fails before context creation and
// swapInterval stays -1.
bool Sys_SwapControlSupported() { return sc.contextMade && sc.swapControl; }

bool Sys_SetSwapInterval(int interval) {
    if (!Sys_SwapControlSupported()) return false;
    st.swapInterval = interval;
    return true;
}

bool Sys_SetGammaRamp(const uint16_t* red, const uint16_t* green, const uint16_t* blue) {
    NeedsDisplay("Sys_SetGammaRamp");
    if (!st.exists || sc.gammaRefused) return false;
    // Each channel fills one 256-entry row of st.gamma, so each source array must hold at least
    // 256 values.
    std::memcpy(st.gamma[0], red, sizeof st.gamma[0]);
    std::memcpy(st.gamma[1], green, sizeof st.gamma[1]);
    std::memcpy(st.gamma[2], blue, sizeof st.gamma[2]);
    st.gammaSet = true;
    return true;
}

void Sys_ShowCursor(bool visible) {
    NeedsDisplay("Sys_ShowCursor");
    st.cursorVisible = visible;
    st.cursorCalls++;
}

SysAnswer Sys_QuestionBox(const char* title, const char* text) {
    NeedsDisplay("Sys_QuestionBox");
    st.questionsAsked++;
    // The title and text are joined by a newline so one string records both; both must be
    // non-null.
    st.lastQuestion = std::string(title) + "\n" + text;
    return sc.answer;
}
