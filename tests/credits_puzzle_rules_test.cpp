// The credits puzzle's rules: dealing, points, removals, settling, the end
// of a board and of a game, and resuming a saved game.
#include <climits>

#include "tests/credits_puzzle_fixture.h"
#include "tests/save_test_support.h"

namespace {

using CreditsPuzzleRulesTest = CreditsPuzzleFixture;

// Boards 0 to 9 are dealt as themselves, and board 10 is expected to deal board 0 again with the
// repeat count raised to 1.
TEST_F(CreditsPuzzleRulesTest, DealingFillsThirtyColumnsWithTheBoardsColoursAndText) {
    // Colours expected for each board number; the last entry is 2 because board 10 deals board 0,
    // which has two colours.
    const int kColours[11] = {2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 2};
    for (int board = 0; board <= 10; board++) {
        // Reset on each pass, because dealing board 10 raises the repeat count and would carry it
        // into later checks.
        State().repeatCount = 0;
        SetUpPuzzleBoard(board, false);
        SCOPED_TRACE(board);
        EXPECT_EQ(State().colourCount, kColours[board]);
        EXPECT_EQ(State().boardNumber, board == 10 ? 0 : board);
        EXPECT_EQ(State().repeatCount, board == 10 ? 1 : 0);
        // 30 columns of 16 rows gives 480 blocks; columns from 30 up must stay empty (state 0).
        EXPECT_EQ(State().blocksLeft, 480);
        EXPECT_EQ(State().bonusTime, 300.0);
        EXPECT_EQ(State().cursorColumn, 14);
        EXPECT_EQ(State().cursorRow, 7);
        int inPlay = 0, lettered = 0;
        for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
            EXPECT_EQ(b.state, b.column < 30 ? 1 : 0);
            EXPECT_LT(b.colour, kColours[board]);
            EXPECT_TRUE(b.letter == 0 || b.column < 29) << "letters stay within columns 1..28";
            inPlay += b.state;
            lettered += b.letter != 0;
        }
        EXPECT_EQ(inPlay, 480);
        // Each board must carry some of the instruction text as letters on its blocks.
        EXPECT_GT(lettered, 10);
    }
    // The instructions as written, one character a column from column 1.
    SetUpPuzzleBoard(0, false);
    // The text starts in row 1 at column 1, so column 13 of that row holds its 13th character.
    EXPECT_EQ(BlockAt(1, 1).letter, 'I');
    EXPECT_EQ(BlockAt(13, 1).letter, ':');
    EXPECT_EQ(BlockAt(6, 3).letter, 0) << "a blank leaves its block bare";
    EXPECT_EQ(BlockAt(20, 14).letter, '.');
}

TEST_F(CreditsPuzzleRulesTest, GroupPointsFollowTheTimeBandsBoardColoursAndCombo) {
    struct Case {
        int board, colours, combo, n;
        double bonus;
        uint64_t points;
    };
    // Worked case: f 3 for 250 bonus, board 0 counts as 1, n-1 is 1, colours squared is 4, combo
    // 1, n 2: 3 x 1 x 1 x 4 x 1 x 2 = 24, and 24 / 10 truncates to 2.
    const Case cases[] = {
        {0, 2, 1, 2, 250.0, 2},       // 3 x 1 x 1 x 4 x 1 x 2 / 10
        {9, 6, 1, 10, 300.0, 12960},  // f 4
        {9, 6, 1, 10, 299.9, 9720},   // f 3 from 200 up to below 300
        {9, 6, 1, 10, 200.0, 9720},
        {9, 6, 1, 10, 199.9, 6480},   // f 2 from 100
        {9, 6, 1, 10, 100.0, 6480},
        {9, 6, 1, 10, 99.9, 3240},    // f 1 below 100
        {9, 6, 1, 10, 0.0, 3240},
        {3, 4, 3, 5, 300.0, 1536},    // 4 x 4 x 4 x 16 x 3 x 5 / 10
        // Beyond 32 bits: a whole board of one colour at a long combo.
        {9, 6, 1000000, 480, 300.0, 4 * 10ull * 479 * 36 * 1000000 * 480 / 10},
    };
    for (const Case& c : cases) {
        State().boardNumber = c.board;
        State().colourCount = c.colours;
        State().colourCombo = c.combo;
        State().bonusTime = c.bonus;
        // In the board 9 rows, f 4 gives 4 x 10 x 9 x 36 x 1 x 10 / 10 = 12960, and each lower
        // time band takes 3240 off.
        EXPECT_EQ(PuzzleGroupPoints(c.n), c.points) << c.board << " " << c.bonus << " " << c.n;
    }
}

TEST_F(CreditsPuzzleRulesTest, LinePointsAreClampedToTenAndAMillion) {
    struct Case {
        int r, c, colours, removals, combo;
        double bonus;
        int points;
    };
    // In the first case the product 12 divided by 1000 truncates to 0, so the clamp raises it to
    // 10. The last case exceeds a million and is held at 1000000.
    const Case cases[] = {
        {2, 0, 2, 1, 1, 300.0, 10},        // W raised to 3: 3 x 1 x 1 x 1 x 1 x 4 / 1000
        {30, 16, 6, 3, 2, 300.0, 647},     // W 31: 31 x 29 x 5 x 9 x 4 x 4 / 1000
        {30, 16, 6, 3, 2, 50.0, 161},      // f 1
        {30, 16, 6, 200, 5, 300.0, 1000000},
    };
    for (const Case& c : cases) {
        State().colourCount = c.colours;
        State().lineRemovals = c.removals;
        State().lineCombo = c.combo;
        State().bonusTime = c.bonus;
        EXPECT_EQ(PuzzleLinePoints(c.r, c.c), c.points) << c.r << " " << c.removals;
    }
}

// A full board of colour 0 at the highest combo yields a group worth far more than 32 bits hold,
// on top of a score already near the limit.
TEST_F(CreditsPuzzleRulesTest, ScoreSaturatesAndLastPointsStopAtTheLargestSignedValue) {
    std::vector<std::string> rows(16, std::string(30, '0'));
    LoadBoard(rows, 9, 6);
    State().colourCombo = 999999;
    // lastColour matches the colour removed, so the combo goes up by one, from 999999 to 1000000.
    State().lastColour = 0;
    State().puzzleScore = 4000000000u;
    EXPECT_EQ(RemovePuzzleGroup(5, 5, 0, true), 480);
    EXPECT_EQ(State().colourCombo, 1000000);
    // The unsigned score stops at its maximum instead of wrapping.
    EXPECT_EQ(State().puzzleScore, UINT32_MAX);
    EXPECT_EQ(State().lastPoints, INT32_MAX);
    EXPECT_EQ(CountInState(2), 480);
}

TEST_F(CreditsPuzzleRulesTest, TheColourComboCountsLineRemovalsOfThatColour) {
    // Rows 13 to 15: the A letters sit in row 13 on colour-0 blocks, and the bottom-left pair is
    // colour 0.
    LoadBoard(
        {
            "1AA1",
            "2112",
            "0021",
        },
        0, 3);
    RemovePuzzleGroup(0, 15, 0, true);
    EXPECT_EQ(State().colourCombo, 1);
    // Both A blocks have colour 0, the same colour as the group just removed, so the colour combo
    // goes up.
    EXPECT_TRUE(RemovePuzzleLineAndColumn(1, 13)) << "two A side by side";
    EXPECT_EQ(State().colourCombo, 2) << "the letters' blocks are of colour 0";
    EXPECT_EQ(State().lineCombo, 2);
    RemovePuzzleGroup(1, 14, 1, true);
    EXPECT_EQ(State().colourCombo, 1) << "another colour starts again";
    EXPECT_EQ(State().lineCombo, 1) << "a group ends the line combo";
}

TEST_F(CreditsPuzzleRulesTest, ARowAndAColumnGoTogetherAndTheirCrossingCountsOnce) {
    TurnSpeechOn(false);
    // The X at (5,13) has X neighbours at (4,13) and (5,14). Row 13 has six blocks and column 5
    // has four, from row 12 to row 15.
    LoadBoard({
        ".....1",
        "0101XX",
        "10101X",
        "101010",
    });
    EXPECT_TRUE(RemovePuzzleLineAndColumn(5, 13));
    EXPECT_EQ(CountInState(3), 6 + 4 - 1) << "the row of 6 and the column of 4 share one block";
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Removed a line of 5 and a column of 4."});
    EXPECT_EQ(State().lineRemovals, 1);
    // A single line removal on two colours gives a product far below 1000, so it scores the floor
    // of 10.
    EXPECT_EQ(State().lastPoints, 10);
}

TEST_F(CreditsPuzzleRulesTest, BlocksFallBeforeEmptyColumnsClose) {
    // Removing the colour-0 pair empties column 1 and leaves the 1 at (0,14) above an empty cell.
    LoadBoard({
        "1..",
        "001",
    });
    const int falling = CreditsPuzzleState.cellMap[0][14], sliding = CreditsPuzzleState.cellMap[2][15];
    EXPECT_EQ(RemovePuzzleGroup(1, 15, 0, true), 2);
    bool fellFirst = false, slid = false;
    // fellFirst is set only while the upper block is still falling and no slide has been seen yet.
    for (int i = 0; i < 400 && !State().settled; i++) {
        CreditsPuzzleStep(1.0);
        const PuzzleBlock& f = CreditsPuzzleState.blocks[falling];
        const PuzzleBlock& s = CreditsPuzzleState.blocks[sliding];
        if (s.slideX > 0.0) slid = true;
        if (f.fallY < 0.0 && !slid) fellFirst = true;
    }
    EXPECT_TRUE(fellFirst && slid);
    EXPECT_EQ(State().blocksLeft, 2);
    EXPECT_EQ(CreditsPuzzleState.cellMap[0][15], falling);
    EXPECT_EQ(CreditsPuzzleState.cellMap[1][15], sliding);
    // The empty column closes up: the block from column 2 moves into column 1.
    EXPECT_EQ(CreditsPuzzleState.cellMap[2][15], -1);
    EXPECT_EQ(CreditsPuzzleState.blocks[sliding].column, 1);
    EXPECT_FALSE(State().gameOver) << "the two blocks of colour 1 now touch";
}

TEST_F(CreditsPuzzleRulesTest, OnlyAGroupOrALetterWithTwoEqualNeighboursIsAMoveLeft) {
    struct Case {
        std::vector<std::string> rows;
        bool stuck;
    };
    // In the third board the two 1s touch only diagonally, so they do not form a group.
    const Case cases[] = {
        {{"01"}, true},
        {{"11"}, false},
        {{".1", "10"}, true},
    };
    for (const Case& c : cases) {
        LoadBoard(c.rows);
        EXPECT_EQ(IsPuzzleStuck(), c.stuck) << c.rows.back();
    }
    // Equal letters on blocks of different colours: a lone pair is no move,
    // a letter between two equal ones is.
    const struct {
        const char* letters;
        bool stuck;
    } letterCases[] = {{"QQ", true}, {"QQQ", false}, {"QQR", true}};
    // Blocks alternate between colours 0 and 1, so only the letters could link them.
    for (const auto& c : letterCases) {
        LoadBoard({c.letters});
        for (int column = 0; column < static_cast<int>(std::strlen(c.letters)); column++)
            BlockAt(column, 15).colour = column % 2;
        EXPECT_EQ(IsPuzzleStuck(), c.stuck) << c.letters;
    }
}

TEST_F(CreditsPuzzleRulesTest, ALoneLetterPairEndsTheGameWithItsSentence) {
    TurnSpeechOn(false);
    // After the changes below, the row holds colour 2, then two 'k' letters on different colours,
    // then column 3.
    LoadBoard({"0011"}, 2, 3);
    BlockAt(0, 15).colour = 2;
    BlockAt(1, 15).letter = BlockAt(2, 15).letter = 'k';
    // Letter links are counted when the board is loaded, so they must be counted again after the
    // letters are changed by hand.
    for (int i = 0; i < kPuzzleBlockCount; i++) CreditsPuzzleState.blocks[i].letterLinks = CountLetterLinks(i);
    State().puzzleScore = 500;
    RemovePuzzleGroup(3, 15, 1, false);
    // Column 3 is cleared by hand and the board is marked untested, so the next step runs the
    // stuck test on three blocks.
    BlockAt(3, 15).state = 0;
    CreditsPuzzleState.cellMap[3][15] = -1;
    State().blocksLeft = 3;
    State().boardTested = 0;
    State().cursorColumn = 10;  // nothing under the cursor to describe
    Spoken();
    CreditsPuzzleStep(1.0);
    EXPECT_TRUE(State().gameOver);
    EXPECT_FALSE(State().inProgress);
    // Two buttons on the game-over screen, try again and exit, as the spoken text lists them.
    EXPECT_EQ(State().buttonCounts[1], 2);
    EXPECT_EQ(Spoken(), std::vector<std::string>{
                            "Game over. Final score 500. New top score!  3 blocks left. Select try again, or exit."});
    // Record 3 of the special score block holds the credits puzzle's best score; the fixture
    // zeroes it before each test.
    EXPECT_EQ(LocalScoreBlocks[kSpecialScoreBlock].records[3].value, 500u);
}

TEST_F(CreditsPuzzleRulesTest, ANewLocalBestGivesItsAwardPointOnce) {
    const uint32_t before = ProgressBlock.awardCounters[0].count;
    LoadBoard({"01"});
    State().puzzleScore = 900;
    PuzzleGameOver(false);
    EXPECT_EQ(LocalScoreBlocks[kSpecialScoreBlock].records[3].value, 900u);
    StartPuzzleBoard(0);
    State().puzzleScore = 1200;
    PuzzleGameOver(false);
    EXPECT_EQ(LocalScoreBlocks[kSpecialScoreBlock].records[3].value, 1200u);
    // After two new bests, 900 and then 1200, the award counter has risen by one in total.
    EXPECT_EQ(ProgressBlock.awardCounters[0].count, before + 1);
    StartPuzzleBoard(0);
    State().puzzleScore = 100;
    PuzzleGameOver(false);
    EXPECT_EQ(LocalScoreBlocks[kSpecialScoreBlock].records[3].value, 1200u) << "a lower score keeps the best";
}

TEST_F(CreditsPuzzleRulesTest, ClearingTheTenthBoardDealsTheFirstAgainAndOffersARestartLater) {
    LoadBoard({"..", "11"}, 9, 6);
    State().puzzleScore = 777;
    // Clearing this last pair empties board 9, and the settling that follows deals the next board.
    PlayPuzzleBlock(CreditsPuzzleState.cellMap[0][15]);
    // Read before settling, so the check below proves that dealing a new board leaves the score as
    // it is.
    const uint32_t score = State().puzzleScore;
    StepUntilSettled();
    EXPECT_EQ(State().boardNumber, 0);
    EXPECT_EQ(State().repeatCount, 1);
    EXPECT_EQ(State().colourCount, 2);
    EXPECT_EQ(State().blocksLeft, 480);
    EXPECT_EQ(State().puzzleScore, score) << "the score carries over";
    EXPECT_GT(CreditsPuzzleState.blocks[0].flash, 0.9) << "the new board flashes in";

    State().boardNumber = 3;
    PuzzleGameOver(false);
    // Past the first board, a third button is offered at game over: a restart.
    EXPECT_EQ(State().buttonCounts[1], 3);
    EXPECT_EQ(State().puzzleButtons[1][2].action, PUZZLE_RESTART);
    State().boardNumber = 0;
    PuzzleGameOver(false);
    EXPECT_EQ(State().buttonCounts[1], 2) << "not on the first board";
}

TEST_F(CreditsPuzzleRulesTest, EnteringResumesAWholeSavedGameAndRestartsABrokenOne) {
    TurnSpeechOn(false);
    struct Case {
        const char* what;
        void (*spoil)();
        bool resumes;
        int newBoard;  // of the new game when it does not resume
    };
    // Each spoil breaks one rule that a resumed game must keep: the board number range, a cell
    // pointing at the same block as another, a block missing from the map, a colour below the
    // count, and a game not yet over.
    const Case cases[] = {
        {"a game under way", [] {}, true, 4},
        {"board 12", [] { State().boardNumber = 12; }, false, 0},
        {"a stray cell", [] { CreditsPuzzleState.cellMap[7][3] = CreditsPuzzleState.cellMap[0][15]; }, false, 0},
        {"a block outside the map", [] { CreditsPuzzleState.cellMap[1][15] = -1; }, false, 0},
        {"a colour beyond the count", [] { BlockAt(1, 15).colour = 4; }, false, 0},
        {"a finished game", [] { State().gameOver = 1; }, false, 4},
    };
    for (const Case& c : cases) {
        // Three columns at the bottom make 5 blocks, on board 4 with 4 colours.
        LoadBoard({"1", "0", "010"}, 4, 4);
        State().puzzleScore = 4321;
        c.spoil();
        EnterCreditsScreen();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrontEndScreen, kCreditsPuzzleScreen);
        EXPECT_EQ(ScreenFade.state, 2);
        if (c.resumes) {
            EXPECT_EQ(State().puzzleScore, 4321u);
            EXPECT_EQ(State().blocksLeft, 5);
            // Board numbers are spoken counting from 1, so stored board 4 is heard as Board 5.
            EXPECT_EQ(Spoken(), std::vector<std::string>{"Credits. Board 5. Graphics: drawn by the game's own data builder."});
        } else {
            EXPECT_EQ(State().puzzleScore, 0u);
            EXPECT_EQ(State().blocksLeft, 480);
            // A finished game starts over on its own board, while broken state falls back to board
            // 0.
            EXPECT_EQ(State().boardNumber, c.newBoard);
            EXPECT_TRUE(State().inProgress);
            Spoken();
        }
    }
}

TEST_F(CreditsPuzzleRulesTest, AGameReadBackFromTheUnlockFileResumes) {
    LoadBoard({"1", "0", "010"}, 4, 4);
    State().puzzleScore = 4321;
    // The state is written out, wiped, and then parsed back from the bytes alone before the screen
    // is entered.
    SerialiseUnlockFile();
    const Bytes payload = SerialisedPayload();
    CreditsPuzzleState = CreditsPuzzleStateRecord{};
    PutPayload(payload);
    ParseUnlockPayload(3, static_cast<uint32_t>(payload.size()));
    EnterCreditsScreen();
    EXPECT_EQ(State().puzzleScore, 4321u);
    EXPECT_EQ(State().boardNumber, 4);
    EXPECT_EQ(State().blocksLeft, 5);
    // The block at column 2 of the bottom row keeps its colour 0, which shows that the cell map
    // and the blocks came back together.
    EXPECT_EQ(BlockAt(2, 15).colour, 0);
}

}  // namespace
