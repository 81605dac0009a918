// The credits screen inside the whole front end, on the test backend: the
// credits action of the menus enters it, keys play and pause it with every
// spoken text in the speech log, escape leaves it, and the game saved in the
// unlock file carries on after a restart.
#include "framework/save_files.h"
#include "frontend/front_end_frame.h"
#include "tests/credits_puzzle_fixture.h"
#include "tests/front_end_screen_fixture.h"

namespace {

class CreditsScreenTest : public FrontEndScreenTest {
protected:
    void SetUp() override {
        FrontEndScreenTest::SetUp();
        ProgressBlock.unlockMarkers[19] = 0x53;  // the credits are unlocked
        SeedRand15(11);
    }

    // Steps with the voice finishing each text at once.
    static void Steps(int count) {
        for (int i = 0; i < count; i++) {
            FrontEndStep(1.0);
            TestSpeech_FinishSpeaking();
        }
    }
    static void Press(int32_t key) {
        TestInput_SetKeyDown(key, true);
        Steps(1);
        TestInput_SetKeyDown(key, false);
        Steps(2);
    }
    static void EnterCredits() {
        StartExitFade(ACTION_CREDITS);
        for (int i = 0; i < 30 && FrontEndScreen != SCREEN_CREDITS_PUZZLE; i++) Steps(1);
    }
};

const char* const kFirstBoard =
    "Credits. Board 1. Instructions. Click on an area of at least two connected blocks of the same color to make "
    "them disappear. Bigger areas score more points. Click on two connected letters of the same kind to remove a "
    "full line. Clear the entire board to advance to the next.";

TEST_F(CreditsScreenTest, KeysPlayAndPauseTheBoardAndARestartCarriesOn) {
    EnterCredits();
    ASSERT_EQ(FrontEndScreen, SCREEN_CREDITS_PUZZLE);
    EXPECT_TRUE(Logged(kFirstBoard));
    Steps(120);  // the screen fades in; the board settles

    // Space plays the block under the cursor; right moves on to another.
    const PuzzleStateRecord& s = CreditsPuzzleState.state;
    for (int i = 0; i < 20 && s.puzzleScore == 0; i++) {
        Press(VK_SPACE);
        Steps(40);
        if (s.puzzleScore == 0) Press(VK_RIGHT);
    }
    ASSERT_GT(s.puzzleScore, 0u);
    bool removalLogged = false;
    for (const std::string& line : LogLines()) removalLogged |= line.rfind("Removed ", 0) == 0;
    EXPECT_TRUE(removalLogged);

    Press(VK_ESCAPE);
    EXPECT_EQ(LogLines().back(), "Paused. Select continue, exit or give up.");
    Steps(20);
    EXPECT_EQ(s.pauseState, 2);

    // Escape once paused leaves the screen and the exit fade brings back the
    // menus; the game is kept.
    Press(VK_ESCAPE);
    EXPECT_EQ(ScreenLeaving, 1);
    for (int i = 0; i < 60 && FrontEndScreen != SCREEN_MENUS; i++) Steps(1);
    EXPECT_EQ(FrontEndScreen, SCREEN_MENUS);

    // A restart of the program: the unlock file is written and read back.
    const CreditsPuzzleStateRecord before = CreditsPuzzleState;
    SaveUnlockFile(true);
    ResetProgressRecord();
    ASSERT_TRUE(LoadUnlockFile());
    EXPECT_EQ(CreditsPuzzleState.state.puzzleScore, 0u + before.state.puzzleScore);
    std::remove(logPath.c_str());
    EnterCredits();
    EXPECT_EQ(LogLines(), std::vector<std::string>{kFirstBoard});
    EXPECT_EQ(s.puzzleScore, before.state.puzzleScore);
    EXPECT_EQ(s.boardNumber, 0);
    for (int column = 0; column < kPuzzleColumns; column++)
        for (int row = 0; row < kPuzzleRows; row++)
            ASSERT_EQ(CreditsPuzzleState.cellMap[column][row], before.cellMap[column][row]) << column << "," << row;
}

}  // namespace
