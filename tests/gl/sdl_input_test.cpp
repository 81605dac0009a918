// The real backend's events and joysticks: SDL's events become the messages
// the input code classifies (run under Xvfb).
#include <gtest/gtest.h>

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/sys.h"
#include "platform/sys_input.h"

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    SDL_Window* window = nullptr;

    void SetUp() override {
        // Without a video driver (no Xvfb running) the whole test is skipped, not failed; the same
        // holds if the hidden window cannot be made.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
        // Window creation queues events of its own; draining them here keeps them out of the first
        // test's counts.
        Drain();
    }
    void TearDown() override {
        // SetUp may skip before a window exists, so it is destroyed only when one was made.
        if (window) SDL_DestroyWindow(window);
    }
    static void Drain() {
        SysEvent e;
        // Pumping first moves pending system events into SDL's queue so the flush drops them too;
        // the poll loop then empties whatever Sys_PollEvent still has to give.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        while (Sys_PollEvent(&e)) {
        }
    }
    // The messages the queue gives for what was pushed, leaving out the
    // window's own events.
    static std::vector<SysEvent> Taken() {
        std::vector<SysEvent> out;
        SysEvent e;
        while (Sys_PollEvent(&e))
            if (e.type != SYS_EVENT_WINDOW) out.push_back(e);
        return out;
    }
    void PushKey(SDL_Scancode sc, Uint16 mod, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        // The key code is filled from the scancode so the pushed event carries both fields, as one
        // SDL delivers would.
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputTest, KeysBecomeVirtualKeyCodes) {
    struct Case {
        SDL_Scancode sc;
        Uint16 mod;
        int type, key;
    } cases[] = {
        {SDL_SCANCODE_RETURN, 0, SYS_EVENT_KEY_DOWN, VK_RETURN},
        {SDL_SCANCODE_RETURN, KMOD_LALT, SYS_EVENT_SYSKEY_DOWN, VK_RETURN},
        {SDL_SCANCODE_KP_ENTER, 0, SYS_EVENT_KEY_DOWN, VK_RETURN},
        {SDL_SCANCODE_BACKSPACE, 0, SYS_EVENT_KEY_DOWN, VK_BACK},
        {SDL_SCANCODE_TAB, 0, SYS_EVENT_KEY_DOWN, VK_TAB},
        {SDL_SCANCODE_ESCAPE, 0, SYS_EVENT_KEY_DOWN, VK_ESCAPE},
        {SDL_SCANCODE_PAUSE, 0, SYS_EVENT_KEY_DOWN, VK_PAUSE},
        {SDL_SCANCODE_LEFT, 0, SYS_EVENT_KEY_DOWN, VK_LEFT},
        {SDL_SCANCODE_DOWN, 0, SYS_EVENT_KEY_DOWN, VK_DOWN},
        {SDL_SCANCODE_DELETE, 0, SYS_EVENT_KEY_DOWN, VK_DELETE},
        {SDL_SCANCODE_KP_0, 0, SYS_EVENT_KEY_DOWN, VK_NUMPAD0},
        {SDL_SCANCODE_KP_7, 0, SYS_EVENT_KEY_DOWN, VK_NUMPAD0 + 7},
        {SDL_SCANCODE_F1, 0, SYS_EVENT_KEY_DOWN, VK_F1},
        {SDL_SCANCODE_F12, 0, SYS_EVENT_KEY_DOWN, VK_F12},
        {SDL_SCANCODE_LCTRL, 0, SYS_EVENT_KEY_DOWN, VK_CONTROL},
        {SDL_SCANCODE_RSHIFT, 0, SYS_EVENT_KEY_DOWN, VK_SHIFT},
        {SDL_SCANCODE_SPACE, 0, SYS_EVENT_KEY_DOWN, VK_SPACE},
        {SDL_SCANCODE_7, 0, SYS_EVENT_KEY_DOWN, '7'},
        {SDL_SCANCODE_UP, 0, SYS_EVENT_KEY_UP, VK_UP},
    };
    for (const Case& c : cases) {
        // Only the Up case is pushed as a release; every other case is a press.
        PushKey(c.sc, c.mod, c.type != SYS_EVENT_KEY_UP);
        std::vector<SysEvent> taken = Taken();
        // Each pushed key gives exactly one message; the left Alt modifier turns Return into a
        // system-key press.
        ASSERT_EQ(taken.size(), 1u) << SDL_GetScancodeName(c.sc);
        EXPECT_EQ(taken[0].type, c.type) << SDL_GetScancodeName(c.sc);
        EXPECT_EQ(taken[0].key, c.key) << SDL_GetScancodeName(c.sc);
    }
}

TEST_F(SdlInputTest, ATapWithinOneFrameIsSeenHeldForThatFrameOnly) {
    // Down and up both arrive before the frame drains the queue: the key is
    // no longer held, yet the frame after the drain sees the press.
    EXPECT_FALSE(Sys_KeyDown(VK_RIGHT));
    PushKey(SDL_SCANCODE_RIGHT, 0, true);
    PushKey(SDL_SCANCODE_RIGHT, 0, false);
    // Both the press and the release are taken in one drain, yet the press still counts as held
    // until the next drain.
    Taken();
    EXPECT_TRUE(Sys_KeyDown(VK_RIGHT));
    EXPECT_FALSE(Sys_KeyDown(VK_LEFT));
    // The next frame's drain lets it go.
    Taken();
    EXPECT_FALSE(Sys_KeyDown(VK_RIGHT));
}

// A quit signal is handled on whichever thread it lands on, a worker's as
// well as the main thread's: the main thread's next poll takes it as a quit
// message.
TEST_F(SdlInputTest, AQuitSignalHandledOnAnotherThreadBecomesAQuitMessage) {
    Sys_InstallQuitSignals();
    // pthread_self() here names the worker, so SIGTERM is delivered to and handled on the worker
    // thread, not the main one.
    std::thread worker([] { pthread_kill(pthread_self(), SIGTERM); });
    bool quit = false;
    // Up to ten seconds for the worker to be scheduled on a busy machine.
    for (int i = 0; i < 2000 && !quit; i++) {
        SysEvent e;
        while (!quit && Sys_PollEvent(&e)) quit = e.type == SYS_EVENT_QUIT;
        if (!quit) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    // The default handlers are put back so tests run after this one in the same process do not
    // inherit the quit handling.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) signal(sig, SIG_DFL);
    EXPECT_TRUE(quit);
    // Taking the quit message clears the flag, so a second check sees no quit.
    EXPECT_FALSE(Sys_QuitSignalled());  // taken once
}

TEST_F(SdlInputTest, TypedTextComesOneByteAtATime) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The multi-byte sequence is not joined into one character: each byte is expected as its own
    // char message, four in all.
    SDL_strlcpy(e.text.text, "a\xC3\xA9!", sizeof e.text.text);
    SDL_PushEvent(&e);
    std::vector<SysEvent> taken = Taken();
    ASSERT_EQ(taken.size(), 4u);
    const int expected[] = {'a', 0xC3, 0xA9, '!'};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(taken[i].type, SYS_EVENT_CHAR);
        EXPECT_EQ(taken[i].character, expected[i]);
    }
}

TEST_F(SdlInputTest, PointerEventsCarryButtonsAndDoubleClicks) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // A click count of 2 is expected to come out as doubleClick 1.
    e.button.clicks = 2;
    e.button.x = 30;
    e.button.y = 40;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    // The motion's button mask gives left and right held; later messages keep that set.
    e.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK;
    e.motion.x = 31;
    e.motion.y = 41;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 2;
    // After the left button is released, the message reports only the right button still held, the
    // set carried over from the motion event.
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // The middle button still yields a message, of type none, so six messages come from six pushed
    // events.
    e.button.button = SDL_BUTTON_MIDDLE;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    std::vector<SysEvent> t = Taken();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].type, SYS_EVENT_BUTTON_DOWN);
    EXPECT_EQ(t[0].button, SYS_BUTTON_LEFT);
    EXPECT_EQ(t[0].doubleClick, 1);
    EXPECT_EQ(t[0].buttons, SYS_BUTTON_LEFT);
    EXPECT_EQ(t[0].x, 30);
    EXPECT_EQ(t[1].type, SYS_EVENT_POINTER_MOVE);
    EXPECT_EQ(t[1].buttons, SYS_BUTTON_LEFT | SYS_BUTTON_RIGHT);
    EXPECT_EQ(t[1].y, 41);
    EXPECT_EQ(t[2].type, SYS_EVENT_BUTTON_UP);
    EXPECT_EQ(t[2].buttons, SYS_BUTTON_RIGHT);
    EXPECT_EQ(t[3].type, SYS_EVENT_NONE);  // the middle button means nothing
    EXPECT_EQ(t[4].type, SYS_EVENT_POINTER_LEAVE);
    EXPECT_EQ(t[5].type, SYS_EVENT_QUIT);
}

TEST_F(SdlInputTest, JoystickAxesAndButtonsAreRead) {
    int before = Sys_JoystickCount();
    // A virtual controller with 2 axes, 4 buttons and no hats; it is appended after any joysticks
    // already present.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
    if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    ASSERT_GE(index, before);
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr);
    SysJoystickCaps caps;
    ASSERT_TRUE(Sys_JoystickCaps(index, &caps));
    // The caps report 0..65535, SDL's signed axis range shifted up by 32768, so 32767 reads 65535
    // and -32768 reads 0.
    EXPECT_EQ(caps.xMin, 0);
    EXPECT_EQ(caps.xMax, 65535);

    SDL_JoystickSetVirtualAxis(joy, 0, 32767);
    SDL_JoystickSetVirtualAxis(joy, 1, -32768);
    SDL_JoystickSetVirtualButton(joy, 1, SDL_PRESSED);
    SysJoystickPosition p;
    ASSERT_TRUE(Sys_JoystickPosition(index, &p));
    EXPECT_EQ(p.x, 65535);
    EXPECT_EQ(p.y, 0);
    // Button index 1 pressed sets bit 1, giving 2.
    EXPECT_EQ(p.buttons, 2u);

    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    // Once the joystick is detached its index no longer reads.
    EXPECT_FALSE(Sys_JoystickPosition(index, &p));
}

}  // namespace
