// Shared set-up of the credits puzzle tests: the front end on the credits
// screen, speech off unless a test turns it on, no key held, and small
// boards drawn from text.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/clock.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/credits/puzzle_input.h"
#include "frontend/credits/puzzle_rules.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/scenes/awards.h"
#include "platform/rand15.h"
#include "render/colour.h"
#include "render/hud/pointer_buttons.h"
#include "scores/score_blocks.h"
#include "tests/front_end_reset.h"
#include "tests/spoken_texts.h"

class CreditsPuzzleFixture : public ::testing::Test {
protected:
    static void ResetShared() {
        ResetFrontEndShared();
        GameSettings.highScoreListMode = 1;
        CreditsPuzzleState = CreditsPuzzleStateRecord{};
        PuzzleKeyCursorShown = 0;
        PuzzleSwitchHoldStart = -1.0;
        ClearTicketBlock();
        FrontEndPhase = 0.0;
        InputEvent = InputEventRecord{};
        HoverButton = HoverButtonSpoken = 0;
        AppliedContrastMode = 0;
        ScriptedSceneActive = 0;
        std::memset(LocalScoreAwardFlags, 0, sizeof LocalScoreAwardFlags);
        std::memset(LocalScoreBlocks, 0, sizeof LocalScoreBlocks);
        std::memset(GlobalScoreBlocks, 0, sizeof GlobalScoreBlocks);
        std::memset(GlobalServerTimes, 0, sizeof GlobalServerTimes);
    }
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
        AppState = APP_FRONT_END;
        InFrontEnd = 1;
        FrontEndScreen = kCreditsPuzzleScreen;
        PointerInsideWindow(false);
        SeedRand15(7);
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    void TurnSpeechOn(bool scoreDetail) {
        GameSettings.speechDetailScore = scoreDetail ? 1 : 0;
        ASSERT_TRUE(TurnTestSpeechOn());
    }
    // What was spoken since the last call; the voice falls silent after it.
    static std::vector<std::string> Spoken() {
        std::vector<std::string> texts = TakeSpokenTexts();
        TestSpeech_FinishSpeaking();
        return texts;
    }

    static PuzzleStateRecord& State() { return CreditsPuzzleState.state; }
    static PuzzleBlock& BlockAt(int column, int row) {
        return CreditsPuzzleState.blocks[CreditsPuzzleState.cellMap[column][row]];
    }

    // A board from text: the last string is the bottom row (15), each
    // character a column from 0: '.' empty, '0'..'5' a block of that colour,
    // 'A'..'Z' or 'a'..'z' a block of colour 0 carrying that letter. The
    // board is settled and tested, a game under way on `board`.
    static void LoadBoard(const std::vector<std::string>& rows, int board = 0, int colours = 2) {
        CreditsPuzzleStateRecord& p = CreditsPuzzleState;
        p = CreditsPuzzleStateRecord{};
        for (auto& column : p.cellMap)
            for (int32_t& cell : column) cell = -1;
        int placed = 0;
        const int top = kPuzzleRows - static_cast<int>(rows.size());
        for (size_t i = 0; i < rows.size(); i++) {
            const int row = top + static_cast<int>(i);
            for (size_t column = 0; column < rows[i].size(); column++) {
                const char c = rows[i][column];
                if (c == '.') continue;
                const int index = row * kPuzzleColumns + static_cast<int>(column);
                PuzzleBlock& b = p.blocks[index];
                b.column = static_cast<int16_t>(column);
                b.row = static_cast<int16_t>(row);
                b.state = 1;
                b.colour = (c >= '0' && c <= '5') ? static_cast<uint8_t>(c - '0') : 0;
                b.letter = (c >= '0' && c <= '5') ? 0 : static_cast<uint8_t>(c);
                p.cellMap[column][row] = index;
                placed++;
            }
        }
        for (int i = 0; i < kPuzzleBlockCount; i++)
            if (p.blocks[i].state == 1) p.blocks[i].letterLinks = CountLetterLinks(i);
        PuzzleStateRecord& s = p.state;
        s.boardNumber = board;
        s.colourCount = colours;
        s.blocksLeft = placed;
        s.bonusTime = 300.0;
        s.lineCombo = s.colourCombo = 1;
        s.lastColour = -1;
        s.settled = s.boardTested = s.inProgress = 1;
        s.cursorColumn = 0;
        s.cursorRow = 15;
        s.scanAxis = 1;
        s.describedBlock = s.pendingDescribe = s.hoverButton = -1;
    }
    // Steps until the board has settled again (or gives up after a while).
    static void StepUntilSettled() {
        CreditsPuzzleStep(1.0);
        for (int i = 0; i < 400 && !State().settled; i++) CreditsPuzzleStep(1.0);
    }
    static int CountInState(uint8_t state) {
        int n = 0;
        for (const PuzzleBlock& b : CreditsPuzzleState.blocks) n += b.state == state;
        return n;
    }
    // One key held for a step, then let go with its latches and repeat.
    static void PressKey(int32_t virtualKey, double dt = 1.0) {
        TestInput_SetKeyDown(virtualKey, true);
        CreditsPuzzleInput(dt);
        TestInput_SetKeyDown(virtualKey, false);
        ClearKeyLatches();
    }
    static void Click(int x, int y) {
        InputEventRecord event{};
        event.type = INPUT_LEFT_DOWN;
        event.x = x;
        event.y = y;
        InputEvent.x = x;
        InputEvent.y = y;
        CreditsPointerInput(event);
    }
};
