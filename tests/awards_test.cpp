// Award progress, star levels and the star collection, the one-time
// score-table awards, the spoken reading of the award-stars screen, and new
// stars spoken during runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/hud_eyes.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/world_step.h"
#include "game/scenes/awards.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_speech.h"
#include "scores/score_blocks.h"
#include "tests/run_harness.h"
#include "tests/sample_fixture.h"
#include "tests/spoken_texts.h"

namespace {

// Sample ids handed to the sample fixture in SetUp so Fanfares() can report them. kFanfare plays
// for an ordinary new star. kAwardStarFanfare plays alone when the award stars themselves also
// rise, as the table in StarsFromThresholds expects.
constexpr int kFanfare = 237;
constexpr int kAwardStarFanfare = 264;

class AwardsTest : public ::testing::Test {
protected:
    // Clears every global the award code reads or writes: settings and voice go back to defaults,
    // counters and new-star marks to zero, score flags are cleared, demo, cinematic and scripted
    // scenes are off, and every reading position is back at the start. It runs in SetUp, in
    // TearDown and before each table case, because the cases share these globals.
    static void ResetShared() {
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        SpeechVoice = SpeechVoiceRecord{};
        std::memset(&ProgressBlock, 0, sizeof ProgressBlock);
        std::memset(GlobalScoreBlocks, 0, sizeof GlobalScoreBlocks);
        DemoRunActive = CinematicActive = 0;
        ScriptedSceneActive = 0;
        StarBadgeCount = 0;
        NewStarsSpeechPosition = AwardSpeechPosition = AwardScreenPage = 0;
        NewStarLineSpoken = 0;
    }
    // Speech on, nothing spoken yet.
    static void StartSpeech() {
        // Turns speech on and initialises it before applying the settings. The record is cleared
        // last, so Spoken() holds only what the code under test says.
        GameSettings.speechOn = 1;
        GameSettings.speechVolume = 3;
        GameSettings.speechPitchLevel = 2;
        GameSettings.speechRateLevel = 2;
        InitSpeech();
        ApplySpeechSettings();
        TestSpeech_ClearRecord();
    }
    void SetUp() override {
        // ResetShared must run first: it puts GameSettings back to defaults, which would turn
        // speech off again if StartSpeech ran before it.
        ResetShared();
        samples.Start({kFanfare, kAwardStarFanfare});
        StartSpeech();
    }
    void TearDown() override {
        samples.Stop();
        ResetShared();
    }

    // Returns the texts only, in the order spoken, so a case can compare the whole list at once.
    static std::vector<std::string> Spoken() {
        std::vector<std::string> texts;
        for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
        return texts;
    }
    // Returns the ids of the samples the fixture reports as playing and drops their channels.
    std::vector<int> Fanfares() const {
        std::vector<int> ids;
        for (auto [id, channel] : samples.Playing()) ids.push_back(id);
        return ids;
    }
    // Writes the count directly, so no star, speech or fanfare follows. It builds a starting state
    // before the call under test.
    static void SetCount(int category, uint32_t count) { ProgressBlock.awardCounters[category].count = count; }
    // Every category but the award stars at the given number of stars.
    static void OthersAtLevel(int level) {
        // Covers thirty categories. Level 0 zeroes them, and level L puts each exactly on its L-th
        // threshold, so level 3 uses GetAwardThreshold(k, 2). The award-stars category is left for
        // the caller to set.
        for (int k = 0; k < 30; k++)
            if (k != kAwardStarsCategory) SetCount(k, level == 0 ? 0 : GetAwardThreshold(k, level - 1));
    }

    SampleFixture samples;
};

TEST_F(AwardsTest, StarsFromThresholds) {
    // Each case makes one call of AddAwardProgress. before and amount give the count around the
    // call and rose is its return value. levelAfter, newStars, badge and awardStarsAfter are read
    // back afterwards, together with the spoken lines and the fanfares.
    struct Case {
        const char* what;
        int category;
        uint32_t before;
        int amount;
        uint32_t starsBefore;  // award-star count before
        int othersLevel;       // stars of every other category
        bool rose;
        int levelAfter, newStars, badge, awardStarsAfter;
        std::vector<std::string> lines;
        std::vector<int> fanfares;
    } cases[] = {
        {"below the first threshold", 6, 298, 1, 0, 0, false, 0, 0, 0, 0, {}, {}},
        {"first star", 6, 299, 1, 0, 0, true, 1, 1, 1, 1, {"New bounces star."}, {kFanfare}},
        {"three levels at once count one new star", 6, 0, 45000, 0, 0, true, 4, 1, 1, 1,
         {"New bounces star."}, {kFanfare}},
        {"a star that lifts the award stars plays their fanfare alone", 9, 299, 1, 19, 0, true, 1, 1, 10, 21,
         {"New broken star.", "New award stars star."}, {kAwardStarFanfare}},
        {"award stars wait at three for the others", 28, 99, 1, 99, 2, false, 3, 0, 0, 100, {}, {}},
        {"award stars golden once all others have three", 28, 99, 1, 99, 3, true, 4, 1, 10, 101,
         {"New award stars star."}, {kAwardStarFanfare}},
        {"the last golden category makes them platinum", 29, 799, 1, 100, 4, true, 4, 1, 100, 101,
         {"New saves star.", "New award stars star."}, {kAwardStarFanfare}},
    };
    // Each case starts from a fresh state: globals reset, speech restarted and every sample
    // stopped, so lines and fanfares from the case before do not show. In category 6 the first
    // threshold sits at 300: 298 + 1 stays below it and 299 + 1 reaches it.
    for (const Case& c : cases) {
        ResetShared();
        StartSpeech();
        StopAllSamples();
        OthersAtLevel(c.othersLevel);
        SetCount(kAwardStarsCategory, c.starsBefore);
        SetCount(c.category, c.before);
        ProgressBlock.awardCounters[c.category].newStars = 0;
        // The call is not forced, so it counts only outside demo runs and scenes, which
        // ResetShared has switched off.
        bool rose = AddAwardProgress(c.category, c.amount, false);
        EXPECT_EQ(rose, c.rose) << c.what;
        EXPECT_EQ(GetAwardLevel(c.category), c.levelAfter) << c.what;
        EXPECT_EQ(ProgressBlock.awardCounters[c.category].newStars, c.newStars) << c.what;
        EXPECT_EQ(StarBadgeCount, c.badge) << c.what;
        EXPECT_EQ(ProgressBlock.awardCounters[kAwardStarsCategory].count, c.awardStarsAfter) << c.what;
        // The lists are compared whole, so an extra line or a second fanfare fails the case.
        EXPECT_EQ(Spoken(), c.lines) << c.what;
        EXPECT_EQ(Fanfares(), c.fanfares) << c.what;
    }
    // Platinum shows as level 5 and marks four new stars.
    EXPECT_EQ(GetAwardLevel(kAwardStarsCategory), 5);
    // These two checks read the state left by the last case, so the platinum case must stay at the
    // end of the table.
    EXPECT_EQ(ProgressBlock.awardCounters[kAwardStarsCategory].newStars, 4);
}

TEST_F(AwardsTest, DemoRunsAndScenesCountOnlyWhenForced) {
    // Each pass sets exactly one of the three flags. Any one of them alone blocks an unforced
    // count, while a forced one still counts. Category 2's first threshold is 10, so the forced 9
    // + 1 returns true.
    for (int which = 0; which < 3; which++) {
        ResetShared();
        DemoRunActive = which == 0;
        CinematicActive = which == 1;
        ScriptedSceneActive = which == 2;
        SetCount(2, 9);
        EXPECT_FALSE(AddAwardProgress(2, 1, false));
        EXPECT_EQ(ProgressBlock.awardCounters[2].count, 9u);
        EXPECT_TRUE(AddAwardProgress(2, 1, true));
        EXPECT_EQ(ProgressBlock.awardCounters[2].count, 10u);
    }
    ResetShared();
    // An unforced zero amount is refused, and no star follows.
    EXPECT_FALSE(AddAwardProgress(2, 0, false));
    SetCount(2, 10);
    EXPECT_FALSE(AddAwardProgress(2, 0, true)) << "a forced zero counts but makes no star";
}

TEST_F(AwardsTest, NewStarCountsAndTheirPage) {
    EXPECT_FALSE(NewStarsOnSecondPage());
    ProgressBlock.awardCounters[27].newStars = 5;  // last on the screen: capped at 3
    ProgressBlock.awardCounters[19].newStars = 1;  // position 15, the second page
    // Three come from category 27 after the cap, plus one from category 19.
    EXPECT_EQ(CountNewAwardStars(), 4);
    EXPECT_TRUE(NewStarsOnSecondPage());
    ProgressBlock.awardCounters[29].newStars = 1;  // position 14, the first page
    // A new star on the first page turns the answer back to false, even though the second page
    // still holds some.
    EXPECT_FALSE(NewStarsOnSecondPage());
    // Clearing drops every new-star mark, so the count is zero again.
    ClearNewAwardMarks();
    EXPECT_EQ(CountNewAwardStars(), 0);
}

// Runs the reading as the screen does, letting each line finish; returns the
// lines spoken within the calls.
std::vector<std::string> ReadAloud(int calls) {
    // SpeakAwardEntry speaks at most one line per call and waits while the voice is busy, so each
    // call is followed by FinishSpeaking. The returned list is everything recorded since
    // StartSpeech cleared the record.
    for (int i = 0; i < calls; i++) {
        SpeakAwardEntry();
        TestSpeech_FinishSpeaking();
    }
    std::vector<std::string> texts;
    for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
    return texts;
}

// Categories 7 and 8 carry one and two new stars, which gives the three of the first line.
// Category 28 feeds the award-stars line. Six calls give five lines because the call that ends the
// new-star part speaks nothing. The spacing in the expected texts is kept exactly as spoken.
TEST_F(AwardsTest, ReadingNamesTheNewStarsThenEveryCategory) {
    SetCount(28, 25);
    SetCount(7, 100);
    ProgressBlock.awardCounters[7].newStars = 1;
    SetCount(8, 160);
    ProgressBlock.awardCounters[8].newStars = 2;
    std::vector<std::string> expected = {
        "You have 3 new stars.",
        " 1 for games.",
        "And  2 for stages won.",
        "Award stars. 25 out of 50. One star.",
        "Games played. 100 out of 500. One new star.",
    };
    EXPECT_EQ(ReadAloud(6), expected);

    // The golden and the maximum lines.
    ResetShared();
    StartSpeech();
    // Starting at -1 skips the new-star part, so the first of the two calls already speaks the
    // award-stars line.
    NewStarsSpeechPosition = -1;
    // A count of 120 gives the maximum line. 25000 with a new mark gives the golden line.
    SetCount(28, 120);
    SetCount(7, 25000);
    ProgressBlock.awardCounters[7].newStars = 1;
    EXPECT_EQ(ReadAloud(2), (std::vector<std::string>{"Award stars. At the maximum 120. Three stars.",
                                                      "Games played. At 25000. Three new golden stars. Great!"}));
}

TEST_F(AwardsTest, NoNewStarsIsOneLineAndAVoiceStillSpeakingWaits) {
    SpeakAwardEntry();
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"You have no new stars."}));
    SpeakAwardEntry();  // the voice has not finished
    EXPECT_EQ(Spoken().size(), 1u);
    TestSpeech_FinishSpeaking();
    SpeakAwardEntry();  // every category is skipped: the reading of new stars ends silently
    SpeakAwardEntry();
    // The award stars read 0 out of 20 because ResetShared left every count at zero.
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"You have no new stars.", "Award stars. 0 out of 20. No stars."}));
}

TEST_F(AwardsTest, ScoreTablePlacesAwardOnce) {
    // Both the score list and online scores are switched on, since the last part shows nothing is
    // awarded with online scores off. The local entry (2, 3) is added twice, but its flag lets it
    // count only once in category 0.
    GameSettings.highScoreListMode = 1;
    GameSettings.onlineScoresOn = 1;
    AwardLocalScoreEntry(2, 3);
    AwardLocalScoreEntry(2, 3);
    EXPECT_EQ(LocalScoreAwardFlags[17], 1);
    EXPECT_EQ(ProgressBlock.awardCounters[0].count, 1u);

    struct Place {
        int block, table, entry, record, flag;
    } places[] = {
        {2, 0, 9, -1, 46},  // overall: any of ten
        {1, 3, 4, -1, 9},   // stage table: first five
        {3, 9, 0, -1, 35},  // second bonus table
        {0, -1, -1, 2, 37}, // second record
        {3, -1, -1, 3, 51}, // third record
        {4, 0, 9, -1, 57},  // freestyle overall
        {5, 1, 0, -1, 52},  // Chaos/Alps first stage table
        {5, -1, -1, 3, 56},
    };
    // Each place sets either a record flag or an entry flag. Entries are stored ten to a table, so
    // table 3 entry 4 is index 34.
    for (const Place& p : places) {
        ScoreTableBlock& b = GlobalScoreBlocks[p.block];
        if (p.record >= 0)
            b.records[p.record].flags = 1;
        else
            b.entries[p.table * 10 + p.entry].flags = 1;
    }
    GlobalScoreBlocks[1].entries[4 * 10 + 5].flags = 1;  // sixth of a stage table: not a place
    // The call is made twice, but the award flags let each place pay once, leaving exactly eight
    // flags set and a count of eight.
    AwardGlobalScoreNames();
    AwardGlobalScoreNames();
    int set = 0;
    for (int i = 0; i < 58; i++) set += GlobalScoreAwardFlags[i];
    EXPECT_EQ(set, 8);
    for (const Place& p : places) EXPECT_EQ(GlobalScoreAwardFlags[p.flag], 1) << p.flag;
    EXPECT_EQ(ProgressBlock.awardCounters[1].count, 8u);

    // Nothing with the score list or online scores off, or in a demo run.
    std::memset(GlobalScoreAwardFlags, 0, sizeof GlobalScoreAwardFlags);
    GameSettings.onlineScoresOn = 0;
    AwardGlobalScoreNames();
    GameSettings.onlineScoresOn = 1;
    DemoRunActive = 1;
    AwardGlobalScoreNames();
    // In the demo run neither the global nor the local award counts: category 1 stays at 8 and
    // local flag 0 stays unset.
    AwardLocalScoreEntry(0, 0);
    EXPECT_EQ(ProgressBlock.awardCounters[1].count, 8u);
    EXPECT_EQ(LocalScoreAwardFlags[0], 0);
}

// A star earned during a run is told at once by its short name: a taken
// item that passes the first threshold of "items taken", and, in Void, the
// depth reached passing the first of "survival".
TEST(AwardsRunTest, ANewStarIsSpokenDuringARun) {
    // A case either puts a food item on the hero or leaves a Void run to reach the depth
    // threshold. spoken is the short line looked for among everything said.
    struct Case {
        const char* what;
        int difficulty, stage;
        int category;
        bool food;  // a food item put on the hero, taken by the run's step
        const char* spoken;
    } const cases[] = {
        {"items taken", 1, 0, 17, true, "New items taken star."},
        {"the Void's depth", 2, 7, 26, false, "New survival star."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts its own run with speech on. Five frames run before the record is
        // cleared.
        HarnessRunSetup setup;
        setup.difficulty = c.difficulty;
        setup.stage = c.stage;
        setup.speech = true;
        HarnessStartRun(setup);
        ASSERT_EQ(HarnessFrames(5, 17.0), 5);
        TestSpeech_ClearRecord();
        AwardCounter& counter = ProgressBlock.awardCounters[c.category];
        // One below the first threshold, so the next item or depth step earns exactly one star.
        counter.count = GetAwardThreshold(c.category, 0) - 1;
        const uint32_t starsBefore = ProgressBlock.awardCounters[kAwardStarsCategory].count;
        if (c.food) {
            // The last item slot is zeroed and placed at the centre of the hero's hit box. Its
            // depth is a world depth: view depth plus screen y, lifted by 5.
            ItemRecord& food = ItemTable[kItemTableSize - 1];
            std::memset(&food, 0, sizeof food);
            food.kind = ITEM_FOOD;
            SetObjectFrameCount(&food);
            food.done = 1;
            food.x = (HeroHitBox.x0 + HeroHitBox.x1) / 2.0;
            food.depth = StageScroll.viewDepth + (HeroHitBox.y0 + HeroHitBox.y1) / 2.0 - 5.0;
        }
        std::vector<std::string> spoken;
        // Runs up to 600 frames of 17 ms, stopping as soon as the star is marked.
        for (int n = 0; n < 600 && counter.newStars == 0; n++) {
            ASSERT_TRUE(HarnessFrame(17.0));
        }
        TestSpeech_FinishSpeaking();
        for (const TestSpokenText& t : TestSpeech_Spoken()) spoken.push_back(t.text);
        EXPECT_EQ(counter.newStars, 1);
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), std::string(c.spoken)), spoken.end());
        // The new star also adds exactly one to the award-stars count.
        EXPECT_EQ(ProgressBlock.awardCounters[kAwardStarsCategory].count, starsBefore + 1) << "the star collection";
    }
    // This test has no fixture, so the settings, voice and speech record are reset by hand at the
    // end.
    GameSettings = GameSettingsRecord{};
    SpeechVoice = SpeechVoiceRecord{};
    TestSpeech_Reset();
}

}  // namespace
