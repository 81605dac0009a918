// The framework settings screen driven through the input path (typed
// characters, Tab and held keys) with the recording speech engine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/tickets/ticket_state.h"
#include "game/hero/score_multiplier.h"
#include "platform/qgl.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "render/text.h"
#include "scores/online/online_state.h"
#include "scores/score_blocks.h"
#include "tests/drawn_glyphs.h"
#include "tests/recorded_calls.h"

namespace {

constexpr uint32_t kSeed = 4321;

class FrameworkScreenTest : public ::testing::Test {
protected:
    GameSettingsRecord savedSettings = GameSettings;
    ProgressBlockRecord savedProgress = ProgressBlock;
    int32_t savedAppState = AppState;

    void SetUp() override {
        TestSys_Reset();
        TestInput_Reset();
        TestSpeech_Reset();
        ShutdownGameTimer();
        InitDefaultSettings();
        ResetProgressRecord();
        GameSettings.speechOn = 1;
        GameSettings.speechVolume = 3;
        SpeechVoice = SpeechVoiceRecord{};
        ASSERT_TRUE(InitSpeech());
        BuildFrameworkOptionTable();
        InstallationBlock.installationNumber = kSeed;
        GameTimer.mode = 2;
        GameTimer.period = 3;
        AppState = APP_FRONT_END;
        ClearScreenState();
        FrameworkLockMarker = 'R';
    }
    void TearDown() override {
        ClearScreenState();
        TestInput_Reset();
        TestSpeech_Reset();
        GameTimer.mode = 0;
        GameSettings = savedSettings;
        ProgressBlock = savedProgress;
        AppState = savedAppState;
        std::memset(GlobalServerTimes, 0, sizeof GlobalServerTimes);
        std::memset(GlobalFetchTimes, 0, sizeof GlobalFetchTimes);
        PriorityRequestSlot = ScoreRequestSlot{};
        OnlineUpdateNow = 0;
        SavingDisabled = 0;  // the resets' saves found no folder to write to
        TestSys_Reset();
    }
    static void ClearScreenState() {
        FrameworkScreenActive = 0;
        FrameworkSelectedSeq = FrameworkSelectedRow = 0;
        FrameworkDialogState = 0;
        FrameworkDialogButton = 0;
        CacheViewOpen = 0;
        FrameworkKeyRepeat = 0.0;
        StatusLineTimer = 0.0;
        StatusLineText[0] = 0;
        TicketSessionMasks = TicketSessionMasksRecord{};
    }

    // One message through PollInputEvent; the event it gave.
    static InputEventRecord Send(const SysEvent& message) {
        TestInput_QueueEvent(message);
        InputEventRecord ev{};
        EXPECT_TRUE(PollInputEvent(ev));
        return ev;
    }
    static InputEventRecord Type(int character) {
        SysEvent e{};
        e.type = SYS_EVENT_CHAR;
        e.character = character;
        return Send(e);
    }
    static InputEventRecord TypeText(const char* text) {
        InputEventRecord ev{};
        for (const char* c = text; *c; c++) ev = Type(*c);
        return ev;
    }
    static void KeyDown(int vk) {
        SysEvent e{};
        e.type = SYS_EVENT_KEY_DOWN;
        e.key = vk;
        Send(e);
    }
    // A held key seen by the screen's key query, then let go; the repeat
    // pause is over before the next press.
    static void Press(int vk) {
        TestInput_SetKeyDown(vk, true);
        IsActionDown(ACTION_CONFIRM);
        TestInput_SetKeyDown(vk, false);
        IsActionDown(ACTION_CONFIRM);
        FrameworkKeyRepeat = 0.0;
    }
    static void Open() {
        KeyDown(VK_TAB);
        ASSERT_EQ(FrameworkScreenActive, 1);
    }
    static void Select(int row) {
        FrameworkSelectedSeq = static_cast<int32_t>(FrameworkOptionTable[row].sequence);
        SpeakSelectedFrameworkOption();
    }

    static std::vector<std::string> Spoken() {
        std::vector<std::string> texts;
        for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
        return texts;
    }
    static std::string LastSpoken() {
        const auto& spoken = TestSpeech_Spoken();
        return spoken.empty() ? std::string() : spoken.back().text;
    }
    static void ClearSpoken() { TestSpeech_ClearRecord(); }
};

TEST_F(FrameworkScreenTest, OpeningAnnouncesTheScreenAndTheKeysWalkTheList) {
    Open();
    EXPECT_EQ(LastSpoken(),
              "Framework settings. Key bindings is selected and set to disabled. This is Dropvale, version 1.0 with "
              "seed 4321, unicode flavour. Active timer is multimedia with resolution 3.");
    EXPECT_EQ(LowFrameRateCheckDone, 1);

    Press(VK_UP);  // from the first row to the last
    EXPECT_EQ(LastSpoken(), "Lock framework settings");
    Press(VK_DOWN);
    EXPECT_EQ(LastSpoken(), "Key bindings set to disabled");
    Press(VK_DOWN);
    EXPECT_EQ(LastSpoken(), "Full screen resolution set to auto");
    EXPECT_EQ(FrameworkSelectedRow, OPT_FULLSCREEN_RESOLUTION);

    // Left and right step the value and speak the new one; left from the
    // first value wraps to the last.
    Select(OPT_GAMMA);
    Press(VK_RIGHT);
    EXPECT_EQ(LastSpoken(), "1");
    EXPECT_EQ(FrameworkOption(OPT_GAMMA), 11);
    Select(OPT_KEY_BINDINGS);
    Press(VK_LEFT);
    EXPECT_EQ(LastSpoken(), "enabled");
    Select(OPT_RATE_LIMITER);
    EXPECT_EQ(LastSpoken(), "Rate limiter set to nice and triggered by R");
    Select(OPT_RESET_STAGES);
    GameSettings.frameworkTriggerKeys[OPT_RESET_STAGES] = 'S';
    SpeakSelectedFrameworkOption();
    EXPECT_EQ(LastSpoken(), "Reset stages triggered by S");

    ClearSpoken();
    Press(VK_ESCAPE);
    EXPECT_EQ(FrameworkScreenActive, 0);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Framework settings deactivated."});
}

TEST_F(FrameworkScreenTest, TheAnnouncementNamesTheActiveTimer) {
    struct Case {
        int mode;
        bool incrementReadable;
        const char* sentence;
    } cases[] = {
        {1, true, "Active timer is performance with resolution 0.000001000."},
        {2, true, "Active timer is multimedia with resolution 3."},
        {3, true, "Active timer is system with resolution 7."},
        {3, false, "Active timer is system with error 22."},
        {0, true, "Active timer is unknown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        GameTimer.mode = c.mode;
        GameTimer.msPerCount = 0.000001;
        TestSys_SetSystemTimeIncrement(c.incrementReadable, 7, 22);
        AnnounceFrameworkSettings();
        std::string spoken = LastSpoken();
        EXPECT_EQ(spoken.substr(spoken.find("Active")), c.sentence);
    }
}

TEST_F(FrameworkScreenTest, ALockedScreenIgnoresTabAndTriggerLetters) {
    FrameworkLockMarker = 17;
    SetFrameworkOptionValue(OPT_KEY_BINDINGS, 1);
    KeyDown(VK_TAB);
    EXPECT_EQ(FrameworkScreenActive, 0);
    InputEventRecord ev = Type('r');
    EXPECT_EQ(ev.type, INPUT_CHARACTER);
    EXPECT_EQ(FrameworkOption(OPT_RATE_LIMITER), 0);
    EXPECT_TRUE(Spoken().empty());
    // The marker is the unlock file's byte.
    EXPECT_EQ(ProgressBlock.unlockMarkers[kFrameworkLockMarker], 17);
}

// Every confirmation dialog: its question, "No" closing it with nothing
// done, "Yes" running the action and showing the note, Enter closing that.
TEST_F(FrameworkScreenTest, DialogsAskThenActOnYesOnly) {
    struct Case {
        int row;
        const char* question;
        const char* note;  // nullptr: speech is off once the action ran
        void (*arrange)();
        bool (*done)();
    } cases[] = {
        {OPT_RESET_SCORES, "Are you sure you want to reset the local high scores?",
         "The local high scores are now reset to their initial values.",
         [] { LocalScoreBlocks[0].entries[0].value = 99999999; },
         [] { return LocalScoreBlocks[0].entries[0].value != 99999999; }},
        {OPT_RESET_FRAMEWORK, "Are you sure you want to reset the framework settings?",
         "The framework settings are now reset to their default values.",
         [] { SetFrameworkOptionValue(OPT_GAMMA, 3); },
         [] { return FrameworkOption(OPT_GAMMA) == 10; }},
        {OPT_RESET_STAGES, "Are you sure you want to reset all unlocked stages?",
         "All previously unlocked stages are now locked.",
         [] {
             ProgressBlock.stageMaxByDifficulty[2] = 7;
             GameSettings.stageSetting[3] = 6;
             ProgressBlock.unlockMarkers[1] = UnlockMarkerOpenValues[1];
         },
         [] {
             return ProgressBlock.stageMaxByDifficulty[2] == 1 && GameSettings.stageSetting[3] == 1 &&
                    !IsUnlocked(1) && FrameworkLockMarker == 'R';
         }},
        {OPT_RESET_AWARDS, "Are you sure you want to clear all award stars?",
         "All previously collected awards stars are now gone.",
         [] {
             ProgressBlock.awardCounters[29].count = 5;
             ProgressBlock.stageSeenFlags[0] = 1;
         },
         [] { return ProgressBlock.awardCounters[29].count == 0 && ProgressBlock.stageSeenFlags[0] == 0; }},
        {OPT_RESET_MESSAGES, "Are you sure you want to reset all hidden dialogs?",
         "All the dialog messages are available once again.",
         [] {
             GameSettings.ticketHiddenMasks[1] = 4;
             GameSettings.ticketSwitchDefaults[0] = 0;
             TicketSessionMasks.ids[0] = 8;
         },
         [] {
             return GameSettings.ticketHiddenMasks[1] == 0 && GameSettings.ticketSwitchDefaults[0] == 0xFFFFFFFFu &&
                    TicketSessionMasks.ids[0] == 0;
         }},
        {OPT_RESET_ALL, "Are you sure you want to reset all game and framework settings?", nullptr,
         [] {
             GameSettings.soundLevel = 1;
             ProgressBlock.unlockMarkers[0] = UnlockMarkerOpenValues[0];
         },
         // The screen in use stays available.
         [] { return GameSettings.soundLevel == 3 && !IsUnlocked(0) && FrameworkLockMarker == 'R'; }},
        {OPT_RESET_GAME_SETTINGS, "Are you sure you want to reset the game settings?", nullptr,
         [] { GameSettings.contrastMode = 2; },
         [] { return GameSettings.contrastMode == 0 && GameSettings.scoreTableView == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        SetUp();
        c.arrange();
        Open();
        Select(c.row);
        ClearSpoken();
        Press(VK_RETURN);
        EXPECT_EQ(LastSpoken(), std::string(c.question) + " No is selected.");
        Press(VK_RETURN);
        EXPECT_EQ(LastSpoken(), "Closing dialog.");
        EXPECT_EQ(FrameworkDialogState, 0);
        EXPECT_FALSE(c.done());

        Press(VK_SPACE);
        Press(VK_RIGHT);
        EXPECT_EQ(LastSpoken(), "Yes.");
        ClearSpoken();
        Press(VK_RETURN);
        EXPECT_TRUE(c.done());
        EXPECT_GE(FrameworkDialogState, kFrameworkFirstNote);
        if (c.note) {
            EXPECT_EQ(LastSpoken(), c.note);
            Press(VK_RIGHT);  // a note has no buttons to toggle
            EXPECT_EQ(LastSpoken(), c.note);
        } else {
            EXPECT_TRUE(Spoken().empty());
        }
        GameSettings.speechOn = 1;
        Press(VK_RETURN);
        EXPECT_EQ(FrameworkDialogState, 0);
        EXPECT_EQ(FrameworkScreenActive, 1);
        EXPECT_EQ(LastSpoken(), "Closing dialog.");
        TearDown();
    }
}

TEST_F(FrameworkScreenTest, TheLockClosesTheScreenAndDisablesKeyBindings) {
    SetFrameworkOptionValue(OPT_KEY_BINDINGS, 1);
    Open();
    Select(OPT_LOCK);
    Press(VK_RETURN);
    EXPECT_EQ(LastSpoken(), "Are you sure you want to lock the framework settings? No is selected.");
    Press(VK_LEFT);
    Press(VK_RETURN);
    EXPECT_EQ(LastSpoken(), "Framework locked.");
    EXPECT_EQ(FrameworkLockMarker, 17);
    EXPECT_EQ(FrameworkScreenActive, 0);
    EXPECT_EQ(FrameworkDialogState, 0);
    EXPECT_EQ(FrameworkOption(OPT_KEY_BINDINGS), 0);
    KeyDown(VK_TAB);
    EXPECT_EQ(FrameworkScreenActive, 0);
}

// The press that closes the screen is not seen by the game as well.
TEST_F(FrameworkScreenTest, AKeyThatClosesTheScreenStaysWithItUntilLetGo) {
    Open();
    TestInput_SetKeyDown(VK_ESCAPE, true);
    IsActionDown(ACTION_CONFIRM);
    EXPECT_EQ(FrameworkScreenActive, 0);
    EXPECT_FALSE(IsActionDown(ACTION_ESCAPE));
    TestInput_SetKeyDown(VK_ESCAPE, false);
    EXPECT_FALSE(IsActionDown(ACTION_ESCAPE));
    TestInput_SetKeyDown(VK_ESCAPE, true);
    EXPECT_TRUE(IsActionDown(ACTION_ESCAPE)) << "a new press is the game's";
    TestInput_SetKeyDown(VK_ESCAPE, false);

    Open();
    Select(OPT_LOCK);
    Press(VK_RETURN);
    Press(VK_LEFT);
    TestInput_SetKeyDown(VK_RETURN, true);
    IsActionDown(ACTION_ESCAPE);  // "Yes": locked and closed
    EXPECT_EQ(FrameworkScreenActive, 0);
    EXPECT_FALSE(IsActionDown(ACTION_CONFIRM));
    EXPECT_FALSE(IsActionDown(4));
    TestInput_SetKeyDown(VK_RETURN, false);
    IsActionDown(ACTION_CONFIRM);
    TestInput_SetKeyDown(VK_SPACE, true);
    EXPECT_TRUE(IsActionDown(ACTION_CONFIRM));
}

TEST_F(FrameworkScreenTest, TheCacheDialogUpdatesOnceThenOnlyReturns) {
    for (int i = 0; i < kGlobalTableStamps; i++) GlobalServerTimes[i] = GlobalFetchTimes[i] = 1000 + i;
    Open();
    Select(OPT_VIEW_GLOBAL_CACHE);
    Press(VK_SPACE);
    EXPECT_EQ(FrameworkDialogState, kFrameworkCacheDialog);
    EXPECT_EQ(FrameworkOption(OPT_VIEW_GLOBAL_CACHE), 0);  // opening stores nothing
    EXPECT_EQ(LastSpoken(), "Are you sure you want to update the global scores now? Return is selected.");
    Press(VK_RIGHT);
    EXPECT_EQ(LastSpoken(), "Update now.");
    Press(VK_RETURN);
    EXPECT_EQ(LastSpoken(), "Updating cache. Return is selected.");
    EXPECT_EQ(GlobalServerTimes[0] + GlobalFetchTimes[0] + GlobalServerTimes[13] + GlobalFetchTimes[13], 0u);
    EXPECT_EQ(GlobalServerTimes[1], 1001u);
    EXPECT_EQ(FrameworkDialogState, kFrameworkCacheDialog);
    ClearSpoken();
    Press(VK_LEFT);
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(FrameworkDialogButton, 1);
    Press(VK_RETURN);
    EXPECT_EQ(LastSpoken(), "Closing dialog.");
    EXPECT_EQ(FrameworkDialogState, 0);
}

TEST_F(FrameworkScreenTest, EscapeClosesADialogSilentlyThenTheScreen) {
    Open();
    Select(OPT_RESET_SCORES);
    Press(VK_RETURN);
    ClearSpoken();
    Press(VK_ESCAPE);
    EXPECT_EQ(FrameworkDialogState, 0);
    EXPECT_EQ(FrameworkScreenActive, 1);
    EXPECT_TRUE(Spoken().empty());
    // In a dialog the arrows do not move the selection.
    Press(VK_RETURN);
    Press(VK_DOWN);
    EXPECT_EQ(FrameworkSelectedRow, OPT_RESET_SCORES);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_EQ(FrameworkScreenActive, 0);
    EXPECT_EQ(LastSpoken(), "Framework settings deactivated.");
}

// Typed on the screen: the selected row's trigger key.
TEST_F(FrameworkScreenTest, TypedKeysSetMoveAndClearTriggerLetters) {
    Open();
    struct Case {
        const char* what;
        int row;
        int character;
        uint8_t key;         // the row's key afterwards
        const char* spoken;  // nullptr: nothing
    } cases[] = {
        {"a letter sets the key", OPT_GAMMA, 'g', 'G', "Trigger key set to G."},
        {"another letter replaces it", OPT_GAMMA, 'H', 'H', "Trigger key set to H."},
        {"its own letter clears it", OPT_GAMMA, 'h', 0, "Trigger key cleared."},
        {"a letter held elsewhere moves here", OPT_PRIORITY, 'r', 'R', "Trigger key set to R."},
        {"minus clears", OPT_PRIORITY, '-', 0, "Trigger key cleared."},
        {"Backspace clears", OPT_VERTICAL_SYNC, '\b', 0, "Trigger key cleared."},
        {"Delete clears", OPT_FPS_DISPLAY, 0x7F, 0, "Trigger key cleared."},
        {"an action row takes a letter", OPT_RESET_STAGES, 's', 'S', "Trigger key set to S."},
        {"Space does not clear an action row", OPT_RESET_STAGES, ' ', 'S', nullptr},
        {"an action row clears by minus", OPT_RESET_STAGES, '-', 0, "Trigger key cleared."},
        {"the cache row takes a letter", OPT_VIEW_GLOBAL_CACHE, 'c', 'C', "Trigger key set to C."},
        {"Space does not clear the cache row", OPT_VIEW_GLOBAL_CACHE, ' ', 'C', nullptr},
        {"a value row takes a letter", OPT_TIMER, 't', 'T', "Trigger key set to T."},
        {"Space clears a value row", OPT_TIMER, ' ', 0, "Trigger key cleared."},
        {"digits are ignored", OPT_TIMER, '5', 0, nullptr},
        {"key bindings refuse keys", OPT_KEY_BINDINGS, 'k', kTriggerKeyRefused, nullptr},
        {"the resolution refuses keys", OPT_FULLSCREEN_RESOLUTION, '-', kTriggerKeyRefused, nullptr},
        {"window scaling refuses keys", OPT_WINDOW_SCALING, 'w', kTriggerKeyRefused, nullptr},
        {"the proxy refuses keys", OPT_PROXY, 'p', kTriggerKeyRefused, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.row);
        ClearSpoken();
        if (c.character == '\b')
            KeyDown(VK_BACK);
        else if (c.character == 0x7F)
            KeyDown(VK_DELETE);
        else
            EXPECT_EQ(Type(c.character).type, INPUT_NOTHING);
        EXPECT_EQ(GameSettings.frameworkTriggerKeys[c.row], c.key);
        EXPECT_EQ(LastSpoken(), c.spoken ? c.spoken : "");
    }
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[OPT_RATE_LIMITER], 0) << "R moved to Priority";
}

TEST_F(FrameworkScreenTest, TriggerLettersActFromAnywhereOnceKeyBindingsAreOn) {
    EXPECT_EQ(Type('r').type, INPUT_CHARACTER) << "key bindings are off";
    EXPECT_EQ(FrameworkOption(OPT_RATE_LIMITER), 0);

    SetFrameworkOptionValue(OPT_KEY_BINDINGS, 1);
    EXPECT_EQ(Type('r').type, INPUT_NOTHING);
    EXPECT_EQ(FrameworkOption(OPT_RATE_LIMITER), 1);
    EXPECT_STREQ(StatusLineText, "Rate limiter: greedy");
    EXPECT_EQ(LastSpoken(), "Rate limiter set to greedy.");
    EXPECT_DOUBLE_EQ(StatusLineTimer, 100.0);
    Type('R');
    Type('R');
    EXPECT_EQ(FrameworkOption(OPT_RATE_LIMITER), 0) << "wraps to nice";
    EXPECT_EQ(Type('q').type, INPUT_CHARACTER) << "a letter no row has";

    // An action row's letter runs it at once, without a dialog.
    GameSettings.frameworkTriggerKeys[OPT_RESET_STAGES] = 'S';
    ProgressBlock.stageMaxByDifficulty[0] = 6;
    Type('s');
    EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[0], 1);
    EXPECT_STREQ(StatusLineText, "*STAGES RESET");
    EXPECT_EQ(LastSpoken(), "STAGES RESET");
    EXPECT_EQ(FrameworkDialogState, 0);
}

TEST_F(FrameworkScreenTest, ProxyPromptTakesOnlyItsCharactersWithinItsBounds) {
    Open();
    Select(OPT_PROXY);
    ClearSpoken();
    for (int value : {0, 1}) {  // "none" and "auto": Enter does nothing
        SetFrameworkOptionValue(OPT_PROXY, value);
        Press(VK_RETURN);
        EXPECT_EQ(FrameworkDialogState, 0);
    }
    EXPECT_TRUE(Spoken().empty());

    SetFrameworkOptionValue(OPT_PROXY, 2);
    Press(VK_RETURN);
    EXPECT_EQ(FrameworkDialogState, kFrameworkProxyDialog);
    EXPECT_EQ(LastSpoken(),
              "Enter the location of your proxy or press enter if your proxy is http://www.example.com/. No is "
              "selected.");
    while (GameSettings.proxyAddress[0]) KeyDown(VK_BACK);
    TypeText("Proxy.lan:8080/a_b=c&d%e+f;g,h!i?j ' #");
    EXPECT_STREQ(GameSettings.proxyAddress, "Proxy.lan:8080/a_b=c&d%e+f;g,h!i?j");
    KeyDown(VK_DELETE);
    EXPECT_STREQ(GameSettings.proxyAddress, "Proxy.lan:8080/a_b=c&d%e+f;g,h!i?");

    // Narrow characters stop at 198, wide ones at 596 pixels.
    auto width = [] { return DrawGlyphText(GameSettings.proxyAddress, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 1, 1); };
    for (char fill : {'.', 'W'}) {
        SCOPED_TRACE(fill);
        GameSettings.proxyAddress[0] = 0;
        for (int i = 0; i < 300; i++) HandleFrameworkKey(fill);
        size_t length = std::strlen(GameSettings.proxyAddress);
        EXPECT_LE(length, 198u);
        EXPECT_LE(width(), 596.0);
        std::string longer = std::string(GameSettings.proxyAddress) + fill;
        bool full = longer.size() > 198u ||
                    DrawGlyphText(longer.c_str(), 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 1, 1) > 596.0;
        EXPECT_TRUE(full) << "stopped early at " << length;
    }
    EXPECT_EQ(std::strlen(GameSettings.proxyAddress) < 198u, true) << "W is wide";

    // Enter takes the text whichever button shows; empty clears the row.
    GameSettings.proxyAddress[0] = 0;
    Press(VK_RETURN);
    EXPECT_EQ(LastSpoken(), "Proxy cleared.");
    EXPECT_EQ(FrameworkOption(OPT_PROXY), 0);
    EXPECT_EQ(FrameworkDialogState, 0);

    SetFrameworkOptionValue(OPT_PROXY, 2);
    Press(VK_RETURN);
    EXPECT_EQ(LastSpoken(), "Enter the location of your proxy. No is selected.");
    TypeText("http://cache.lan:3128/");
    Press(VK_RIGHT);
    Press(VK_RETURN);
    EXPECT_EQ(LastSpoken(), "Proxy set to http://cache.lan:3128/.");
    EXPECT_EQ(FrameworkOption(OPT_PROXY), 2);
}

// A proxy address with a user name or password is refused and forgotten:
// on Enter, on Escape and on leaving the screen.
TEST_F(FrameworkScreenTest, AProxyAddressWithCredentialsIsNeverKept) {
    Open();
    Select(OPT_PROXY);
    for (int leave : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
        SCOPED_TRACE(leave);
        if (!FrameworkScreenActive) Open();
        SetFrameworkOptionValue(OPT_PROXY, 2);
        Select(OPT_PROXY);
        Press(VK_RETURN);
        ASSERT_EQ(FrameworkDialogState, kFrameworkProxyDialog);
        GameSettings.proxyAddress[0] = 0;
        TypeText("http://bob:hunter2@cache.lan:3128/");
        ClearSpoken();
        if (leave == VK_TAB)
            KeyDown(VK_TAB);
        else
            Press(leave);
        EXPECT_STREQ(GameSettings.proxyAddress, "");
        EXPECT_EQ(FrameworkOption(OPT_PROXY), 0);
        EXPECT_EQ(FrameworkDialogState, 0);
        for (const std::string& text : Spoken()) EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
        EXPECT_NE(Spoken().size(), 0u);
        EXPECT_EQ(Spoken()[0], "Proxy refused: leave out the user name and password.");
    }
}

TEST_F(FrameworkScreenTest, CredentialsAreFoundInTheHostPartOnly) {
    struct Case {
        const char* address;
        bool credentials;
    } cases[] = {
        {"http://bob:pw@proxy.lan:3128/", true}, {"bob@proxy.lan", true},         {"@proxy.lan", true},
        {"http://proxy.lan/", false},            {"http://proxy.lan/a@b", false}, {"proxy.lan?x@y", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ProxyAddressHasCredentials(c.address), c.credentials) << c.address;
}

TEST_F(FrameworkScreenTest, RowsAreDrawnAtTheirListPositions) {
    QGL_InitRecording();
    FrameworkSelectedSeq = 3;
    DrawFrameworkSettingsScreen();
    EXPECT_EQ(FrameworkSelectedRow, OPT_GAMMA);
    std::vector<std::string> vertices = Recorded({QGL_glVertex2d});
    auto drawnAt = [&](double x, double y) {
        char text[64];
        std::snprintf(text, sizeof text, "glVertex2d %.9g %.9g", x, 600.0 - y);
        for (const std::string& v : vertices)
            if (v == text) return true;
        return false;
    };
    for (int row = 0; row < kFrameworkOptionRows; row++) {
        const FrameworkOptionRowRecord& r = FrameworkOptionTable[row];
        if (!r.present) continue;
        EXPECT_TRUE(drawnAt(265.0, r.listPosition * 15.0 + 122.0)) << "row " << row;
    }
    EXPECT_TRUE(drawnAt(265.0, 75.0)) << "title";
    EXPECT_TRUE(drawnAt(514.0, 118.0)) << "timer line";
    // The "Lock framework settings" row sits a group gap below "Reset all".
    EXPECT_TRUE(drawnAt(265.0, 26.0 * 15.0 + 122.0));
    QGL_ClearRecording();
}

// The open dialog is drawn over the list: its two lines and its buttons with
// the selected one lit, the note that follows without buttons, the proxy
// prompt with the address typed, and the cache dialog over an opaque cache
// view; left on by its row, the cache view shows over every frame, see-through
// or opaque by the value.
TEST_F(FrameworkScreenTest, DialogsAndTheCacheViewAreDrawnOverTheList) {
    QGL_InitRecording();
    auto draw = [] {
        QGL_ClearRecording();
        DrawFrameworkSettingsScreen();
        return DrawnGlyphs();
    };
    auto shows = [](const GlyphRun& drawn, const char* text) { return ShowsGlyphs(drawn, GlyphsOfText(text, 0)); };
    // The highlight panels drawn on the buttons' line, by their left edge.
    auto highlights = [] {
        std::vector<double> lefts;
        for (const Quad& q : DrawnQuads())
            if (q.r == 0.2f && q.g == 0.3f && q.b == 0.7f && q.y0 == 314.0) lefts.push_back(q.x0);
        return lefts;
    };
    Open();
    Select(OPT_RESET_SCORES);
    Press(VK_SPACE);
    ASSERT_EQ(FrameworkDialogState, 1);
    GlyphRun drawn = draw();
    EXPECT_TRUE(shows(drawn, "Are you sure you want to"));
    EXPECT_TRUE(shows(drawn, "reset the local high scores?"));
    EXPECT_TRUE(shows(drawn, "Yes"));
    const double noWidth = DrawGlyphText("No", 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
    draw();
    EXPECT_EQ(highlights(), std::vector<double>({470.0 - noWidth / 2.0 - 8.0})) << "\"No\" is selected";
    Press(VK_LEFT);
    const double yesWidth = DrawGlyphText("Yes", 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
    draw();
    EXPECT_EQ(highlights(), std::vector<double>({330.0 - yesWidth / 2.0 - 8.0}));
    Press(VK_RETURN);
    ASSERT_EQ(FrameworkDialogState, 20);
    drawn = draw();
    EXPECT_TRUE(shows(drawn, "The local high scores are now"));
    EXPECT_TRUE(shows(drawn, "reset to their initial values."));
    EXPECT_FALSE(shows(drawn, "Yes")) << "a note has no buttons";
    Press(VK_RETURN);

    // The proxy prompt with the address being typed.
    Select(OPT_PROXY);
    SetFrameworkOptionValue(OPT_PROXY, 2);
    Press(VK_SPACE);
    ASSERT_EQ(FrameworkDialogState, kFrameworkProxyDialog);
    TypeText("cache.lan:3128");
    drawn = draw();
    EXPECT_TRUE(shows(drawn, "Enter the location of your proxy:"));
    EXPECT_TRUE(shows(drawn, "cache.lan:3128"));
    Press(VK_ESCAPE);
    ASSERT_EQ(FrameworkDialogState, 0);

    // The cache dialog: every table's line over an opaque panel, and its two
    // buttons.
    Select(OPT_VIEW_GLOBAL_CACHE);
    Press(VK_SPACE);
    ASSERT_EQ(FrameworkDialogState, kFrameworkCacheDialog);
    drawn = draw();
    for (const char* text : {"Very Easy", "Heaven 2", "Awards", "attempt", "UPDATE NOW", "RETURN", "msg: 0"})
        EXPECT_TRUE(shows(drawn, text)) << text;
    draw();
    bool opaquePanel = false;
    for (const Quad& q : DrawnQuads()) opaquePanel |= q.x0 == 180.0 && q.y0 == 110.0 && q.a == 1.0f;
    EXPECT_TRUE(opaquePanel);
    Press(VK_ESCAPE);
    KeyDown(VK_TAB);
    ASSERT_EQ(FrameworkScreenActive, 0);

    // Left on by its row: see-through at 1, opaque at 2.
    for (int value : {1, 2}) {
        SetFrameworkOptionValue(OPT_VIEW_GLOBAL_CACHE, value);
        QGL_ClearRecording();
        DrawGlobalScoresCacheView(0);
        float alpha = 0.0f;
        for (const Quad& q : DrawnQuads())
            if (q.x0 == 180.0 && q.y0 == 110.0) alpha = q.a;
        EXPECT_EQ(alpha, value == 1 ? 0.5f : 1.0f) << value;
        EXPECT_TRUE(shows(DrawnGlyphs(), "Freestyle"));
    }
    SetFrameworkOptionValue(OPT_VIEW_GLOBAL_CACHE, 0);
    QGL_ClearRecording();
}

TEST_F(FrameworkScreenTest, TheCacheViewShowsAgesAndTheNextPlannedFetch) {
    constexpr uint32_t now = 1000000;
    TestSys_SetSystemTime100ns(126144000000000000ull + uint64_t{now} * 10000000ull);
    GameSettings.onlineScoresOn = 1;
    GameSettings.difficultyIndex = 1;
    GameSettings.stageSetting[1] = 3;
    FreestyleFlags = 0;  // the current table is the difficulty's own, not Freestyle's
    auto columns = [](int table) {
        char out[48];
        FormatGlobalCacheColumns(table, out, sizeof out);
        return std::string(out);
    };
    // Nothing fetched yet and no reply: only the first fetch is planned, 70 s
    // after the last attempt.
    GlobalFetchTimes[5] = now - 30;
    EXPECT_EQ(columns(5), "        30         -        40");
    EXPECT_EQ(columns(2), "         -         -         0");
    // A fetch of everything under way.
    PriorityRequestSlot.inUse = 1;
    PriorityRequestSlot.mode = 1;
    PriorityRequestSlot.kind = 13;
    GlobalFetchTimes[0] = now - 40;
    EXPECT_EQ(columns(0), "        40         -        60");
    PriorityRequestSlot = ScoreRequestSlot{};

    for (int i = 0; i < kGlobalTableStamps; i++) GlobalServerTimes[i] = GlobalFetchTimes[i] = now - 1000;
    EXPECT_EQ(columns(1), "      1000      1000      2600") << "the current table: an hour after its reply";
    EXPECT_EQ(columns(13), "      1000      1000     20600") << "awards: six hours";
    EXPECT_EQ(columns(6), "      1000      1000     20600") << "the difficulty's bonus table: six hours";
    EXPECT_EQ(columns(4), "      1000      1000     85400") << "Freestyle: a day";
    GameSettings.onlineScoresOn = 0;
    EXPECT_EQ(columns(4), "      1000      1000         -") << "nothing planned while offline";
}

}  // namespace
