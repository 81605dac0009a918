// Headless runs of the bonus stages and of Chaos, each to the end of its fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"
#include "tests/spoken_texts.h"

namespace {

struct BonusRun {
    const char* what;
    int difficulty;
    int stage;
    HarnessMode mode;
    bool selected;                   // the bonus stage's second variant
    uint32_t seed;
    std::vector<std::string> lines;  // spoken in this order among the others (the start of each)
};

std::vector<std::string> PlayToTheEnd(const BonusRun& run, int* frames) {
    TestInput_Reset();
    TestSpeech_Reset();
    HarnessRunSetup setup;
    setup.difficulty = run.difficulty;
    setup.stage = run.stage;
    setup.mode = run.mode;
    setup.selectedStageRun = run.selected;
    setup.seed = run.seed;
    HarnessStartRun(setup);
    TurnTestSpeechOn();
    GameSettings.speechDetailMonsters = 1;
    GameSettings.speechDetailTraps = 1;
    GameSettings.speechDetailScore = 1;
    int n = 0;
    for (; n < 60000 && !GameOverFlag; n++) {
        HarnessFrame(17.0);
        TestSpeech_FinishSpeaking();
    }
    for (int i = 0; i < 300; i++) {
        HarnessFrame(17.0);
        TestSpeech_FinishSpeaking();
    }
    *frames = n;
    return TakeSpokenTexts();
}

TEST(BonusRunsTest, EachBonusStageAndChaosPlaysToTheEndOfItsFall) {
    const BonusRun runs[] = {
        // A hero who never steers is carried up into the level line on the first floor.
        {"the Mall", 0, 7, HarnessMode::Regular, false, 21, {"You reached floor 200.", "Game over."}},
        {"the Game", 1, 7, HarnessMode::Regular, false, 1,
         {"runner", "guests 1", "Final score: home team 0, guest team 1."}},
        {"Void", 2, 7, HarnessMode::Regular, false, 21, {"You lasted 21 meters.", "Game over."}},
        {"Heaven", 3, 7, HarnessMode::Regular, false, 21, {"You collected 0 balloons.", "Game over."}},
        {"the Mall's second variant", 0, 7, HarnessMode::Regular, true, 6,
         {"door", "You reached floor 200.", "Game over."}},
        {"Chaos", 1, 0, HarnessMode::Chaos, false, 21, {"You saw 11 platforms.", "Game over."}},
    };
    for (const BonusRun& run : runs) {
        int frames = 0;
        std::vector<std::string> texts = PlayToTheEnd(run, &frames);
        EXPECT_TRUE(GameOverFlag) << run.what;
        EXPECT_GT(frames, 100) << run.what;
        size_t next = 0;
        for (const std::string& t : texts)
            if (next < run.lines.size() && t.rfind(run.lines[next], 0) == 0) next++;
        EXPECT_EQ(next, run.lines.size()) << run.what << ": missing \"" << run.lines[next < run.lines.size() ? next : 0]
                                          << "\"";
    }
}

// A bonus stage plays its own track: on entry no section of the stage music
// is measured for it, while a regular stage measures its own.
TEST(BonusRunsTest, EnteringAStageMeasuresOnlyARegularStagesMusicSection) {
    struct Case {
        int difficulty, stage;
        int64_t section;
    };
    const Case cases[] = {
        {0, 7, 0}, {1, 7, 0}, {2, 7, 0}, {3, 7, 0},
        {1, 3, MusicSectionStarts[4] - MusicSectionStarts[3]},
        {1, 6, MusicSectionStarts[7] - MusicSectionStarts[6]},
    };
    for (const Case& c : cases) {
        HarnessRunSetup setup;
        setup.difficulty = c.difficulty;
        setup.stage = c.stage;
        HarnessStartRun(setup);
        MusicSection = -12345;
        for (int n = 0; n < 600 && MusicSection == -12345; n++) HarnessFrame(17.0);
        EXPECT_EQ(MusicSection, c.section) << "difficulty " << c.difficulty << ", stage " << c.stage;
    }
}

}  // namespace
