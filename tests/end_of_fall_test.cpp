// The end of a fall hands the run to the score tables: the result sentence
// is spoken (and logged) and the run's score is in the saved scores file.
// The front end cannot start a run yet, so the run is driven in-process by
// the run harness.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "game/bonus/balloons.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/run/game_frame.h"
#include "game/run/game_over.h"
#include "game/run/run_controls.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "save_test_support.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"
#include "scores/scores_file.h"
#include "tests/run_harness.h"

namespace {

class EndOfFallTest : public SaveFilesTest {
protected:
    std::string logPath;

    void TearDown() override {
        unsetenv(kSpeechLogVariable);
        ClearRunCandidates();
        GameSettings = GameSettingsRecord{};
        ClearSpeechQueue();
        SpeechVoice = SpeechVoiceRecord{};
        TestSpeech_Reset();
        SaveFilesTest::TearDown();
    }

    // A run of easy from its first stage with speech on, its scores in the
    // test folders and every spoken text logged.
    void StartRun(int highScoreListMode, const HarnessRunSetup& setup = HarnessRunSetup{}) {
        HarnessStartRun(setup);
        TestSys_SetFolders(user, shared, program);
        SetDefaultScoreTables(true, true);
        GameSettings.highScoreListMode = highScoreListMode;
        GameSettings.speechVolume = 3;
        GameSettings.speechDetailOptions = 1;
        TestSpeech_Reset();
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        logPath = root + "/speech.log";
        setenv(kSpeechLogVariable, logPath.c_str(), 1);
        BeginRunRecords();  // as the game start opens the run record
    }

    // Steps the run until the fall has ended and a second more, letting each
    // spoken text finish.
    void FallUntilOver(int frames = 600) {
        for (int i = 0; i < frames && !GameOverFlag; i++) {
            HarnessFrame(17.0);
            TestSpeech_FinishSpeaking();
        }
        ASSERT_EQ(GameOverFlag, 1);
        for (int i = 0; i < 60; i++) {
            HarnessFrame(17.0);
            TestSpeech_FinishSpeaking();
        }
    }

    std::string SpeechLog() const {
        std::ifstream log(logPath);
        return std::string((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    }
};

TEST_F(EndOfFallTest, TheRunEndsWithItsSentenceSpokenAndItsScoreSaved) {
    StartRun(1);
    GameScore = 12345.0;
    HeroState.health = 0.0;
    FallUntilOver();

    // Easy's overall table holds 50000 down to 5000: ninth place.
    EXPECT_STREQ(ResultText, "This is the ninth best score!");
    EXPECT_NE(SpeechLog().find("This is the ninth best score!\n"), std::string::npos) << SpeechLog();

    // Another end of the same fall does not hand the run over again.
    HandleGameOver();
    ClearRunCandidates();
    RunSubmitSummary = RunSubmitSummaryRecord{};
    ASSERT_TRUE(LoadScoresFile());
    ASSERT_NE(RunRecord.candidates, nullptr);
    EXPECT_EQ(RunRecord.candidates->value, 12345u);
    EXPECT_EQ(RunRecord.candidates->next, nullptr);
    EXPECT_EQ(RunSubmitSummary.pending, 1);
    EXPECT_EQ(RunSubmitSummary.places[0], 8u);
}

// The bonus stages and the special runs, left to themselves from their start
// to the end of their fall, speak the result sentence of their kind with
// the value the run reached and booked.
TEST_F(EndOfFallTest, SpecialRunsPlayedToTheirEndSpeakWhatTheyReached) {
    struct Case {
        const char* name;
        HarnessRunSetup setup;
        const char* sentence;  // with the booked value
    } cases[] = {
        {"Void", {.difficulty = 2, .stage = 7, .seed = 5}, "You lasted %u meters."},
        {"Chaos", {.seed = 5, .mode = HarnessMode::Chaos}, "You saw %u platforms."},
        {"the Alps", {.seed = 5, .mode = HarnessMode::Alps}, "You reached a speed of %u kph."},
        {"Heaven", {.difficulty = 3, .stage = 7, .seed = 5}, nullptr},
        {"the Game", {.difficulty = 1, .stage = 7, .seed = 5}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun(0, c.setup);
        FallUntilOver(40000);
        const std::string log = SpeechLog();
        char sentence[128];
        if (InBonusStage(BONUS_HEAVEN)) {
            std::snprintf(sentence, sizeof sentence,
                          RunScores.bonusValue == 1 ? "You collected one balloon." : "You collected %u balloons.",
                          RunScores.bonusValue);
        } else if (InBonusStage(BONUS_GAME)) {
            std::snprintf(sentence, sizeof sentence, "Final score: home team %d, guest team %d.", BalloonCount,
                          GuestScore);
        } else {
            std::snprintf(sentence, sizeof sentence, c.sentence, RunScores.bonusValue);
        }
        EXPECT_NE(log.find(sentence), std::string::npos) << log;
        if (AlpsMode) {
            EXPECT_EQ(RunScores.bonusValue, uint32_t((AlpsRamp[1] * AlpsRamp[1] * 0.4 + 1.5) * 5.0));
            EXPECT_GT(RunScores.bonusValue, 7u) << "the run's top speed, not a standing start";
        }
        unsetenv(kSpeechLogVariable);
        std::remove(logPath.c_str());
    }
}

// The score stands once the fall has ended: no points for the time spent
// over the result, so the counter settles on the score the result told and
// the stage's points stay those of the fall.
TEST_F(EndOfFallTest, AfterTheFallTheScoreStandsAndTheCounterSettlesOnIt) {
    struct Case {
        const char* name;
        HarnessRunSetup setup;
    } cases[] = {
        {"a stage with two eyes open", {.difficulty = 1, .stage = 1, .eyes = 2}},
        {"Heaven", {.difficulty = 3, .stage = 7}},
        {"Void", {.difficulty = 2, .stage = 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun(1, c.setup);
        HarnessFrames(120, 17.0);
        ASSERT_GT(GameScore, 0.0) << "points for staying alive";
        HeroState.health = 0.0;
        FallUntilOver();
        const double booked = RunScores.scores[0];
        // Only the regular stages keep points of their own.
        const bool regularStage = HighestStage >= 0 && HighestStage < kBonusStage;
        const double stagePoints = regularStage ? RunScores.scores[HighestStage + 1] : 0.0;
        for (int i = 0; i < 900; i++) {  // fifteen seconds over the result
            HarnessFrame(17.0);
            TestSpeech_FinishSpeaking();
        }
        EXPECT_EQ(GameScore, booked);
        if (regularStage) {
            EXPECT_EQ(RunScores.scores[HighestStage + 1], stagePoints);
        }
        char shown[7];
        for (int i = 0; i < 6; i++) shown[i] = static_cast<char>('0' + ScoreCounterDigits[i]);
        shown[6] = 0;
        char told[16];
        std::snprintf(told, sizeof told, "%06d", static_cast<int>(booked) % 1000000);
        EXPECT_STREQ(shown, told);
        for (int i = 0; i < 6; i++) EXPECT_EQ(ScoreCounterPhases[i], 0) << "digit " << i << " still rolling";
        unsetenv(kSpeechLogVariable);
        std::remove(logPath.c_str());
    }
}

TEST_F(EndOfFallTest, WithTheHighScoreListOffTheRunIsNeitherRankedNorSaved) {
    StartRun(0);
    GameScore = 12345.0;
    HeroState.health = 0.0;
    FallUntilOver();
    EXPECT_EQ(RunRecord.candidates, nullptr);
    EXPECT_EQ(SpeechLog().find("score"), std::string::npos) << SpeechLog();
    EXPECT_TRUE(ReadFileBytes(PathOf(1, "QRV103", ".dat")).empty());
}

// A game hands its name to the online queue only when a try of it could
// enter the global tables: not a freestyle run of a bonus stage, the Alps or
// Chaos, nor a run whose frames lagged so far that it lost the tables.
TEST_F(EndOfFallTest, NameEntrySubmitsOnlyRunsThatMayGoOnline) {
    struct Case {
        const char* name;
        HarnessRunSetup setup;
        int lagFrames;  // frames of over a second each before the fall ends
        bool submitted;
    } cases[] = {
        {"easy", {}, 0, true},
        {"freestyle easy", {.speedIndex = 3}, 0, true},
        {"Chaos", {.mode = HarnessMode::Chaos}, 0, true},
        {"freestyle Chaos", {.mode = HarnessMode::Chaos, .speedIndex = 3}, 0, false},
        {"freestyle Alps", {.mode = HarnessMode::Alps, .speedIndex = 3}, 0, false},
        {"freestyle Void", {.difficulty = 2, .stage = 7, .speedIndex = 3}, 0, false},
        {"lagging easy", {}, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ScoreTableBlock& block : LocalScoreBlocks) block = ScoreTableBlock{};  // any score places
        for (ScoreRequestSlot& slot : ScoreRequestSlots) slot = ScoreRequestSlot{};
        HarnessStartRun(c.setup);
        TestSys_SetFolders(user, shared, program);
        GameSettings.onlineScoresOn = 1;
        HarnessFrames(c.lagFrames, 1100.0);
        EXPECT_EQ(LagClass, c.lagFrames ? 3 : 0);
        GameScore = 12345.0;
        HeroState.health = 0.0;
        for (int i = 0; i < 100 && !GameOverFlag; i++) HarnessFrame(17.0);
        ASSERT_EQ(GameOverFlag, 1);
        ASSERT_EQ(RunSubmitSummary.pending, 1) << "a name is owed";

        // Leave the run; the title asks for the name, which Enter confirms.
        TestInput_SetKeyDown(VK_ESCAPE, true);
        for (int i = 0; i < 40 && !ExitUnderWay; i++) {
            HarnessFrame(17.0);
            TestInput_SetKeyDown(VK_ESCAPE, i % 2 == 0);
        }
        TestInput_SetKeyDown(VK_ESCAPE, false);
        ASSERT_EQ(ExitUnderWay, 1);
        ASSERT_LT(HarnessFrames(200, 17.0), 200) << "the exit fade ends the run";
        FirstTitleEntry = 0;
        StartTitle();
        ASSERT_EQ(FrontEndScreen, SCREEN_NAME_ENTRY);
        ScreenFade = FadeRecord{};
        for (const char* letter = "Ann"; *letter; ++letter) {
            SysEvent e{};
            e.type = SYS_EVENT_CHAR;
            e.character = static_cast<unsigned char>(*letter);
            TestInput_QueueEvent(e);
        }
        SysEvent enter{};
        enter.type = SYS_EVENT_KEY_DOWN;
        enter.key = VK_RETURN;
        TestInput_QueueEvent(enter);
        for (int i = 0; i < 200 && FrontEndScreen == SCREEN_NAME_ENTRY; i++) FrontEndStep(1.0);
        ASSERT_EQ(FrontEndScreen, SCREEN_SCORE_TABLES);
        int queued = 0;
        for (const ScoreRequestSlot& slot : ScoreRequestSlots) queued += slot.inUse;
        EXPECT_EQ(queued, c.submitted ? 1 : 0);
        RunSubmitSummary = RunSubmitSummaryRecord{};
    }
}

}  // namespace
