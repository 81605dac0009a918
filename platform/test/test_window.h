// Control of the scripted window backend: tests choose the displays and
// what the system allows, and read what the game asked of the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys_window.h"

struct TestWindowState {
    bool exists;
    bool shown;
    bool activated;  // the last show took the focus
    bool fullScreen;
    SysDisplayMode fullScreenMode;
    SysWindowDesc desc;
    std::string title;
    SysPixelFormat format;       // of the window that exists
    int createAttempts;          // Sys_CreateWindow calls since the reset
    int32_t x, y;                // client position
    int32_t width, height;       // client size
    int32_t minWidth, minHeight, maxWidth, maxHeight;
    int swaps;
    int swapInterval;            // -1 never set
    bool cursorVisible;
    int cursorCalls;
    bool gammaSet;
    uint16_t gamma[3][256];
    int questionsAsked;
    std::string lastQuestion;
};

// Puts everything back to one 1920 x 1080 display offering 800 x 600,
// 1024 x 768 and 1920 x 1080 at 32 bits, a window that can be made with any
// format, swap control, gamma and yes to questions.
void TestWin_Reset();
const TestWindowState& TestWin_State();

void TestWin_SetDisplays(const std::vector<SysDisplayMode>& desktops,
                         const std::vector<std::vector<SysDisplayMode>>& modes);
// The largest stencil the "driver" offers (a window asking more fails);
// -1 lets no window be made at all.
void TestWin_SetMaxStencilBits(int bits);
// The largest alpha the "driver" offers.
void TestWin_SetMaxAlphaBits(int bits);
void TestWin_SetFullScreenRefused(bool refused);
void TestWin_SetContextFails(bool fails);
void TestWin_SetSwapControl(bool supported);
void TestWin_SetGammaRefused(bool refused);
// The player's answer, or SYS_NOT_ASKED for a box that cannot be shown.
void TestWin_SetQuestionAnswer(SysAnswer answer);
void TestWin_SetMinimised(bool minimised);
void TestWin_SetMaximised(bool maximised);
// The player (or the window manager) gives the window this client size.
void TestWin_SetClientSize(int32_t width, int32_t height);
// The display goes away: the handler the game set is called as the window
// system calls it. From then on every window, drawing, cursor or message-box
// call is a fault that ends the process with exit code 3, as does a handler
// that returns.
void TestWin_LoseDisplay();
// The display is found gone while the window is being destroyed.
void TestWin_SetDisplayLostOnDestroy(bool lost);
bool TestWin_DisplayLost();
