// Driving the credits puzzle: the pointer, the key cursor, the reduced-key
// and scanning schemes, holding to pause, the buttons and what is said.
#include "tests/credits_puzzle_fixture.h"
#include "tests/sample_fixture.h"

namespace {

class CreditsPuzzleInputTest : public CreditsPuzzleFixture {
protected:
    // Two groups of two at the bottom left, an empty middle, one block at
    // column 5.
    static void SmallBoard() {
        LoadBoard({
            "10...",
            "00110",
        });
    }
    static int Removing() { return CountInState(2) + CountInState(3); }
    // The scan clock runs out in this step.
    static void ScanTick() {
        NameEntryState.scanPeriod = 0.1;
        CreditsPuzzleInput(1.0);
    }
};

TEST_F(CreditsPuzzleInputTest, APointerPressPlaysPausesOrMissesByWhereItLands) {
    enum Outcome { PLAYED, PAUSED, MISSED };
    struct Case {
        int contrast, x, y;
        Outcome outcome;
    };
    const Case cases[] = {
        {0, 105, 420, PLAYED},   // column 0, row 15
        {0, 80, 420, PAUSED},    // left of the board: a column below 0
        {0, 81, 420, MISSED},    // just left of the board
        {0, 99, 420, MISSED},
        {0, 105, 433, MISSED},   // row 16, below the board
        {0, 105, 453, PAUSED},   // row 17
        {0, 105, 94, MISSED},    // row 0, empty
        {0, 105, 93, PAUSED},    // more than 19 pixels above the board
        {0, 705, 420, MISSED},   // column 30, never in play
        {0, 720, 420, PAUSED},   // column 31
        {2, 16, 401, PLAYED},    // very high contrast: 26-pixel cells from (11, 11)
        {2, 16, 380, MISSED},    // row 14 of column 0 there holds a 1 alone
    };
    for (const Case& c : cases) {
        SmallBoard();
        GameSettings.contrastMode = c.contrast;
        Click(c.x, c.y);
        SCOPED_TRACE(testing::Message() << c.contrast << " " << c.x << "," << c.y);
        EXPECT_EQ(State().pauseState, c.outcome == PAUSED ? 1 : 0);
        if (c.outcome == PLAYED) {
            EXPECT_GT(Removing(), 0);
        } else if (c.outcome != PAUSED) {
            EXPECT_EQ(Removing(), 0);
        }
    }
    // Blocks still falling: the press is refused.
    SmallBoard();
    State().settled = 0;
    Click(105, 420);
    EXPECT_EQ(Removing(), 0);
    EXPECT_EQ(State().pauseState, 0);
}

TEST_F(CreditsPuzzleInputTest, TheKeyCursorWrapsAtNormalContrastAndStopsOtherwise) {
    struct Case {
        int contrast, key, startColumn, startRow, column, row;
    };
    const Case cases[] = {
        {0, VK_LEFT, 0, 15, 29, 15}, {0, VK_RIGHT, 29, 15, 0, 15}, {0, VK_DOWN, 3, 15, 3, 0}, {0, VK_UP, 3, 0, 3, 15},
        {1, VK_LEFT, 0, 15, 0, 15},  {1, VK_DOWN, 3, 15, 3, 15},   {2, VK_RIGHT, 29, 0, 29, 0}, {2, VK_UP, 3, 0, 3, 0},
        {1, VK_UP, 3, 15, 3, 14},
    };
    for (const Case& c : cases) {
        SmallBoard();
        GameSettings.contrastMode = c.contrast;
        State().cursorColumn = c.startColumn;
        State().cursorRow = c.startRow;
        PressKey(c.key);
        EXPECT_EQ(State().cursorColumn, c.column) << c.contrast << " key " << c.key;
        EXPECT_EQ(State().cursorRow, c.row) << c.contrast << " key " << c.key;
        EXPECT_EQ(PuzzleKeyCursorShown, 1u);
    }
    // A held key repeats every six steps.
    SmallBoard();
    State().cursorColumn = 10;
    TestInput_SetKeyDown(VK_RIGHT, true);
    for (int i = 0; i < 13; i++) CreditsPuzzleInput(1.0);
    EXPECT_EQ(State().cursorColumn, 13);
    TestInput_SetKeyDown(VK_RIGHT, false);
    // While the pointer is in use a key only brings the cursor back; the
    // next key moves it.
    PointerInsideWindow(true);
    FrontEndKeyRepeat = 0.0;
    PressKey(VK_LEFT);
    EXPECT_EQ(State().cursorColumn, 13);
    FrontEndKeyRepeat = 0.0;
    PressKey(VK_LEFT);
    EXPECT_EQ(State().cursorColumn, 12);
}

TEST_F(CreditsPuzzleInputTest, ConfirmPlaysTheBlockUnderTheCursorAndThreeKeysChooseColumnThenRow) {
    SmallBoard();
    State().cursorColumn = 0;
    State().cursorRow = 15;
    PressKey(VK_SPACE);
    EXPECT_EQ(CountInState(2), 3) << "the group of colour 0";

    SmallBoard();
    GameSettings.controlSetting = 5;
    State().cursorColumn = 2;
    State().cursorRow = 14;
    PressKey(VK_RIGHT);
    EXPECT_EQ(State().cursorColumn, 3);
    PressKey(VK_SPACE);
    EXPECT_EQ(State().cursorMode, 1) << "the column is chosen";
    PressKey(VK_RIGHT);
    EXPECT_EQ(State().cursorColumn, 3);
    EXPECT_EQ(State().cursorRow, 15) << "left and right now move down and up";
    PressKey(VK_SPACE);
    EXPECT_EQ(CountInState(2), 2) << "the pair of colour 1";
    EXPECT_EQ(State().cursorMode, 0);
}

TEST_F(CreditsPuzzleInputTest, ScanningSkipsEmptyColumnsAndPicksARowThenTheBlock) {
    LoadBoard({
        "1..1",
        "1..1",
    });
    GameSettings.controlSetting = 7;
    State().cursorColumn = 0;
    ScanTick();
    EXPECT_EQ(State().cursorColumn, 3) << "columns 1 and 2 are empty";
    ScanTick();
    EXPECT_EQ(State().cursorColumn, 0) << "after the last column the scan wraps to column 0";
    PressKey(VK_SPACE);
    EXPECT_EQ(State().cursorMode, 1);
    EXPECT_EQ(State().cursorRow, 14) << "the first row holding a block";
    ScanTick();
    EXPECT_EQ(State().cursorRow, 15);
    PressKey(VK_SPACE);
    EXPECT_EQ(State().cursorMode, 2);
    EXPECT_EQ(CountInState(2), 2);
    // Backwards: the switch on the arrow turns the scan round.
    PressKey(VK_SPACE);
    EXPECT_EQ(State().scanAxis, -1);
    ScanTick();
    EXPECT_EQ(State().cursorMode, 0);
    ScanTick();
    EXPECT_EQ(State().cursorColumn, 3) << "from column 0 backwards the scan wraps and skips the empty columns";

    // Two keys: right is the switch, left turns the scan round.
    LoadBoard({"1..1"});
    GameSettings.controlSetting = 6;
    State().cursorColumn = 3;
    NameEntryState.scanPeriod = 100.0;
    PressKey(VK_LEFT);
    EXPECT_EQ(State().scanAxis, -1);
    ScanTick();
    EXPECT_EQ(State().cursorColumn, 0);
    PressKey(VK_RIGHT);
    EXPECT_EQ(State().cursorMode, 1);
    EXPECT_EQ(State().scanAxis, 1) << "a switch press sets the scan forward";
}

TEST_F(CreditsPuzzleInputTest, HoldingTheSchemesKeysOpensThePause) {
    struct Case {
        int scheme;
        std::vector<int32_t> keys;
        double ms;
        bool pauses;
    };
    const Case cases[] = {
        {7, {VK_SPACE}, 2100, true},        {7, {VK_SPACE}, 1900, false},
        {6, {VK_LEFT}, 1100, true},         {6, {VK_LEFT}, 900, false},
        {5, {VK_LEFT, VK_RIGHT}, 2100, true}, {5, {VK_LEFT}, 2100, false},
        {1, {VK_SPACE}, 3000, false},
    };
    for (const Case& c : cases) {
        SmallBoard();
        GameSettings.controlSetting = c.scheme;
        State().cursorColumn = 20;  // nothing to play there
        for (int32_t key : c.keys) TestInput_SetKeyDown(key, true);
        for (double t = 0.0; t <= c.ms; t += 100.0) {
            CreditsPuzzleInput(1.0);
            TestSys_AdvanceMs(100.0);
        }
        for (int32_t key : c.keys) TestInput_SetKeyDown(key, false);
        EXPECT_EQ(State().pauseState, c.pauses ? 1 : 0) << "scheme " << c.scheme << " " << c.ms << " ms";
        if (c.pauses && c.scheme != 7) {
            EXPECT_TRUE(LeftActionLatch && RightActionLatch) << "the release does nothing";
        }
        std::memset(KeyLatches, 0, sizeof KeyLatches);
        LeftActionLatch = RightActionLatch = 0;
        PuzzleSwitchHoldStart = -1.0;
    }
}

TEST_F(CreditsPuzzleInputTest, PauseButtonsAreChosenByKeysAndPointerAndActAfterTheirDelay) {
    TurnSpeechOn(false);
    SmallBoard();
    SpeakPuzzlePaused();
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Paused. Select continue, exit or give up."});
    CreditsPuzzleStep(1.0);
    EXPECT_EQ(State().pauseState, 2) << "the settled board pauses at once";
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(NameEntryState.selected, 2);
    PressKey(VK_DOWN);
    EXPECT_EQ(NameEntryState.selected, 0) << "wraps";
    PressKey(VK_SPACE);
    EXPECT_EQ(State().pendingButtonAction, PUZZLE_CONTINUE);
    for (int i = 0; i < 3; i++) CreditsPuzzleStep(1.0);
    EXPECT_EQ(State().pauseState, 2) << "the action waits for its delay";
    CreditsPuzzleStep(1.0);
    EXPECT_EQ(State().pauseState, 0);

    // The pointer on the exit button leaves the screen.
    SpeakPuzzlePaused();
    CreditsPuzzleStep(1.0);
    Click(329 + 142, 230 + 62);
    EXPECT_EQ(State().pendingButtonAction, PUZZLE_EXIT);
    for (int i = 0; i < 5; i++) CreditsPuzzleStep(1.0);
    EXPECT_EQ(ScreenLeaving, 1);
    EXPECT_EQ(ScreenFade.state, 1);
    EXPECT_EQ(ScreenFade.rate, 0.07);
    EXPECT_EQ(KeyLatches[1], 1);
}

TEST_F(CreditsPuzzleInputTest, ARemovalIsSpokenWithItsPointsOnlyWithScoreDetail) {
    struct Case {
        bool detail;
        int contrast;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {false, 0, {"Removed 3 pink."}},
        {false, 2, {"Removed 3 red."}},
        {true, 0, {"Removed 3 pink for 9 points with 300 percent bonus.", "4 blocks left. Score at 9 points."}},
    };
    for (const Case& c : cases) {
        TurnSpeechOn(c.detail);
        SmallBoard();
        GameSettings.contrastMode = c.contrast;
        State().cursorColumn = 10;  // nothing under the cursor to describe
        Click(c.contrast == 2 ? 16 : 105, c.contrast == 2 ? 401 : 420);
        std::vector<std::string> said = Spoken();
        StepUntilSettled();
        CreditsPuzzleStep(1.0);
        for (const std::string& text : Spoken()) said.push_back(text);
        EXPECT_EQ(said, c.said) << c.detail << " " << c.contrast;
    }
}

TEST_F(CreditsPuzzleInputTest, TheSelectionIsDescribedOnceTheVoiceIsFreeAndNotTooOften) {
    TurnSpeechOn(true);
    LoadBoard({"00BB1"});
    auto stepAndHear = [](int steps) {
        for (int i = 0; i < steps; i++) CreditsPuzzleStep(1.0);
        return Spoken();
    };
    State().cursorColumn = 0;
    EXPECT_EQ(stepAndHear(1), std::vector<std::string>{"4 pink"});
    EXPECT_EQ(State().groupHighlight[15 * 32 + 3], 1);
    State().cursorColumn = 4;
    EXPECT_TRUE(stepAndHear(1).empty()) << "too soon after the last description";
    EXPECT_EQ(stepAndHear(20), std::vector<std::string>{"1 purple"});
    State().cursorColumn = 2;
    EXPECT_EQ(stepAndHear(20), std::vector<std::string>{"pink. 5 connected horizontally."});
    State().cursorColumn = 0;
    EXPECT_EQ(stepAndHear(20), std::vector<std::string>{"4 pink"});
    State().cursorColumn = 1;
    EXPECT_TRUE(stepAndHear(20).empty()) << "another block of that group without letters says nothing";
}

// The engine applies the effects volume to every sample: the puzzle's sounds
// at "low" play at the low gain (and its half), not at its square.
TEST_F(CreditsPuzzleInputTest, PuzzleSoundsPlayAtTheEffectsVolumeOnce) {
    // The tone archive takes the place of the game's data while the test
    // runs; the game's comes back afterwards for the screens that follow.
    const bool gameDataOpen = ArchiveEntrySize("Alfabet3_tga.tga") != 0;
    SampleFixture samples;
    samples.Start({PUZZLE_SOUND_BOARD, PUZZLE_SOUND_GAME_OVER, PUZZLE_SOUND_ERROR});
    SetEffectsVolumeLevel(1);
    SetUpPuzzleBoard(0, true);
    PuzzleGameOver(true);
    InputEvent.x = 400;
    RemovePuzzleGroup(0, 0, 99, true);  // no group of that colour: the refusal
    const struct {
        int id;
        double volume;
    } expected[] = {{PUZZLE_SOUND_BOARD, 0.3}, {PUZZLE_SOUND_GAME_OVER, 0.3}, {PUZZLE_SOUND_ERROR, 0.15}};
    auto playing = samples.Playing();
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& p : playing)
            if (p.first == e.id) {
                found = true;
                EXPECT_NEAR(SampleFixture::Attribute(p.second, AUDIO_ATTRIB_VOL), e.volume, 1e-6) << e.id;
            }
        EXPECT_TRUE(found) << e.id;
    }
    samples.Stop();
    if (gameDataOpen) OpenArchiveFile(DROPVALE_GAME_DATA);
}

}  // namespace
