// Input events, held actions and joysticks on the scripted backend.
#include <gtest/gtest.h>

#include <initializer_list>

#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/loading_screen.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "game/game_state.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "tests/run_harness.h"

namespace {

// Fields the event does not set stay zero. Key defaults to a key press.
SysEvent Key(int vk, int type = SYS_EVENT_KEY_DOWN) {
    SysEvent e{};
    e.type = type;
    e.key = vk;
    return e;
}
SysEvent Char(int c) {
    SysEvent e{};
    e.type = SYS_EVENT_CHAR;
    e.character = c;
    return e;
}
// buttons is the mask held after the event; button is the one that changed.
SysEvent Pointer(int type, int x, int y, int buttons, int button = 0, int doubleClick = 0) {
    SysEvent e{};
    e.type = type;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    e.button = button;
    e.doubleClick = doubleClick;
    return e;
}
SysEvent Simple(int type) {
    SysEvent e{};
    e.type = type;
    return e;
}

// The order is x min, x max, y min, y max, as the threshold test below shows.
constexpr SysJoystickCaps kFullRange = {0, 65535, 0, 65535};

class InputTest : public ::testing::Test {
protected:
    // The shared records these tests change, put back afterwards.
    GameSettingsRecord savedSettings = GameSettings;
    int32_t savedAppState = AppState;
    CanvasScaleRecord savedScale = CanvasScale;
    LetterboxOffsetRecord savedOffset = LetterboxOffset;
    uint8_t savedLock = FrameworkLockMarker;

    void TearDown() override {
        GameSettings = savedSettings;
        AppState = savedAppState;
        CanvasScale = savedScale;
        LetterboxOffset = savedOffset;
        FrameworkLockMarker = savedLock;
        FrameworkScreenActive = 0;
        FrameworkDialogState = 0;
        FrameworkKeyRepeat = 0.0;
        RunJoystickChosen = RunKeysChosen = 0;
        GameOverFlag = PausedFlag = 0;
        TestInput_Reset();
        // The keys let go are seen: no latch of the framework screen holds
        // a key of this test into the next.
        IsActionDown(ACTION_CONFIRM);
        InitJoysticks();
    }
    void SetUp() override {
        TestSys_Reset();
        TestInput_Reset();
        GameSettings = GameSettingsRecord{};
        GameSettings.controlSetting = 1;
        SetFrameworkOptionValue(OPT_JOYSTICK, 2);
        InputEvent = InputEventRecord{};
        CanvasScale = {1.0, 1.0};
        LetterboxOffset = {0, 0};
        AppState = APP_FRONT_END;
        FrameworkLockMarker = 17;
        FrameworkScreenActive = 0;
        FrameworkSelectedSeq = 0;
        FrameworkDialogState = 0;
        FrameworkKeyRepeat = 0.0;
        PointerActivity = 0;
        GraphicsReady = 0;  // no window: Alt+Enter finds nothing to re-create
        RunJoystickChosen = RunKeysChosen = 0;
        GameOverFlag = PausedFlag = 0;
        InputUseCounters = {};
        JoystickButtonUsed = 0;
        InitJoysticks();
    }
    void Hold(std::initializer_list<int> keys) {
        for (int k : keys) TestInput_SetKeyDown(k, true);
    }
    // Polling starts from a copy of the current InputEvent, so fields a message leaves alone, such
    // as the pointer position, carry over. The call must report an event.
    InputEventRecord Poll(const SysEvent& e) {
        TestInput_QueueEvent(e);
        InputEventRecord ev = InputEvent;
        EXPECT_TRUE(PollInputEvent(ev));
        return ev;
    }
};

TEST_F(InputTest, HeldArrowsRepeatOnTheFrameworkScreenDuringARun) {
    HarnessStartRun(HarnessRunSetup{});
    FrameworkLockMarker = 'R';
    FrameworkScreenActive = 1;
    FrameworkSelectedSeq = 0;
    Hold({VK_DOWN});
    // One press moves a row and starts the pause of 10 steps; the run's steps
    // count it down, so an arrow held while the run asks for it each step
    // moves again every 10 steps.
    for (int i = 0; i < 35; i++) {
        IsActionDown(ACTION_DOWN);
        HarnessFrame(16.0);
    }
    EXPECT_EQ(FrameworkSelectedSeq, 4);
}

// Letters, @ and the apostrophe come through as characters, while # , control bytes and 0xE9 give
// nothing. Named keys map to their codes; space, Shift, F12 and numeric-pad 0 are OTHER, and the
// pad's 0 also carries '0'. Key releases, Alt+Enter and window messages yield nothing. Each polled
// message is also left in PendingMessage.
TEST_F(InputTest, MessagesAreClassifiedIntoEvents) {
    struct Case {
        const char* what;
        SysEvent message;
        int type, key, character;
    } cases[] = {
        {"letter typed", Char('q'), INPUT_CHARACTER, 0, 'q'},
        {"at sign typed", Char('@'), INPUT_CHARACTER, 0, '@'},
        {"apostrophe typed", Char('\''), INPUT_CHARACTER, 0, '\''},
        {"hash typed", Char('#'), INPUT_NOTHING, 0, 0},
        {"control character", Char('\r'), INPUT_NOTHING, 0, 0},
        {"accented byte", Char(0xE9), INPUT_NOTHING, 0, 0},
        {"quit", Simple(SYS_EVENT_QUIT), INPUT_QUIT, 0, 0},
        {"backspace", Key(VK_BACK), INPUT_KEY, INPUT_KEY_BACKSPACE, 0},
        {"return", Key(VK_RETURN), INPUT_KEY, INPUT_KEY_RETURN, 0},
        {"pause", Key(VK_PAUSE), INPUT_KEY, INPUT_KEY_PAUSE, 0},
        {"escape", Key(VK_ESCAPE), INPUT_KEY, INPUT_KEY_ESCAPE, 0},
        {"left", Key(VK_LEFT), INPUT_KEY, INPUT_KEY_LEFT, 0},
        {"up", Key(VK_UP), INPUT_KEY, INPUT_KEY_UP, 0},
        {"right", Key(VK_RIGHT), INPUT_KEY, INPUT_KEY_RIGHT, 0},
        {"down", Key(VK_DOWN), INPUT_KEY, INPUT_KEY_DOWN, 0},
        {"delete", Key(VK_DELETE), INPUT_KEY, INPUT_KEY_DELETE, 0},
        {"space", Key(VK_SPACE), INPUT_KEY, INPUT_KEY_OTHER, 0},
        {"shift", Key(VK_SHIFT), INPUT_KEY, INPUT_KEY_OTHER, 0},
        {"F12", Key(VK_F12), INPUT_KEY, INPUT_KEY_OTHER, 0},
        {"numeric-pad 0", Key(VK_NUMPAD0), INPUT_KEY, INPUT_KEY_OTHER, '0'},
        {"numeric-pad 5", Key(VK_NUMPAD0 + 5), INPUT_NOTHING, 0, 0},
        {"F1", Key(VK_F1), INPUT_NOTHING, 0, 0},
        {"F11", Key(0x7A), INPUT_NOTHING, 0, 0},
        {"letter key", Key('A'), INPUT_NOTHING, 0, 0},
        {"digit key", Key('7'), INPUT_NOTHING, 0, 0},
        {"key released", Key(VK_RETURN, SYS_EVENT_KEY_UP), INPUT_NOTHING, 0, 0},
        {"Alt+Enter", Key(VK_RETURN, SYS_EVENT_SYSKEY_DOWN), INPUT_NOTHING, 0, 0},
        {"window event", Simple(SYS_EVENT_WINDOW), INPUT_NOTHING, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputEventRecord ev = Poll(c.message);
        EXPECT_EQ(ev.type, c.type);
        EXPECT_EQ(ev.key, c.key);
        EXPECT_EQ(ev.character, c.character);
        EXPECT_EQ(PendingMessage.message, static_cast<uint32_t>(c.message.type));
    }
    // Once the table has drained the queue, polling reports no event.
    InputEventRecord ev{};
    EXPECT_FALSE(PollInputEvent(ev));
}

TEST_F(InputTest, PointerMessagesCarryCanvasPositionButtonsAndClicks) {
    struct Case {
        const char* what;
        SysEvent message;
        int type, x, y, leftHeld, rightHeld, doubleClick;
    } cases[] = {
        {"move with right held", Pointer(SYS_EVENT_POINTER_MOVE, 100, 50, SYS_BUTTON_RIGHT), INPUT_POINTER_MOVE, 100,
         50, 0, 2, 0},
        {"left down", Pointer(SYS_EVENT_BUTTON_DOWN, 10, 20, SYS_BUTTON_LEFT, SYS_BUTTON_LEFT), INPUT_LEFT_DOWN, 10,
         20, 1, 0, 0},
        {"left double click", Pointer(SYS_EVENT_BUTTON_DOWN, 10, 20, SYS_BUTTON_LEFT, SYS_BUTTON_LEFT, 1),
         INPUT_LEFT_DOWN, 10, 20, 1, 0, 1},
        {"left up", Pointer(SYS_EVENT_BUTTON_UP, 11, 21, 0, SYS_BUTTON_LEFT), INPUT_LEFT_UP, 11, 21, 0, 0, 0},
        {"right double click", Pointer(SYS_EVENT_BUTTON_DOWN, 5, 6, SYS_BUTTON_RIGHT, SYS_BUTTON_RIGHT, 1),
         INPUT_RIGHT_DOWN, 5, 6, 0, 2, 1},
        {"right up with left held", Pointer(SYS_EVENT_BUTTON_UP, 5, 6, SYS_BUTTON_LEFT, SYS_BUTTON_RIGHT),
         INPUT_RIGHT_UP, 5, 6, 1, 0, 0},
        // Other messages keep the last position.
        {"pointer left", Simple(SYS_EVENT_POINTER_LEAVE), INPUT_NOTHING, 5, 6, 0, 0, 0},
        {"key after pointer", Key(VK_ESCAPE), INPUT_KEY, 5, 6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is stored back into InputEvent, so the next Poll starts from it and
        // non-pointer messages keep position 5, 6.
        InputEvent = Poll(c.message);
        EXPECT_EQ(InputEvent.type, c.type);
        EXPECT_EQ(InputEvent.x, c.x);
        EXPECT_EQ(InputEvent.y, c.y);
        EXPECT_EQ(InputEvent.leftHeld, c.leftHeld);
        EXPECT_EQ(InputEvent.rightHeld, c.rightHeld);
        EXPECT_EQ(InputEvent.doubleClick, c.doubleClick);
    }
}

TEST_F(InputTest, PointerPositionsAreMappedOntoTheCanvas) {
    // A 1024 x 768 window without scaling: 112 and 84 units of border.
    LetterboxOffset = {-112, -84};
    // The offset is added to window coordinates: 112 − 112 = 0 and 911 − 112 = 799.
    InputEventRecord ev = Poll(Pointer(SYS_EVENT_POINTER_MOVE, 112, 84, 0));
    EXPECT_EQ(ev.x, 0);
    EXPECT_EQ(ev.y, 0);
    ev = Poll(Pointer(SYS_EVENT_POINTER_MOVE, 911, 683, 0));
    EXPECT_EQ(ev.x, 799);
    EXPECT_EQ(ev.y, 599);
    // A stretched 1600 x 1200 window: positions are halved and truncated.
    LetterboxOffset = {0, 0};
    CanvasScale = {2.0, 2.0};
    // The position is divided by the scale and truncated: 1599 / 2 = 799.5 gives 799, and 3 / 2
    // gives 1. The result is also kept in LastPointerX/Y.
    ev = Poll(Pointer(SYS_EVENT_BUTTON_DOWN, 1599, 3, SYS_BUTTON_LEFT, SYS_BUTTON_LEFT));
    EXPECT_EQ(ev.x, 799);
    EXPECT_EQ(ev.y, 1);
    EXPECT_EQ(LastPointerX, 799);
    EXPECT_EQ(LastPointerY, 1);
}

TEST_F(InputTest, PointerActivityFollowsLeavingAndComingBack) {
    // Leaving sets activity 2 and drops leave tracking. A move over the frame gives activity 1,
    // and a move in the client area clears both and turns tracking back on.
    Poll(Simple(SYS_EVENT_POINTER_LEAVE));
    EXPECT_EQ(PointerActivity, 2);
    EXPECT_EQ(PointerLeaveTracking, 0);
    InputEventRecord ev = Poll(Simple(SYS_EVENT_FRAME_POINTER_MOVE));
    EXPECT_EQ(ev.type, INPUT_POINTER_OVER_FRAME);
    EXPECT_EQ(PointerActivity, 1);
    EXPECT_EQ(PointerOverFrame, 1);
    Poll(Pointer(SYS_EVENT_POINTER_MOVE, 1, 1, 0));
    EXPECT_EQ(PointerActivity, 0);
    EXPECT_EQ(PointerOverFrame, 0);
    EXPECT_EQ(PointerLeaveTracking, 1);
}

TEST_F(InputTest, StartUpTakesThePointersClientPositionAndTracksLeaving) {
    InputEvent.x = InputEvent.y = 7;
    PointerLeaveTracking = 0;
    InitPointerTracking();
    EXPECT_EQ(InputEvent.x, 7);  // no position known: kept
    EXPECT_EQ(PointerLeaveTracking, 1);
    TestInput_SetPointer(true, 640, 480);
    InitPointerTracking();
    EXPECT_EQ(InputEvent.x, 640);
    EXPECT_EQ(InputEvent.y, 480);
}

TEST_F(InputTest, TabOpensAndClosesTheFrameworkScreenOnlyWhenUnlocked) {
    // Locked at 17, Tab is only reported as a key and opens nothing.
    InputEventRecord ev = Poll(Key(VK_TAB));
    EXPECT_EQ(ev.key, INPUT_KEY_TAB);
    EXPECT_EQ(FrameworkScreenActive, 0);

    FrameworkLockMarker = 'R';
    Poll(Key(VK_TAB));
    EXPECT_EQ(FrameworkScreenActive, 1);
    // While it is open it swallows typed characters, Backspace and Delete.
    EXPECT_EQ(Poll(Char('x')).type, INPUT_NOTHING);
    EXPECT_EQ(Poll(Key(VK_BACK)).type, INPUT_NOTHING);
    EXPECT_EQ(Poll(Key(VK_DELETE)).type, INPUT_NOTHING);
    Poll(Key(VK_TAB));
    EXPECT_EQ(FrameworkScreenActive, 0);

    // Locked again with the screen open: Tab only closes it.
    FrameworkScreenActive = 1;
    FrameworkLockMarker = 17;
    Poll(Key(VK_TAB));
    EXPECT_EQ(FrameworkScreenActive, 0);
    Poll(Key(VK_TAB));
    EXPECT_EQ(FrameworkScreenActive, 0);
}

TEST_F(InputTest, HeldKeysAnswerActionsByScreen) {
    struct Case {
        const char* what;
        int action;
        std::initializer_list<int> keys;
        int appState;
        bool unlocked;
        bool expected;
    } cases[] = {
        {"N in the menus", ACTION_LEFT, {'N'}, APP_FRONT_END, false, false},
        {"N in a run", ACTION_LEFT, {'N'}, APP_IN_RUN, false, true},
        {"N with framework unlocked", ACTION_LEFT, {'N'}, APP_FRONT_END, true, true},
        {"left Ctrl in the menus", ACTION_LEFT, {VK_LCONTROL}, APP_FRONT_END, true, false},
        {"left Ctrl in a run", ACTION_LEFT, {VK_LCONTROL}, APP_IN_RUN, false, true},
        {"right Ctrl moves right", ACTION_RIGHT, {VK_RCONTROL}, APP_IN_RUN, false, true},
        {"right Ctrl is not left", ACTION_LEFT, {VK_RCONTROL}, APP_IN_RUN, false, false},
        {"numeric 1 moves left", ACTION_LEFT, {VK_NUMPAD0 + 1}, APP_FRONT_END, false, true},
        {"H moves left", ACTION_LEFT, {'H'}, APP_FRONT_END, false, true},
        {"K moves right", ACTION_RIGHT, {'K'}, APP_FRONT_END, false, true},
        {"5 moves up", ACTION_UP, {'5'}, APP_FRONT_END, false, true},
        {"E in a run", ACTION_UP, {'E'}, APP_IN_RUN, false, true},
        {"J moves down", ACTION_DOWN, {'J'}, APP_FRONT_END, false, true},
        {"C in the menus", ACTION_DOWN, {'C'}, APP_FRONT_END, false, false},
        {"P pauses", ACTION_PAUSE, {'P'}, APP_IN_RUN, false, true},
        {"Pause pauses", ACTION_PAUSE, {VK_PAUSE}, APP_IN_RUN, false, true},
        {"Return confirms", ACTION_CONFIRM, {VK_RETURN}, APP_FRONT_END, false, true},
        {"F5", ACTION_F1 + 4, {VK_F1 + 4}, APP_FRONT_END, false, true},
        {"F12", ACTION_F12, {VK_F12}, APP_FRONT_END, false, true},
        {"Alt either side", ACTION_ALT, {VK_RMENU}, APP_FRONT_END, false, true},
        {"Shift either side", ACTION_SHIFT, {VK_LSHIFT}, APP_FRONT_END, false, true},
        {"binding a by its upper case", 'a', {'A'}, APP_FRONT_END, false, true},
        {"binding 5 by the numeric pad", '5', {VK_NUMPAD0 + 5}, APP_FRONT_END, false, true},
        {"binding 1 by Delete", 1, {VK_DELETE}, APP_FRONT_END, false, true},
        {"binding 1 by Backspace", 1, {VK_BACK}, APP_FRONT_END, false, true},
        {"binding 4 by Return", 4, {VK_RETURN}, APP_FRONT_END, false, true},
        {"binding 2 is Tab", 2, {VK_TAB}, APP_FRONT_END, false, true},
        {"binding 2 is not key 2", 2, {2}, APP_FRONT_END, false, false},
        {"binding 'x' unheld", 'x', {'A'}, APP_FRONT_END, false, false},
    };
    // Held keys are cleared for each row, so only that row's keys count. N and left Ctrl steer
    // only in a run, and N also with the screen unlocked. Bindings 1, 2 and 4 are answered by
    // Delete or Backspace, Tab and Return; a lower-case binding is answered by its upper-case key,
    // and a digit by its numeric-pad key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestInput_Reset();
        Hold(c.keys);
        AppState = c.appState;
        FrameworkLockMarker = c.unlocked ? 'R' : 17;
        EXPECT_EQ(IsActionDown(c.action), c.expected);
    }
}

TEST_F(InputTest, NothingIsHeldWhileTheWindowIsInTheBackground) {
    Hold({VK_LEFT, VK_ESCAPE});
    EXPECT_TRUE(IsActionDown(ACTION_LEFT));
    // Losing focus makes every action read as not held, even with keys down.
    TestInput_SetFocus(false);
    EXPECT_FALSE(IsActionDown(ACTION_LEFT));
    EXPECT_FALSE(IsActionDown(ACTION_ESCAPE));
}

TEST_F(InputTest, KeyCodeForBindingResolvesCodes) {
    struct Case {
        int code, codeAfter, second;
    } cases[] = {
        {1, VK_DELETE, VK_BACK}, {2, 0, VK_TAB},     {3, 0, VK_RETURN},        {4, 0, VK_RETURN},
        {6, 0, VK_ESCAPE},       {20, 0, VK_SPACE},  {'0', '0', VK_NUMPAD0},   {'9', '9', VK_NUMPAD0 + 9},
        {'a', 'A', 0},           {'z', 'Z', 0},      {'Q', 'Q', 0},            {5, 5, 0},
    };
    // KeyCodeForBinding may rewrite the code it is passed and returns a second key, or 0. 'a'
    // becomes 'A' with no second key; '9' stays and adds numeric-pad 9; 1 becomes Delete with
    // Backspace as second; 2 becomes 0 with Tab as second; 5 is left as it is.
    for (const Case& c : cases) {
        int32_t code = c.code;
        EXPECT_EQ(KeyCodeForBinding(code), c.second) << c.code;
        EXPECT_EQ(code, c.codeAfter) << c.code;
    }
}

TEST_F(InputTest, TheFrameworkScreenTakesTheHeldKeys) {
    FrameworkLockMarker = 'R';
    FrameworkScreenActive = 1;
    // Down on the last row selects the first; Up on the first the last.
    FrameworkSelectedSeq = kFrameworkBuiltRows - 1;
    Hold({VK_DOWN});
    // On the open screen the arrows move the selection and are not passed on as actions; Down from
    // the last row wraps to row 0 and starts a pause of 10.
    EXPECT_FALSE(IsActionDown(ACTION_DOWN));
    EXPECT_EQ(FrameworkSelectedSeq, 0);
    EXPECT_DOUBLE_EQ(FrameworkKeyRepeat, 10.0);
    // The repeat pause holds the arrows until it has run out.
    IsActionDown(ACTION_DOWN);
    EXPECT_EQ(FrameworkSelectedSeq, 0);
    TestInput_Reset();
    Hold({VK_UP});
    // Zeroing the pause lets the Up press through, and it wraps from row 0 to the last row.
    FrameworkKeyRepeat = 0.0;
    IsActionDown(ACTION_UP);
    EXPECT_EQ(FrameworkSelectedSeq, kFrameworkBuiltRows - 1);

    // The game sees no actions; Escape reports itself once and closes.
    TestInput_Reset();
    Hold({'A', VK_ESCAPE});
    EXPECT_FALSE(IsActionDown(ACTION_LEFT));
    EXPECT_EQ(FrameworkScreenActive, 0);
    // Escape closed the screen. Reopened while Escape is still held, the screen ignores it until a
    // release has been seen, so it stays open.
    FrameworkScreenActive = 1;
    EXPECT_FALSE(IsActionDown(ACTION_ESCAPE));  // still latched
    EXPECT_EQ(FrameworkScreenActive, 1);
    TestInput_Reset();
    IsActionDown(ACTION_ESCAPE);
    Hold({VK_ESCAPE});
    EXPECT_TRUE(IsActionDown(ACTION_ESCAPE));
    EXPECT_EQ(FrameworkScreenActive, 0);

    // Escape in a dialog closes only the dialog.
    TestInput_Reset();
    FrameworkScreenActive = 1;
    IsActionDown(ACTION_ESCAPE);
    // Escape in dialog state 2 sets the dialog back to 0 and leaves the screen open.
    FrameworkDialogState = 2;
    Hold({VK_ESCAPE});
    IsActionDown(ACTION_LEFT);
    EXPECT_EQ(FrameworkDialogState, 0);
    EXPECT_EQ(FrameworkScreenActive, 1);

    // Space answers the confirm action once per press.
    TestInput_Reset();
    Hold({VK_SPACE});
    EXPECT_TRUE(IsActionDown(ACTION_CONFIRM));
    EXPECT_FALSE(IsActionDown(ACTION_CONFIRM));
}

TEST_F(InputTest, JoysticksGetThresholdsHalfwayToTheirEdges) {
    // Thresholds sit halfway between the centre and each edge. For x 0..1000 the centre is 500,
    // left 250 and right 750; for y 100..301 the centre is 201, up 150.5 and down 251.
    TestInput_PlugJoystick(0, {0, 1000, 100, 301});
    TestInput_PlugJoystick(3, kFullRange);
    TestInput_SetJoystickSlots(20);
    // With 20 slots reported only 16 records exist, so device 17 is skipped and just two are
    // present.
    TestInput_PlugJoystick(17, kFullRange);  // past the 16 records
    InitJoysticks();
    const JoystickRecord& j = JoystickRecords[0];
    EXPECT_EQ(j.present, 1);
    EXPECT_EQ(j.centreX, 500);
    EXPECT_EQ(j.centreY, 201);
    EXPECT_DOUBLE_EQ(j.leftThreshold, 250.0);
    EXPECT_DOUBLE_EQ(j.rightThreshold, 750.0);
    EXPECT_DOUBLE_EQ(j.upThreshold, 150.5);
    EXPECT_DOUBLE_EQ(j.downThreshold, 251.0);
    EXPECT_EQ(JoystickRecords[1].present, 0);
    EXPECT_EQ(JoystickRecords[3].present, 1);
    int present = 0;
    for (const JoystickRecord& r : JoystickRecords) present += r.present;
    EXPECT_EQ(present, 2);
}

TEST_F(InputTest, TheFirstDeflectedJoystickDecides) {
    TestInput_PlugJoystick(0, kFullRange);
    TestInput_PlugJoystick(1, kFullRange);
    InitJoysticks();
    TestInput_SetJoystickPosition(0, 65535, 32768, 0);  // right
    TestInput_SetJoystickPosition(1, 0, 32768, 0);      // left
    struct Case {
        int support;
        int direction;
        bool expected;
    } cases[] = {
        {2, JOY_LEFT, false}, {2, JOY_RIGHT, true},  // "multiple": the first deflected one
        {4, JOY_LEFT, true},  {4, JOY_RIGHT, false}, // "joy 2" only
        {0, JOY_RIGHT, false},                        // "none"
    };
    for (const Case& c : cases) {
        // Option 2 takes the first deflected device (device 0, right). Option 4 reads only the
        // second device (left), and 0 reads none.
        SetFrameworkOptionValue(OPT_JOYSTICK, c.support);
        EXPECT_EQ(JoystickDirection(c.direction), c.expected) << c.support << " " << c.direction;
    }
    // "single" stops at the first readable device even at rest.
    TestInput_SetJoystickPosition(0, 32768, 32768, 0);
    SetFrameworkOptionValue(OPT_JOYSTICK, 1);
    EXPECT_FALSE(JoystickDirection(JOY_LEFT));
    SetFrameworkOptionValue(OPT_JOYSTICK, 2);
    EXPECT_TRUE(JoystickDirection(JOY_LEFT));
    // An unplugged device is passed over.
    TestInput_UnplugJoystick(1);
    // Device 0 is at rest, so with device 1 unplugged nothing is left to report left.
    EXPECT_FALSE(JoystickDirection(JOY_LEFT));
}

TEST_F(InputTest, JoystickAnswersActionsUnlessKeysWereChosen) {
    TestInput_PlugJoystick(0, kFullRange);
    InitJoysticks();
    TestInput_SetJoystickPosition(0, 32768, 65535, 0);
    EXPECT_TRUE(IsActionDown(ACTION_DOWN));
    // Control setting 5 stops the joystick answering, as does RunKeysChosen during a run.
    GameSettings.controlSetting = 5;  // reduced keys
    EXPECT_FALSE(IsActionDown(ACTION_DOWN));
    GameSettings.controlSetting = 1;
    AppState = APP_IN_RUN;
    RunKeysChosen = 1;
    EXPECT_FALSE(IsActionDown(ACTION_DOWN));
    // Chosen for the joystick, a run reads directions from it alone.
    RunKeysChosen = 0;
    RunJoystickChosen = 1;
    TestInput_SetJoystickPosition(0, 32768, 32768, 0);
    Hold({VK_DOWN});
    // With RunJoystickChosen set, a run takes directions only from the joystick, so a held Down
    // arrow counts for nothing while the stick is centred.
    EXPECT_FALSE(IsActionDown(ACTION_DOWN));

    // A button answers confirm and marks it; Space clears the mark.
    TestInput_SetJoystickPosition(0, 32768, 32768, 2);
    EXPECT_TRUE(IsActionDown(ACTION_CONFIRM));
    EXPECT_EQ(JoystickButtonUsed, 1);
    Hold({VK_SPACE});
    EXPECT_TRUE(IsActionDown(ACTION_CONFIRM));
    EXPECT_EQ(JoystickButtonUsed, 0);
}

TEST_F(InputTest, JoystickSteeringIsCountedOnlyInALiveRun) {
    TestInput_PlugJoystick(0, kFullRange);
    InitJoysticks();
    // At 0, 0 the stick is held up-left. After these three calls the counter reads 1, and calls
    // made while paused or after game over add nothing.
    TestInput_SetJoystickPosition(0, 0, 0, 0);
    AppState = APP_IN_RUN;
    JoystickDirection(JOY_LEFT);
    JoystickDirection(JOY_UP);
    JoystickDirection(JOY_RIGHT);  // false: not counted
    EXPECT_EQ(InputUseCounters.joystickInputs, 1u);
    PausedFlag = 1;
    JoystickDirection(JOY_LEFT);
    PausedFlag = 0;
    GameOverFlag = 1;
    JoystickDirection(JOY_LEFT);
    EXPECT_EQ(InputUseCounters.joystickInputs, 1u);
}

}  // namespace
