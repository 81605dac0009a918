// High-score name entry on the test backend: the phase each control scheme
// gets, each phase driven by its own input to a stored name with its
// speech, the remembered names, Escape and Enter, and the letter board's
// and the wheel's key rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "frontend/name_entry/letter_board.h"
#include "frontend/name_entry/name_entry.h"
#include "frontend/screen_entries.h"
#include "game/run/game_frame.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/game_state.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "render/colour.h"
#include "scores/end_of_run.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"

namespace {

constexpr uint32_t kWelcomeSeen = 1u << 29;
constexpr uint32_t kRunScore = 123456;

class NameEntryTest : public ::testing::Test {
protected:
    static void ResetShared() {
        TestSys_Reset();
        TestInput_Reset();
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        GameSettings.controlSetting = 1;
        GameSettings.highScoreListMode = 1;
        GameSettings.ticketHiddenMasks[0] = kWelcomeSeen;
        AppState = APP_FRONT_END;
        AppliedContrastMode = AppliedColorScheme = 0;
        GraphicsReady = 0;
        ResetFrontEndBlock();
        InFrontEnd = 1;
        QuitRequested = GoodbyePending = 0;
        ClearTicketBlock();
        ClearSpeechQueue();
        SpeechVoice = SpeechVoiceRecord{};
        SpeechQueueFlags = SpeechQueueFlagsRecord{0, -1, 0, 0, -1.0};
        LowFrameRateCheckDone = 1;
        FirstTitleEntry = 0;
        TitleShown = 1;
        RunSubmitSummary = RunSubmitSummaryRecord{};
        ClearRunCandidates();
        InputUseCounters = InputUseCountersRecord{};
        for (ScoreTableBlock& block : LocalScoreBlocks) block = ScoreTableBlock{};
        ControlScheme = 1;
        JoystickButtonLatch = 0;
    }
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    static void SpeechOn() {
        GameSettings.speechVolume = 2;
        GameSettings.speechOn = 1;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
    }

    // A run on easy that placed once in its table: the name is owed.
    static void OweName(int32_t scheme) {
        RunRecord.difficulty = 1;
        RunRecord.controlScheme = scheme;
        AppendRunCandidate(kRunScore, 0);
        RunSubmitSummary.pending = 1;
        RunSubmitSummary.localCount = 1;
        ControlScheme = scheme;
        EnterNameEntryScreen();
        ScreenFade = FadeRecord{};  // the entry fade is over
    }

    // Everything spoken since the last call: queued texts are flushed one
    // by one and each is let finish.
    static std::vector<std::string> Heard() {
        for (int i = 0; i < 6; i++) {
            TestSys_AdvanceMs(kSpeechFlushPeriodMs);
            FlushSpeechQueue(false);
            TestSpeech_FinishSpeaking();
        }
        std::vector<std::string> texts;
        for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
        TestSpeech_ClearRecord();
        return texts;
    }

    static void Key(int32_t vk) {
        SysEvent e{};
        e.type = SYS_EVENT_KEY_DOWN;
        e.key = vk;
        TestInput_QueueEvent(e);
    }
    static void Type(const char* text) {
        for (; *text; ++text) {
            SysEvent e{};
            e.type = SYS_EVENT_CHAR;
            e.character = static_cast<unsigned char>(*text);
            TestInput_QueueEvent(e);
        }
    }
    static void Steps(int n) {
        for (int i = 0; i < n; i++) FrontEndStep(1.0);
    }
    // One press of the switch over two steps; what they said goes to heard.
    static void PressSwitch(std::vector<std::string>& heard) {
        TestInput_SetKeyDown(VK_SPACE, true);
        Steps(1);
        TestInput_SetKeyDown(VK_SPACE, false);
        Steps(1);
        for (const std::string& text : Heard()) heard.push_back(text);
    }
    // Turns the free wheel to the key, stops it there and takes it.
    static void TakeWheelKey(int32_t key, std::vector<std::string>& heard) {
        NameEntryState.scanTimer = 0.0;
        for (int n = 0; n < 31; n++) {
            NameEntryState.wheelAngle = n * 0.20268 + 0.05;
            if (WheelKeyAt(0.0, 0) == key) break;
        }
        PressSwitch(heard);
        for (int i = 0; i < 100 && NameEntryState.wheelAngle != NameEntryState.wheelTarget; i++) Steps(1);
        ASSERT_EQ(WheelKeyAt(0.0, 1), key);
        PressSwitch(heard);
    }
    // Steps until the score tables follow the name entry (at most a while).
    static void StepToScoreTables() {
        for (int i = 0; i < 200 && FrontEndScreen == SCREEN_NAME_ENTRY; i++) FrontEndStep(1.0);
    }
    static std::string StoredName() { return LocalScoreBlocks[1].entries[0].name; }
    static uint32_t StoredValue() { return LocalScoreBlocks[1].entries[0].value; }
};

TEST_F(NameEntryTest, EachControlSchemeGetsItsPhase) {
    struct {
        int32_t scheme;
        int8_t joystickOption;
        uint32_t keys, joystick;
        const char* firstName;  // remembered on the wheel
        int32_t phase;
    } cases[] = {
        {1, 0, 0, 0, "", 3},   {1, 1, 10, 6, "", 5}, {1, 1, 12, 6, "", 3}, {1, 1, 10, 5, "", 3},
        {1, 0, 10, 6, "", 3},  {2, 0, 0, 0, "", 2},  {4, 0, 0, 0, "", 6},  {6, 0, 0, 0, "", 6},
        {7, 0, 0, 0, "", 1},   {9, 0, 0, 0, "Ann", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " keys " << c.keys << " joystick " << c.joystick);
        GameSettings.frameworkSettings[OPT_JOYSTICK] = c.joystickOption;
        std::strcpy(GameSettings.playerNameList[0], c.firstName);
        InputUseCounters = InputUseCountersRecord{c.keys, c.joystick};
        ControlScheme = c.scheme;
        PromptNameEntry();
        EXPECT_EQ(NameEntryState.phase, c.phase);
    }
    // The scanned board starts on the delete key.
    ControlScheme = 5;
    PromptNameEntry();
    EXPECT_EQ(NameEntryState.selected, 27);
    EXPECT_EQ(NameEntryState.highlightRow, 3.0);
}

TEST_F(NameEntryTest, ThePromptCountsThePlacesAndProposesTheLastName) {
    SpeechOn();
    std::strcpy(GameSettings.playerName, "Zoe");
    struct {
        uint32_t local, global;
        const char* prompt;
    } cases[] = {
        {1, 0, "Great score. Please type your name or press enter if you are Zoe."},
        {0, 1, "Great score. Please type your name or press enter if you are Zoe."},
        {1, 1, "Great scores. Please type your name or press enter if you are Zoe."},
    };
    for (const auto& c : cases) {
        RunSubmitSummary.localCount = c.local;
        RunSubmitSummary.globalCount = c.global;
        PromptNameEntry();
        EXPECT_EQ(Heard(), std::vector<std::string>{c.prompt});
    }
    EXPECT_STREQ(NameEntryState.name, "Zoe");
}

// With no name to propose (none yet, or one of blanks only) the prompt asks
// for the name alone instead of ending in "if you are ."
TEST_F(NameEntryTest, WithNoNameToProposeThePromptAsksForTheNameAlone) {
    SpeechOn();
    RunSubmitSummary.localCount = 1;
    struct {
        int32_t scheme;
        const char* name;
        const char* prompt;
    } cases[] = {
        {1, "", "Great score. Please type your name."},
        {1, "   ", "Great score. Please type your name."},
        {2, "", "Great score. Please enter your name."},
        {2, "Zoe", "Great score. Please enter your name, or click end if you are Zoe."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << " name '" << c.name << "'");
        std::strcpy(GameSettings.playerName, c.name);
        ControlScheme = c.scheme;
        PromptNameEntry();
        EXPECT_EQ(Heard(), std::vector<std::string>{c.prompt});
    }
}

TEST_F(NameEntryTest, ATypedNameIsStoredAndRemembered) {
    SpeechOn();
    std::strcpy(GameSettings.playerName, "Zoe");
    OweName(1);
    Heard();
    // The first backspace clears the proposed name whole, the next one on
    // an empty name only sounds an error; a digit is ignored.
    Key(VK_BACK);
    Key(VK_BACK);
    Type("Ki7m");
    Key(VK_BACK);
    Type("ra");
    Steps(1);
    EXPECT_STREQ(NameEntryState.name, "Kira");
    TestInput_SetKeyDown(VK_RETURN, true);
    Key(VK_RETURN);
    Steps(1);
    TestInput_SetKeyDown(VK_RETURN, false);
    StepToScoreTables();
    EXPECT_EQ(FrontEndScreen, SCREEN_SCORE_TABLES);
    EXPECT_EQ(StoredName(), "Kira");
    EXPECT_EQ(StoredValue(), kRunScore);
    EXPECT_STREQ(GameSettings.playerName, "Kira");
    EXPECT_EQ(GameSettings.playerNameList[0][0], 0) << "typed names are not put on the wheel's list";
    std::vector<std::string> heard = Heard();
    std::vector<std::string> expected = {"clear", "K", "i", "m", "back", "r", "a", "Thank you Kira."};
    ASSERT_GE(heard.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + expected.size()), expected);
}

TEST_F(NameEntryTest, EscapeClearsTheNameThenLeavesAsAnonymous) {
    std::strcpy(GameSettings.playerName, "Zoe");
    OweName(1);
    TestInput_SetKeyDown(VK_ESCAPE, true);
    Steps(1);
    TestInput_SetKeyDown(VK_ESCAPE, false);
    Steps(1);
    EXPECT_STREQ(NameEntryState.name, "");
    EXPECT_EQ(ScreenLeaving, 0);
    TestInput_SetKeyDown(VK_ESCAPE, true);
    Steps(1);
    EXPECT_EQ(ScreenLeaving, 1);
    TestInput_SetKeyDown(VK_ESCAPE, false);
    StepToScoreTables();
    EXPECT_EQ(StoredName(), "Anonymous");
    EXPECT_STREQ(GameSettings.playerName, "Zoe");
}

TEST_F(NameEntryTest, ANameOfBlanksIsEnteredAsAnonymous) {
    struct {
        bool enterKey;  // Enter, or the end key of the board
        int32_t scheme;
    } cases[] = {{true, 1}, {false, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        ResetShared();
        std::strcpy(GameSettings.playerName, "Zoe");
        OweName(c.scheme);
        std::strcpy(NameEntryState.name, "   ");
        NameEntryState.length = 3;
        NameEntryState.prefilled = 0;
        if (c.enterKey) {
            TestInput_SetKeyDown(VK_RETURN, true);
            Steps(1);
            TestInput_SetKeyDown(VK_RETURN, false);
        } else {
            LayoutNameWheel();
            NameEntryState.selected = 30;
            TestInput_SetKeyDown(VK_SPACE, true);
            Steps(1);
            TestInput_SetKeyDown(VK_SPACE, false);
        }
        StepToScoreTables();
        EXPECT_EQ(StoredName(), "Anonymous");
        EXPECT_STREQ(GameSettings.playerName, "Zoe");
    }
}

TEST_F(NameEntryTest, TheScannedBoardMovesAndTypesWithTheDirectionKeys) {
    SpeechOn();
    OweName(4);
    Heard();
    // From the delete key: down to key 1, right to key 2, up from the top
    // row to the case key.
    struct {
        int32_t vk;
        int32_t key;
        const char* spoken;
    } moves[] = {{VK_DOWN, 1, "B"}, {VK_RIGHT, 2, "C"}, {VK_UP, 28, "case"}, {VK_LEFT, 27, "clear"},
                 {VK_LEFT, 26, "."}, {VK_DOWN, 30, nullptr}, {VK_DOWN, 7, "H"}, {VK_UP, 30, nullptr},
                 {VK_RIGHT, 0, "A"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.key);
        TestInput_SetKeyDown(m.vk, true);
        Steps(1);
        TestInput_SetKeyDown(m.vk, false);
        Steps(12);  // the repeat runs out
        EXPECT_EQ(NameEntryState.selected, m.key);
        // The end key is not announced while the name is empty.
        EXPECT_EQ(Heard(), m.spoken ? std::vector<std::string>{m.spoken} : std::vector<std::string>{});
    }
}

TEST_F(NameEntryTest, TheBoardClearsAProposedNameWholeThenDeletesOneLetter) {
    SpeechOn();
    std::strcpy(GameSettings.playerName, "Zoe");
    OweName(4);
    Heard();
    std::vector<std::string> heard;
    auto use = [&heard] {
        TestInput_SetKeyDown(VK_SPACE, true);
        Steps(1);
        TestInput_SetKeyDown(VK_SPACE, false);
        Steps(1);
        for (const std::string& text : Heard()) heard.push_back(text);
    };
    EXPECT_EQ(NameEntryState.selected, 27);
    use();
    EXPECT_STREQ(NameEntryState.name, "");
    NameEntryState.selected = 0;  // a
    use();
    use();
    NameEntryState.selected = 28;  // case
    use();
    NameEntryState.selected = 2;  // C
    use();
    NameEntryState.selected = 27;
    use();
    EXPECT_STREQ(NameEntryState.name, "Aa");
    EXPECT_EQ(heard, (std::vector<std::string>{"cleared", "A", "a", "upper", "C", "back"}));
}

TEST_F(NameEntryTest, TheWheelsCaseRuleStartsANameWithACapital) {
    // a, b, case, C, case, D: "AbC" turns small letters back on, "AbCD"
    // keeps capitals.
    InitNameWheel();
    NameEntryState.phase = 1;
    struct {
        int32_t key;
        const char* name;
        int32_t upper;
    } presses[] = {{0, "A", 0}, {1, "Ab", 0}, {28, "Ab", 1}, {2, "AbC", 0}, {28, "AbC", 1}, {3, "AbCD", 1}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        // Stopped with the candidate on offer.
        NameEntryState.scanTimer = NameEntryState.dwell;
        NameEntryState.newNameRow = 0;
        // Find the angle whose candidate is the key.
        for (int n = 0; n < 31 && WheelKeyAt(0.0, 1) != p.key; n++) NameEntryState.wheelAngle = n * 0.20268 + 0.1;
        ASSERT_EQ(WheelKeyAt(0.0, 1), p.key);
        NameEntryState.wheelTarget = NameEntryState.wheelAngle;
        WheelSwitchPressed = 1;
        EXPECT_TRUE(NameWheelStep());
        EXPECT_STREQ(NameEntryState.name, p.name);
        EXPECT_EQ(NameEntryState.upperCase, p.upper);
    }
}

TEST_F(NameEntryTest, TheWheelTurnsStopsOffersCandidatesAndTakesANameWithOneSwitch) {
    SpeechOn();
    GameSettings.menuScanSpeed = 5;
    OweName(7);
    EXPECT_EQ(NameEntryState.phase, 1);
    EXPECT_DOUBLE_EQ(NameEntryState.dwell, 15.0);
    EXPECT_DOUBLE_EQ(NameEntryState.wheelSpeed, 0.027024);
    Heard();
    std::vector<std::string> heard;
    auto press = [&heard] { PressSwitch(heard); };
    // Turning, only every fifth letter is announced.
    Steps(240);
    std::vector<std::string> turning = Heard();
    EXPECT_FALSE(turning.empty());
    for (const std::string& text : turning) EXPECT_TRUE(text.size() == 1 && std::string("AFKPUZ").find(text) != std::string::npos) << text;
    // A press stops the wheel; waiting on a candidate takes it.
    auto take = [&heard](int32_t key) { TakeWheelKey(key, heard); };
    take(25);  // z
    take(14);  // o
    EXPECT_STREQ(NameEntryState.name, "Zo");
    // The reverse slot comes after a letter: a press there reverses.
    EXPECT_EQ(NameEntryState.newNameRow, 5);
    press();
    EXPECT_LT(NameEntryState.wheelSpeed, 0.0);
    take(30);  // end opens the confirmation window; a press confirms
    EXPECT_NE(NameEntryState.doneTimer, 0.0);
    press();
    StepToScoreTables();
    EXPECT_EQ(StoredName(), "Zo");
    EXPECT_STREQ(GameSettings.playerNameList[0], "Zo");
    for (const char* said : {"Z", "o", "clockwise", "confirm", "Thank you Zo."})
        EXPECT_NE(std::find(heard.begin(), heard.end(), said), heard.end()) << said;
}

// One switch: delete takes the last letter back and sends the next wait
// straight to the reverse slot; a name grown to 30 characters opens the
// confirmation window by itself, which closes again when no press comes.
TEST_F(NameEntryTest, TheWheelDeletesAndConfirmsAFullNameByItself) {
    SpeechOn();
    GameSettings.menuScanSpeed = 5;
    OweName(7);
    ASSERT_EQ(NameEntryState.phase, 1);
    const double dwell = NameEntryState.dwell;
    Heard();
    std::vector<std::string> heard;
    auto press = [&heard] { PressSwitch(heard); };
    auto take = [&heard](int32_t key) { TakeWheelKey(key, heard); };
    // Stopped on f and left alone: f to j in turn, the reverse slot for
    // twice as long, then the wheel turns on by itself.
    NameEntryState.scanTimer = 0.0;
    for (int n = 0; n < 31 && WheelKeyAt(0.0, 0) != 5; n++) NameEntryState.wheelAngle = n * 0.20268 + 0.05;
    press();
    std::vector<int32_t> rows{NameEntryState.newNameRow};
    int reverseSteps = 0;
    for (int i = 0; i < 400 && NameEntryState.scanTimer != 0.0; i++) {
        Steps(1);
        for (const std::string& text : Heard()) heard.push_back(text);
        if (NameEntryState.newNameRow != rows.back()) rows.push_back(NameEntryState.newNameRow);
        reverseSteps += NameEntryState.newNameRow == 5;
    }
    EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_GE(reverseSteps, static_cast<int>(2 * dwell) - 2);
    EXPECT_EQ(NameEntryState.scanTimer, 0.0) << "turning again";
    for (const char* said : {"F", "G", "H", "I", "J"})
        EXPECT_NE(std::find(heard.begin(), heard.end(), said), heard.end()) << said;
    // A space as the first character switches to small letters.
    take(29);
    EXPECT_STREQ(NameEntryState.name, " ");
    EXPECT_EQ(NameEntryState.upperCase, 0);
    take(27);
    take(16);  // q
    take(20);  // u
    ASSERT_STREQ(NameEntryState.name, "Qu");
    take(27);  // delete
    EXPECT_STREQ(NameEntryState.name, "Q");
    EXPECT_EQ(NameEntryState.upperCase, 0);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "back"), heard.end());
    // The wait on the candidate after delete ends on the reverse slot.
    for (int i = 0; i < 40 && NameEntryState.newNameRow != 5; i++) Steps(1);
    EXPECT_EQ(NameEntryState.newNameRow, 5);
    EXPECT_GT(NameEntryState.scanTimer, dwell) << "the reverse slot waits twice as long";
    // A name of dots, the narrowest key, fits 30 characters.
    press();  // reverse
    take(27);
    EXPECT_STREQ(NameEntryState.name, "");
    EXPECT_EQ(NameEntryState.upperCase, 1);
    while (NameEntryState.length < 29 && !HasFailure()) take(26);
    ASSERT_EQ(NameEntryState.length, 29);
    heard.clear();
    take(26);
    EXPECT_EQ(NameEntryState.length, 30);
    EXPECT_NE(NameEntryState.doneTimer, 0.0) << "the thirtieth character opens the confirmation window";
    EXPECT_NE(std::find(heard.begin(), heard.end(), "confirm"), heard.end());
    // No press: the window closes and the wheel turns again.
    for (int i = 0; i < 200 && NameEntryState.doneTimer != 0.0; i++) Steps(1);
    EXPECT_EQ(NameEntryState.doneTimer, 0.0);
    const double angle = NameEntryState.wheelAngle;
    Steps(5);
    EXPECT_NE(NameEntryState.wheelAngle, angle);
    EXPECT_EQ(FrontEndScreen, SCREEN_NAME_ENTRY) << "the entry goes on";
    EXPECT_EQ(NameEntryState.length, 30);
}

TEST_F(NameEntryTest, TheListOfRememberedNamesScansAndAPressTakesAName) {
    SpeechOn();
    std::strcpy(GameSettings.playerNameList[0], "Ann");
    std::strcpy(GameSettings.playerNameList[1], "Bo");
    GameSettings.menuScanSpeed = 5;  // 25 units a row
    OweName(8);
    EXPECT_EQ(NameEntryState.phase, 4);
    EXPECT_EQ(NameEntryState.newNameRow, 2);
    EXPECT_EQ(NameEntryState.selected, 2) << "with speech the scan waits on enter new name";
    Heard();
    std::vector<std::string> rows;
    for (int i = 0; i < 4; i++) {
        Steps(26);
        rows.push_back(NameEntryState.selected == 2 ? "new" : GameSettings.playerNameList[NameEntryState.selected]);
        Heard();
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Ann", "Bo", "new", "Ann"}));
    Steps(26);  // on Bo
    SysEvent e{};
    e.type = SYS_EVENT_BUTTON_DOWN;
    e.button = SYS_BUTTON_LEFT;
    TestInput_QueueEvent(e);
    StepToScoreTables();
    EXPECT_EQ(StoredName(), "Bo");
    EXPECT_STREQ(GameSettings.playerName, "Bo");
}

TEST_F(NameEntryTest, ASixthWheelNameDropsTheOldestAndAKnownNameIsNotAddedTwice) {
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; i++) std::strcpy(GameSettings.playerNameList[i], names[i]);
    for (const char* entered : {"C", "F"}) {
        ResetFrontEndBlock();
        FrontEndScreen = SCREEN_NAME_ENTRY;
        InitNameWheel();
        NameEntryState.phase = 1;
        std::strcpy(NameEntryState.name, entered);
        NameEntryState.length = 1;
        NameEntryState.anonymous = 0;
        NameEntryState.doneTimer = 10.0;  // the confirmation window is open
        WheelSwitchPressed = 1;
        NameEntryScreenStep(1.0);
    }
    std::vector<std::string> list;
    for (const auto& entry : GameSettings.playerNameList) list.push_back(entry);
    EXPECT_EQ(list, (std::vector<std::string>{"B", "C", "D", "E", "F"}));
}

TEST_F(NameEntryTest, ThePointerBoardTakesClicksAndTheKeyboardBesideIt) {
    OweName(2);
    EXPECT_EQ(NameEntryState.phase, 2);
    auto click = [](int32_t x, int32_t y) {
        InputEvent.x = x;
        InputEvent.y = y;
        InputEvent.type = INPUT_POINTER_MOVE;
        NameEntryStep(1.0);
        InputEventRecord press = InputEvent;
        press.type = INPUT_LEFT_DOWN;
        RouteNameEntryEvent(press);
    };
    click(150, 410);  // delete: clears the proposed name
    click(147 + 56 * 3 + 5, 221 + 60 * 1 + 5);  // m (row 1, column 3)
    click(147 + 56 * 4 + 5, 221 + 5);            // e
    InputEventRecord typed{};
    typed.type = INPUT_CHARACTER;
    typed.character = 'G';
    RouteNameEntryEvent(typed);
    click(700, 300);  // beside the board: nothing
    EXPECT_STREQ(NameEntryState.name, "MeG");
    click(147 + 126 * 3 + 5, 420);  // end
    StepToScoreTables();
    EXPECT_EQ(StoredName(), "MeG");
}

TEST_F(NameEntryTest, TheJoystickBoardMovesWithTheStickAndTypesWithItsButton) {
    GameSettings.frameworkSettings[OPT_JOYSTICK] = 1;
    SysJoystickCaps caps{};
    caps.xMin = caps.yMin = 0;
    caps.xMax = caps.yMax = 65535;
    TestInput_PlugJoystick(0, caps);
    InitJoysticks();
    InputUseCounters = InputUseCountersRecord{2, 3};
    std::strcpy(GameSettings.playerName, "");
    OweName(1);
    ASSERT_EQ(NameEntryState.phase, 5);
    auto stick = [](int32_t x, int32_t y, uint32_t buttons) {
        TestInput_SetJoystickPosition(0, x, y, buttons);
        Steps(1);
        TestInput_SetJoystickPosition(0, 32767, 32767, 0);
        Steps(1);
    };
    stick(65535, 32767, 0);  // right: b
    stick(32767, 32767, 1);
    stick(0, 32767, 0);  // left: a
    stick(32767, 32767, 1);
    EXPECT_STREQ(NameEntryState.name, "Ba");
    Key(VK_RETURN);
    StepToScoreTables();
    EXPECT_EQ(StoredName(), "Ba");
}

// The board's repeat through the real frame driver: a tap read at the start
// of a long frame, whose later steps catch up on time that passed before it,
// moves one key as at short frames, and a held direction repeats every 8
// units on the joystick and every 10 with reduced keys at every frame time.
TEST_F(NameEntryTest, AHeldDirectionMovesTheBoardAsOftenAtEveryFrameTime) {
    GameSettings.frameworkSettings[OPT_RATE_LIMITER] = 1;  // greedy: a frame lasts what the clock is moved
    GameSettings.frameworkSettings[OPT_JOYSTICK] = 1;
    SysJoystickCaps caps{};
    caps.xMax = caps.yMax = 65535;
    TestInput_PlugJoystick(0, caps);
    InitJoysticks();
    struct Hold {
        double ms;
        int moves;
    };
    struct {
        bool joystick;
        std::vector<Hold> holds;
    } boards[] = {{true, {{100.0, 1}, {120.0, 1}, {200.0, 2}, {350.0, 3}}},
                  {false, {{100.0, 1}, {150.0, 1}, {300.0, 2}, {450.0, 3}}}};
    for (const auto& board : boards)
        for (double frameMs : {16.0, 32.0, 48.0, 96.0})
            for (const Hold& hold : board.holds) {
                SCOPED_TRACE(testing::Message() << (board.joystick ? "joystick, " : "reduced keys, ") << frameMs
                                                << " ms a frame, held " << hold.ms << " ms");
                InputUseCounters = InputUseCountersRecord{2, 3};  // the joystick is the one in use
                OweName(board.joystick ? 1 : 4);
                ASSERT_EQ(NameEntryState.phase, board.joystick ? 5 : 6);
                const int32_t start = NameEntryState.selected;
                auto holdRight = [&](bool down) {
                    if (board.joystick)
                        TestInput_SetJoystickPosition(0, down ? 65535 : 32767, 32767, 0);
                    else
                        TestInput_SetKeyDown(VK_RIGHT, down);
                };
                // Right goes down a millisecond before a frame reads it.
                const double pressed = frameMs - 1.0, released = pressed + hold.ms;
                FrameClock.lastStepTime = GetTimeMs();
                for (double now = frameMs; now < released + 2.0 * frameMs; now += frameMs) {
                    holdRight(now >= pressed && now < released);
                    TestSys_AdvanceMs(frameMs);
                    FrontEndFrame();
                }
                EXPECT_EQ((NameEntryState.selected - start + kNameEntryKeys) % kNameEntryKeys, hold.moves);
                holdRight(false);
            }
}

TEST_F(NameEntryTest, KeysThatWouldMakeTheNameTooWideOrTooLongAreDisabled) {
    InitNameWheel();
    std::strcpy(NameEntryState.name, "WWWWWWWWW");
    NameEntryState.length = 9;
    NameEntryState.upperCase = 1;
    LayoutNameWheel();
    EXPECT_EQ(NameEntryState.keyDisabled['W' - 'A'], 1);
    EXPECT_EQ(NameEntryState.keyDisabled[28], 0);
    EXPECT_EQ(NameEntryState.keyDisabled[30], 0);
    std::strcpy(NameEntryState.name, "");
    NameEntryState.length = 0;
    LayoutNameWheel();
    EXPECT_EQ(NameEntryState.keyDisabled[0], 0);
    EXPECT_EQ(NameEntryState.keyDisabled[27], 1);
    EXPECT_EQ(NameEntryState.keyDisabled[30], 1);
}

TEST_F(NameEntryTest, TheSubmissionTableFollowsTheKindOfRun) {
    struct {
        int32_t stage, variant, chaos, alps, freestyle;
        int32_t index;
    } cases[] = {{0, 0, 0, 0, 0, 2}, {3, 0, 0, 0, 1, 4}, {7, 0, 0, 0, 0, 7}, {7, 1, 0, 0, 0, 11},
                 {7, 0, 0, 0, 1, -1}, {0, 0, 1, 0, 0, 16}, {0, 0, 0, 1, 0, 15}, {0, 0, 1, 0, 1, -1},
                 {0, 0, 0, 1, 1, -1}};
    for (const auto& c : cases) {
        RunRecord.difficulty = 2;
        RunRecord.startStage = c.stage;
        RunRecord.bonusVariant = c.variant;
        RunRecord.chaos = c.chaos;
        RunRecord.alps = c.alps;
        RunRecord.freestyle = c.freestyle;
        EXPECT_EQ(NameSubmissionIndex(), c.index);
    }
}

}  // namespace
