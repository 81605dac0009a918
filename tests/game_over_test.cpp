// The end of a fall: the spoken result lines, the record value and the
// unlocks with their tickets for runs that end in telling ways.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/tickets/ticket_state.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/debris_particles.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/items/items.h"
#include "game/run/game_over.h"
#include "game/run/game_step.h"
#include "game/world/platform_record.h"
#include "render/hud/banners.h"
#include "platform/test/test_speech.h"
#include "scores/score_blocks.h"
#include "tests/run_harness.h"

namespace {

// Slots are indexed from kind 1, so kind n reads SpeechQueue[n - 1]; a slot that is not pending
// reads as "", which lets a case expect "" for a line that must not be spoken.
std::string Queued(int kind) {
    const SpeechSlot& slot = SpeechQueue[kind - 1];
    return slot.pending ? slot.text : "";
}

// Only the first count entries are taken, in queue order, so comparing with a case's vector checks
// both which tickets were queued and their order.
std::vector<int> QueuedTickets() {
    std::vector<int> ids;
    for (int i = 0; i < TicketQueue.count; i++) ids.push_back(TicketQueue.entries[i].id);
    return ids;
}

// A run that reached the end of the last stage's fall.
void CompleteTheFall() {
    // Cases call this from arrange, after HarnessStartRun, so stage 6 here overrides whatever
    // stage the case's setup started on.
    StageIndex = HighestStage = 6;
    StageGoalReached = 1;
    FallCompleted = 1;
}

// Every case expects this as its third result line except the Mall exit, which has its own prompt.
const char* const kTryAgain = "Press space to try again. Press escape to give up.";

// The result panel's key caps show the keys the prompt names: "Press space
// to try again" under a cap that reads SPACE, escape under ESC.
TEST(GameOverTest, TheResultPanelsKeyCapsAreTheKeysThePromptNames) {
    // The cast to unsigned char keeps std::tolower defined for chars with negative values.
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string prompt = lower(kTryAgain);
    // find must return 0 here, so the prompt has to begin with the again key's phrase; the leave
    // key only has to appear somewhere in it.
    EXPECT_EQ(prompt.find("press " + lower(kAgainKeyCap) + " to try again"), 0u) << kAgainKeyCap;
    EXPECT_NE(prompt.find("press " + lower(kLeaveKeyCap)), std::string::npos) << kLeaveKeyCap;
}

// Each case starts a run, changes state in arrange, ends the fall once, then compares the three
// queued result lines and the queued tickets, and runs its own check.
TEST(GameOverTest, ResultLinesRecordAndUnlocksOfTellingRuns) {
    struct Case {
        const char* name;
        HarnessRunSetup setup;
        std::function<void()> arrange;
        std::string sentence, line, prompt;
        std::vector<int> tickets;
        std::function<void()> check;
    } cases[] = {
        {"a death on hard", {.difficulty = 2, .stage = 2}, [] {},
         "", "Game over.", kTryAgain, {},
         [] {
             EXPECT_EQ(ProgressBlock.progressTotals[5], 1u);
             EXPECT_EQ(ProgressBlock.unlockMarkers[1], 0);
             EXPECT_EQ(GameStepState.resultGlow, 40.0) << "the result panel starts fading in";
         }},
        {"very easy completed from its first stage", {.difficulty = 0, .stage = 0}, CompleteTheFall,
         "", "Congratulations. You have reached the end of your fall.", kTryAgain, {100, 108},
         [] {
             EXPECT_EQ(ProgressBlock.unlockMarkers[2], 23);
             EXPECT_EQ(ProgressBlock.unlockMarkers[4], 'W');
             EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[0], 8);
         }},
        {"hard completed with one stage never cleared", {.difficulty = 2, .stage = 3},
         [] {
             CompleteTheFall();
             // Only entries 0 to 5 of row 0 are set, unlike the next case, which sets every entry
             // of its row.
             for (int s = 0; s < 6; s++) ProgressBlock.stageClearedFlags[0][s] = 1;
         },
         "", "Congratulations. You have reached the end of your fall.", kTryAgain, {32},
         [] {
             EXPECT_EQ(TicketParameter, 1);
             EXPECT_EQ(ProgressBlock.unlockMarkers[1], 0) << "the Void stays shut";
             EXPECT_NE(ProgressBlock.stageMaxByDifficulty[2], 8);
         }},
        {"very hard completed from stage 2 with every stage cleared", {.difficulty = 3, .stage = 2},
         [] {
             CompleteTheFall();
             for (uint8_t& cleared : ProgressBlock.stageClearedFlags[1]) cleared = 1;
         },
         "", "Congratulations. You have reached the end of your fall.", kTryAgain, {103, 113},
         [] {
             EXPECT_EQ(ProgressBlock.unlockMarkers[0], 'P');
             EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[3], 8);
             EXPECT_EQ(ProgressBlock.unlockMarkers[7], 0) << "only a fall from the first stage";
         }},
        {"a Chaos run of 199 platforms", {.mode = HarnessMode::Chaos}, [] { PlatformCount = 199; },
         "You saw 199 platforms.", "Game over.", kTryAgain, {},
         [] { EXPECT_EQ(RunScores.bonusValue, 199u); }},
        {"a Chaos run of 230 platforms", {.mode = HarnessMode::Chaos}, [] { PlatformCount = 230; },
         "You saw 230 platforms.", "Game over.", kTryAgain, {},
         [] {
             EXPECT_EQ(RunScores.bonusValue, 230u);
             EXPECT_EQ(ProgressBlock.progressTotals[5], 0u) << "modes are not regular runs";
         }},
        {"a Chaos run of the surprise hero", {.mode = HarnessMode::Chaos},
         [] {
             ChaosSurpriseHero = 1;
             PlatformCount = 12;
             // Debris is cleared first, so the active pieces counted in check can only come from
             // HandleGameOver.
             ClearDebrisParticles();
         },
         "You saw 12 platforms.", "Game over.", kTryAgain, {},
         [] {
             int pieces = 0;
             // An active field that is not zero counts as one piece.
             for (const DebrisRecord& r : DebrisParticles) pieces += r.active != 0;
             EXPECT_GT(pieces, 0) << "he bursts into debris";
             EXPECT_EQ(HeroMoveState, 1) << "and is no longer shown";
             // The flag is cleared inside check so the cases after this one start without the
             // surprise hero.
             ChaosSurpriseHero = 0;
         }},
        {"an Alps run that reached a top speed of 6", {.mode = HarnessMode::Alps},
         [] {
             AlpsRamp[0] = 2.0;  // slowed down again since
             // The spoken 79 kph follows from this top value of 6 and not from the lower 2.0 in
             // slot 0.
             AlpsRamp[1] = 6.0;
         },
         "You reached a speed of 79 kph.", "Game over.", kTryAgain, {},
         [] { EXPECT_EQ(RunScores.bonusValue, 79u); }},
        {"the Mall left by its exit", {.difficulty = 0, .stage = 7},
         [] {
             MallFloorCount = 199;
             // The expected record value packs this money into the low bits with bit 24 set: 1234
             // | 16777216 = 16778450.
             MallMoney = 1234;
         },
         "You reached the exit with goods worth 1234 dollar.", "You made it. Amazing.",
         "Press space to play again. Press escape to exit.", {},
         [] { EXPECT_EQ(RunScores.bonusValue, 1234u | (1u << 24)); }},
        {"Heaven with five balloons once Heaven is open", {.difficulty = 3, .stage = 7},
         [] {
             BalloonCount = 5;
             ProgressBlock.unlockMarkers[0] = 'P';
             ProgressBlock.stageMaxByDifficulty[3] = 8;
         },
         "You collected 5 balloons.", "Game over.", kTryAgain, {107},
         [] {
             EXPECT_EQ(ProgressBlock.unlockMarkers[9], 209);
             EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[3], 9);
         }},
        {"Heaven with four balloons", {.difficulty = 3, .stage = 7},
         [] {
             // Same unlocks in place as the case above, one balloon fewer: no ticket is queued and
             // marker 9 stays 0.
             BalloonCount = 4;
             ProgressBlock.unlockMarkers[0] = 'P';
             ProgressBlock.stageMaxByDifficulty[3] = 8;
         },
         "You collected 4 balloons.", "Game over.", kTryAgain, {},
         [] { EXPECT_EQ(ProgressBlock.unlockMarkers[9], 0); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run starts before the settings, speech and ticket resets, and arrange comes last, so
        // what arrange sets is what HandleGameOver sees.
        HarnessStartRun(c.setup);
        GameSettings.highScoreListMode = 0;  // neither ranked nor saved here
        GameSettings.speechVolume = 3;
        TestSpeech_Reset();
        // An ASSERT failure leaves the whole test function, so the remaining cases and the cleanup
        // after the loop do not run.
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        // The queue and the ticket state are emptied so the expectations see only what this case's
        // game over queued.
        ClearSpeechQueue();
        TicketQueue.count = 0;
        TicketSessionMasks = TicketSessionMasksRecord{};
        TicketTitleEntered = 0;  // no ticket opens before the title: the queue keeps them to be read
        c.arrange();

        HandleGameOver(false);
        EXPECT_EQ(GameOverFlag, 1);
        EXPECT_EQ(Queued(SPEECH_GAME_OVER_1), c.sentence);
        EXPECT_EQ(Queued(SPEECH_GAME_OVER_2), c.line);
        EXPECT_EQ(Queued(SPEECH_GAME_OVER_3), c.prompt);
        EXPECT_EQ(QueuedTickets(), c.tickets);
        c.check();

        // A second end of the same fall changes nothing.
        ClearSpeechQueue();
        // GameOverFlag is still 1 from the first call, and the expectation below requires that no
        // second result line is queued.
        HandleGameOver(false);
        EXPECT_EQ(Queued(SPEECH_GAME_OVER_2), "");
    }
    // Speech, tickets and settings are shared state, so they are reset for the tests that run
    // after this one.
    ClearSpeechQueue();
    TicketQueue.count = 0;
    GameSettings = GameSettingsRecord{};
    TestSpeech_Reset();
}

}  // namespace
