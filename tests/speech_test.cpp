// The voice settings, the speech queue's release order, the farewell and the
// switch-off, against the recording speech engine of the test backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/game_state.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_speech.h"
#include "render/hud/pointer_buttons.h"

namespace {

// Each test starts from a front-end state with the speech settings at their middle levels and a
// fresh recording speech engine; the fake clock and the engine record are read through the helpers
// below, and the record keeps growing until TestSpeech_ClearRecord.
class SpeechTest : public ::testing::Test {
protected:
    // The shared records these tests change, back to their start (also
    // afterwards, so that other tests find them untouched).
    static void ResetShared() {
        // The backend and the engine record are reset first, so the start calls, cancel calls and
        // spoken texts counted by a test begin at zero.
        TestSys_Reset();
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        AppState = APP_STARTUP;
        InFrontEnd = 0;
        FrontEndScreen = 0;
        MenuChanged = 0;
        TicketState = 0;
        GoodbyePending = 0;
        QuitRequested = 0;
        FrameworkScreenActive = 0;
        HoverButton = 0;
        HoverButtonSpoken = 0;
        EyeRow = 0;
        CreditsPuzzleState = CreditsPuzzleStateRecord{};
        std::memset(MenuItemSlots, 0, sizeof MenuItemSlots);
        MenuState = MenuStateRecord{};
        SpeechVoice = SpeechVoiceRecord{};
        // The queue flags start with no current kind, which lets the first queued text be released
        // at once.
        SpeechQueueFlags = SpeechQueueFlagsRecord{0, -1, 0, 0, -1.0};
        SpeechSwitchOffPending = 0;
        // Emptying the queue comes last, after every flag that decides what it may release has
        // been reset.
        ClearSpeechQueue();
    }
    void SetUp() override {
        ResetShared();
        GameSettings.speechVolume = 3;
        GameSettings.speechPitchLevel = 2;
        GameSettings.speechRateLevel = 2;
        GameSettings.speechDetailOptions = 2;
        GameSettings.controlSetting = 1;
        InitGameTimer(true);
        AppState = APP_FRONT_END;
        InFrontEnd = 1;
        // Selected slot and last row are both 7, so the menu row does not count as changed and
        // nothing is announced until a test moves the selection.
        MenuState.selectedSlot = 7;
        SpeechQueueFlags.lastRow = 7;
        // The voice has to exist before the settings are applied to it.
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    // One flush a full period after the last.
    void Flush() {
        // Advancing a whole period first means the unforced flush is never skipped by the rate
        // limit that FlushesComeAtMostEveryPeriodUnlessForced checks.
        TestSys_AdvanceMs(kSpeechFlushPeriodMs);
        FlushSpeechQueue(false);
    }

    std::vector<std::string> Spoken() {
        std::vector<std::string> texts;
        // Only the text is kept; volume, pitch and rate are read straight from the record where a
        // test needs them.
        for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
        return texts;
    }

    // Flushes until the queue has nothing more to say, letting each text end.
    std::vector<std::string> SpeakAll() {
        // Nothing is released while the voice is still speaking, so each flush is followed by
        // ending the current text; twenty rounds are more than the eleven kinds need.
        for (int i = 0; i < 20; i++) {
            Flush();
            TestSpeech_FinishSpeaking();
        }
        // Returns the whole record, including texts spoken before this call.
        return Spoken();
    }

    void QueueAllKinds() {
        // Kinds go in from highest to lowest, each text being its kind number, so the spoken order
        // shows the release order rather than the order of queueing.
        for (int kind = kSpeechKinds; kind >= 1; kind--) QueueSpeech(kind, std::to_string(kind).c_str());
    }
};

TEST_F(SpeechTest, EachVoiceSettingReachesTheEngine) {
    struct Case {
        int volume, pitch, rate;
        int engineVolume, enginePitch, engineRate;
    } const cases[] = {
        {1, 0, 0, 60, 0, 80},  {2, 1, 1, 80, 13, 113}, {3, 2, 2, 100, 25, 175},
        {3, 3, 3, 100, 38, 272}, {2, 4, 4, 80, 50, 421},
        // Levels out of range fall back to the lowest.
        {3, 9, -1, 100, 0, 80},
    };
    for (const Case& c : cases) {
        GameSettings.speechVolume = c.volume;
        GameSettings.speechPitchLevel = c.pitch;
        GameSettings.speechRateLevel = c.rate;
        ApplySpeechSettings();
        SpeakText("Hello.");
        // Only the newest recorded text is checked, since the record keeps the earlier cases'
        // texts.
        const TestSpokenText& t = TestSpeech_Spoken().back();
        EXPECT_EQ(t.volume, c.engineVolume) << c.volume;
        EXPECT_EQ(t.pitch, c.enginePitch) << c.pitch;
        EXPECT_EQ(t.rate, c.engineRate) << c.rate;
    }
}

TEST_F(SpeechTest, VolumeLevelZeroOrOutOfRangeTurnsSpeechOff) {
    // Zero, one too high and negative are all stored back as 0, which switches speech off.
    for (int volume : {0, 4, -2}) {
        GameSettings.speechVolume = volume;
        ApplySpeechSettings();
        EXPECT_EQ(GameSettings.speechVolume, 0);
        EXPECT_FALSE(SpeechOn());
    }
    SpeakText("Silent.");
    QueueSpeech(SPEECH_URGENT, "Silent too.");
    // Neither the direct text nor the queued urgent one reaches the engine.
    Flush();
    EXPECT_TRUE(Spoken().empty());
}

TEST_F(SpeechTest, AVoiceCutOffKeepsItsSettings) {
    GameSettings.speechVolume = 1;
    GameSettings.speechPitchLevel = 4;
    GameSettings.speechRateLevel = 0;
    ApplySpeechSettings();
    SpeakText("First.");
    StopSpeech();
    EXPECT_EQ(TestSpeech_CancelCalls(), 1);
    SpeakText("Second.");
    const TestSpokenText& t = TestSpeech_Spoken().back();
    // The values after the cut-off are those of the first text: volume 1 gives 60, pitch 4 gives
    // 50, rate 0 gives 80.
    EXPECT_EQ(t.volume, 60);
    EXPECT_EQ(t.pitch, 50);
    EXPECT_EQ(t.rate, 80);
}

TEST_F(SpeechTest, StopIsOnlyForAVoiceThatSpeaks) {
    StopSpeech();
    SpeakText("One.");
    TestSpeech_FinishSpeaking();
    StopSpeech();
    // Neither the stop before any text nor the one after the text has ended calls cancel.
    EXPECT_EQ(TestSpeech_CancelCalls(), 0);
}

TEST_F(SpeechTest, ALostVoiceLeavesSpeechSilent) {
    SpeakText("One.");
    TestSpeech_SetCancelFails(true);
    StopSpeech();
    // A failed cancel leaves no usable voice, so speech is silent rather than stuck speaking.
    EXPECT_FALSE(SpeechVoiceReady());
    EXPECT_FALSE(IsSpeaking());
}

TEST_F(SpeechTest, WithoutASynthesiserNothingIsSaidAndNothingWaits) {
    // Resetting the engine after SetUp lets the unavailable engine be the one InitSpeech sees.
    TestSpeech_Reset();
    TestSpeech_SetAvailable(false);
    EXPECT_FALSE(InitSpeech());
    SpeakText("Hello.");
    QueueSpeech(SPEECH_URGENT, "Hello.");
    FlushSpeechQueue(true);
    EXPECT_FALSE(IsSpeaking());
    EXPECT_TRUE(Spoken().empty());
    // The quit does not wait for a farewell that cannot be heard.
    GoodbyePending = 1;
    FlushSpeechQueue(false);
    EXPECT_EQ(QuitRequested, 1);
}

TEST_F(SpeechTest, SpeakingWithoutAVoiceStartsOne) {
    SpeechVoice = SpeechVoiceRecord{};
    ApplySpeechSettings();
    SpeakText("Hello.");
    // SetUp's InitSpeech made the first start; speaking with an empty voice record makes the
    // second.
    EXPECT_EQ(TestSpeech_StartCalls(), 2);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Hello."});
}

TEST_F(SpeechTest, TextsAreBounded) {
    std::string longest(kSpeechLongestText, 'a');
    SpeakText(longest.c_str());
    // One character over kSpeechLongestText is refused outright, so only the first text is spoken.
    SpeakText((longest + "a").c_str());
    ASSERT_EQ(Spoken().size(), 1u);
    TestSpeech_FinishSpeaking();

    // A queued text is cut to its slot.
    std::string huge(5000, 'b');
    QueueSpeech(SPEECH_URGENT, huge.c_str());
    Flush();
    ASSERT_EQ(Spoken().size(), 2u);
    // The queued text keeps kSpeechSlotSize - 1 of its 5000 characters.
    EXPECT_EQ(Spoken()[1], std::string(kSpeechSlotSize - 1, 'b'));
}

TEST_F(SpeechTest, ANewerTextOfAKindReplacesTheOlder) {
    QueueSpeech(SPEECH_URGENT, "Music low.");
    QueueSpeech(SPEECH_URGENT, "Music medium.");
    // The second urgent text overwrote the first before any flush, so only it is spoken.
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"Music medium."});
}

TEST_F(SpeechTest, KindsAreReleasedInTheirFixedOrder) {
    QueueAllKinds();
    // Kinds 2 and 4 are absent with no ticket open.
    EXPECT_EQ(SpeakAll(), (std::vector<std::string>{"1", "3", "5", "6", "7", "8", "9", "10", "11", "12", "13"}));

    // With a ticket open: its button, text and buttons, and nothing below.
    TestSpeech_ClearRecord();
    TicketState = 1;
    QueueAllKinds();
    // With a ticket open kind 3 comes before 2 and 4, and kinds from 5 up are not spoken.
    EXPECT_EQ(SpeakAll(), (std::vector<std::string>{"1", "3", "2", "4"}));
}

TEST_F(SpeechTest, NothingIsReleasedWhileTheVoiceSpeaksUnlessItMayCutIn) {
    // Kind spoken now, kind queued, whether the queued one is spoken at once.
    struct Case {
        int speaking, queued;
        bool cutsIn;
    } const cases[] = {
        {10, 11, false}, {10, 12, false}, {9, 10, false}, {7, 8, false}, {5, 6, false},
        {9, 1, true},    {8, 5, true},    {8, 7, true},   {7, 6, true},  {10, 9, true},
        {11, 9, true},   {12, 9, false},
    };
    // Each case clears the queue and the current kind so it starts as if nothing had been spoken.
    for (const Case& c : cases) {
        TestSpeech_ClearRecord();
        ClearSpeechQueue();
        SpeechQueueFlags.currentKind = 0;
        QueueSpeech(c.speaking, "before");
        Flush();
        // The first flush speaks the earlier text and records its kind as the one now speaking.
        ASSERT_EQ(SpeechQueueFlags.currentKind, c.speaking);
        QueueSpeech(c.queued, "after");
        Flush();
        // A cut-in cancels the earlier text and speaks the new one in the same flush; otherwise
        // the new one waits. Kind 11 may cut in for 9, kind 12 may not.
        EXPECT_EQ(Spoken().size(), c.cutsIn ? 2u : 1u) << c.speaking << " then " << c.queued;
        EXPECT_EQ(TestSpeech_CancelCalls(), c.cutsIn ? 1 : 0) << c.speaking << " then " << c.queued;
        TestSpeech_FinishSpeaking();
        Flush();
        // Either way the queued text is spoken once the voice is free.
        EXPECT_EQ(Spoken().back(), "after") << c.speaking << " then " << c.queued;
    }
}

TEST_F(SpeechTest, FlushesComeAtMostEveryPeriodUnlessForced) {
    Flush();
    QueueSpeech(SPEECH_URGENT, "Soon.");
    TestSys_AdvanceMs(kSpeechFlushPeriodMs - 1);
    // One millisecond short of the period, an unforced flush does nothing.
    FlushSpeechQueue(false);
    EXPECT_TRUE(Spoken().empty());
    FlushSpeechQueue(true);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Soon."});
}

TEST_F(SpeechTest, ATicketTextIsCutOffWhenItsTicketCloses) {
    TicketState = 1;
    QueueSpeech(SPEECH_TICKET_TEXT, "Welcome to the game.");
    Flush();
    ASSERT_TRUE(IsSpeaking());
    TicketState = 0;
    Flush();
    // The flush that sees the ticket closed cancels its text.
    EXPECT_FALSE(IsSpeaking());
    EXPECT_EQ(TestSpeech_CancelCalls(), 1);

    // Ticket texts and button lists queued with no ticket open are dropped.
    QueueSpeech(SPEECH_TICKET_TEXT, "Stale text.");
    QueueSpeech(SPEECH_TICKET_BUTTONS, "close");
    SpeakAll();
    TicketState = 1;
    // Reopening the ticket adds nothing: the record still holds only the welcome text, so the
    // stale ones were dropped rather than held.
    EXPECT_EQ(SpeakAll().size(), 1u);
}

TEST_F(SpeechTest, GameOverLinesNeedTheMenusScreenAndMenuAnnouncementsWaitForIt) {
    FrontEndScreen = 1;
    QueueSpeech(SPEECH_GAME_OVER_1, "Game over.");
    QueueSpeech(SPEECH_GAME_OVER_3, "Final line.");
    QueueSpeech(SPEECH_MENU, "Entering the main menu.");
    QueueSpeech(SPEECH_MENU_ROW, "play");
    EXPECT_TRUE(SpeakAll().empty());
    FrontEndScreen = 0;
    // The game-over lines were dropped, not delayed, while the menu texts waited for the screen to
    // change.
    EXPECT_EQ(SpeakAll(), (std::vector<std::string>{"Entering the main menu.", "play"}));
}

TEST_F(SpeechTest, MenuRowTextsWaitWhileTheMenuIsRebuilt) {
    MenuChanged = 1;
    QueueSpeech(SPEECH_MENU_ROW, "sound");
    QueueSpeech(SPEECH_MENU_HELP, "Change the volumes.");
    EXPECT_TRUE(SpeakAll().empty());
    MenuChanged = 0;
    // Both texts held during the rebuild come out in order once it ends.
    EXPECT_EQ(SpeakAll(), (std::vector<std::string>{"sound", "Change the volumes."}));
}

TEST_F(SpeechTest, WhatIsStoredDependsOnDetailSpeechAndTheFrameworkScreen) {
    struct Case {
        int detail, speechVolume;
        uint8_t frameworkScreen;
        std::vector<std::string> expected;
    } const cases[] = {
        {2, 3, 0, {"1", "3", "5", "6", "7", "8", "9", "10", "11", "12", "13"}},
        {1, 3, 0, {"1", "3", "5", "6", "7", "8", "9", "10", "11"}},
        {0, 3, 0, {"1", "3", "5", "6", "7", "8"}},
        {2, 3, 1, {}},
        {2, 0, 0, {}},
    };
    // Detail 1 drops kinds 12 and 13, detail 0 drops 9 to 13; the framework screen is cleared
    // again before speaking, so its case shows texts being refused when queued.
    for (const Case& c : cases) {
        TestSpeech_ClearRecord();
        ClearSpeechQueue();
        GameSettings.speechDetailOptions = c.detail;
        GameSettings.speechVolume = c.speechVolume;
        ApplySpeechSettings();
        FrameworkScreenActive = c.frameworkScreen;
        QueueAllKinds();
        FrameworkScreenActive = 0;
        EXPECT_EQ(SpeakAll(), c.expected) << c.detail << " " << c.speechVolume << " " << int(c.frameworkScreen);
    }
}

TEST_F(SpeechTest, TheFarewellIsHeardWholeBeforeTheQuit) {
    SpeakText("Goodbye.");
    GoodbyePending = 1;
    QueueSpeech(SPEECH_URGENT, "New ticket.");
    SpeakText("Paused.");
    // While the farewell is pending, the queued text, the new direct text and the stop are all
    // ignored, so no cancel is made.
    StopSpeech();
    Flush();
    FlushSpeechQueue(false);  // a call inside the period still watches the farewell
    EXPECT_EQ(QuitRequested, 0);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Goodbye."});
    EXPECT_EQ(TestSpeech_CancelCalls(), 0);
    TestSpeech_FinishSpeaking();
    FlushSpeechQueue(false);
    // The quit comes only from a flush after the farewell has ended.
    EXPECT_EQ(QuitRequested, 1);
}

TEST_F(SpeechTest, TheSpokenInterfaceGoesOffOnceItsLastSentenceEnds) {
    GameSettings.speechPitchLevel = 3;
    ApplySpeechSettings();
    StopSpeech();
    SpeakText("Spoken interface disabled");
    SpeechSwitchOffPending = 1;
    QueueSpeech(SPEECH_URGENT, "Music high.");
    SpeakText("Paused.");
    Flush();
    EXPECT_TRUE(SpeechOn());
    // While the switch-off is pending, neither the queued text nor the direct one gets past the
    // last sentence.
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Spoken interface disabled"});
    TestSpeech_FinishSpeaking();
    Flush();
    EXPECT_FALSE(SpeechOn());
    EXPECT_EQ(GameSettings.speechVolume, 0);
    // Switching off zeroes the volume and leaves pitch and the other levels as they were.
    EXPECT_EQ(GameSettings.speechPitchLevel, 3);
    EXPECT_EQ(SpeechSwitchOffPending, 0);
    SpeakAll();
    // The urgent text queued during the switch-off is never spoken afterwards.
    EXPECT_EQ(Spoken().size(), 1u);
}

TEST_F(SpeechTest, TheSelectedMenuRowIsAnnouncedOnce) {
    MenuItemSlot& sound = MenuItemSlots[1];
    sound = MenuItemSlot{1, 0, 4, 1, "sound>", "sound", {}, {}, 0, 0};
    MenuItemSlot& speed = MenuItemSlots[2];
    speed = MenuItemSlot{1, 0, 21, 2, "speed: ", "speed", {}, {}, 0, 0};

    // After a menu announcement the first row says it is selected.
    QueueSpeech(SPEECH_MENU, "Entering the settings menu.");
    MenuState.selectedSlot = 1;
    // After an announcement the selected row's label is followed by a separate " is selected".
    EXPECT_EQ(SpeakAll(), (std::vector<std::string>{"Entering the settings menu.", "sound", " is selected"}));

    // A value row names its value; an unchanged selection says nothing more.
    TestSpeech_ClearRecord();
    QueueSpeech(SPEECH_MENU, "Entering the settings menu.");
    MenuState.selectedSlot = 2;
    std::vector<std::string> said = SpeakAll();
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[1], "speed");
    // A value row adds its current value in quotes, then the help text as a fourth text.
    EXPECT_EQ(said[2].rfind(" is selected and set to \"", 0), 0u) << said[2];
    EXPECT_EQ(said[2].back(), '"');
    EXPECT_EQ(said[3], "Speed offers five options. 25, 40, 60, 80 and 100 percent.");

    // Without the announcement the value follows the label directly.
    TestSpeech_ClearRecord();
    MenuState.selectedSlot = 1;
    SpeakAll();
    MenuState.selectedSlot = 2;
    said = SpeakAll();
    ASSERT_EQ(said.size(), 4u);
    // With no announcement before it, the value text starts at "set to" instead.
    EXPECT_EQ(said[2].rfind("set to \"", 0), 0u) << said[2];

    // A row left before its label could be said is not said any more.
    TestSpeech_ClearRecord();
    MenuChanged = 1;
    MenuState.selectedSlot = 1;
    Flush();
    // Moving back to row 7 while the menu is rebuilding means the row 1 label is never spoken once
    // the rebuild ends.
    MenuState.selectedSlot = 7;
    Flush();
    MenuChanged = 0;
    EXPECT_TRUE(SpeakAll().empty());
}

TEST_F(SpeechTest, PointerButtonsAreNamedWhenTheHoverChanges) {
    GameSettings.controlSetting = 2;
    HoverButton = 12;
    Flush();
    Flush();
    HoverButton = 99;  // no name
    Flush();
    HoverButton = 1;
    Flush();
    TestSpeech_FinishSpeaking();
    Flush();
    // Hover 12 is named once although two flushes see it, and hover 99 adds nothing.
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Give up.", "Play again."}));

    // Other schemes hear nothing; the credits puzzle can skip one hover.
    TestSpeech_ClearRecord();
    GameSettings.controlSetting = 1;
    HoverButton = 10;
    Flush();
    EXPECT_TRUE(Spoken().empty());
    FrontEndScreen = 4;
    CreditsPuzzleState.state.skipHoverSpeech = 1;
    HoverButton = 13;
    Flush();
    HoverButton = 14;
    Flush();
    // The skip flag swallows the hover on 13 and is cleared, so the hover on 14 is spoken.
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Restart"});
    EXPECT_EQ(CreditsPuzzleState.state.skipHoverSpeech, 0);
}

TEST_F(SpeechTest, EyeCountsAreSpokenForTheRunsRow) {
    GameSettings.speechDetailMonsters = 1;
    GameSettings.eyeCounts[2] = 1;
    GameSettings.eyeCounts[4] = 3;
    for (int row : {2, 4, 0}) {
        EyeRow = row;
        SpeakEyeCount();
    }
    // A count of 1 is spelt out in the singular; 3 and 0 use digits and the plural.
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"One eye.", "3 eyes.", "0 eyes."}));
    GameSettings.speechDetailMonsters = 0;
    SpeakEyeCount();
    EXPECT_EQ(Spoken().size(), 3u);
}

TEST_F(SpeechTest, EveryTextHandedToTheEngineGoesToTheSpeechLog) {
    // mkstemp gives a fresh file; its path goes to the log through the environment variable.
    char path[] = "/tmp/dropvale_speech_logXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv(kSpeechLogVariable, path, 1);
    SpeakText("Loading.");
    SpeakText("Two\nlines.");
    GoodbyePending = 1;
    SpeakText("Not handed over.");
    unsetenv(kSpeechLogVariable);
    std::ifstream log(path);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Each text becomes one line, with its own newline turned into a space; the text given while
    // the farewell was pending is not handed over and not logged.
    EXPECT_EQ(text, "Loading.\nTwo lines.\n");
    unlink(path);
}

TEST_F(SpeechTest, StartUpWithSpeechOnSaysLoadingFirst) {
    // The progress record is copied first and restored after InitInputAndSpeech, so later tests
    // find it unchanged.
    ProgressBlockRecord progress = ProgressBlock;
    // Clearing the voice record makes InitInputAndSpeech start the voice itself.
    SpeechVoice = SpeechVoiceRecord{};
    GameSettings.speechVolume = 2;
    ASSERT_TRUE(InitInputAndSpeech());
    ProgressBlock = progress;
    ASSERT_FALSE(Spoken().empty());
    EXPECT_EQ(Spoken()[0], "Loading.");
}

}  // namespace
