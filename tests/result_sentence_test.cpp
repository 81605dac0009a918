// The one sentence that tells the player where a finished run stands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hero/score_multiplier.h"
#include "scores/end_of_run.h"
#include "scores/result_sentence.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"

namespace {

// Rank results as the ranking leaves them.
struct Ranks {
    // Each builder sets the flags and values of one kind of placing and returns the same object,
    // so calls chain, as in Ranks().Top(2, 47000).Stage(5, 4).
    RunRankResult r{};
    // This places the run in the main top ten. A rank0 of 0 is the top place and any other value
    // is the place itself, so mainRank is 1 for Top(0, …) and 8 for Top(8, …), which the cases
    // expect as "the new top score" and "the eighth best score".
    Ranks& Top(uint32_t rank0, uint32_t value) {
        r.mainTopTen = 1;
        r.ranks[0] = rank0;
        r.mainRank = rank0 == 0 ? 1 : rank0;
        r.values[0] = value;
        return *this;
    }
    // A place below the top ten sets mainRanked instead of mainTopTen and uses the rank as given,
    // such as 14 for "the 14th best score".
    Ranks& Ranked(uint32_t rank, uint32_t value) {
        r.mainRanked = 1;
        r.ranks[0] = rank;
        r.mainRank = rank;
        r.values[0] = value;
        return *this;
    }
    // Only the rank is set, with no flag; the cases use this for a rank told after another
    // sentence, or for a later try's own place.
    Ranks& Place(uint32_t mainRank) {
        r.mainRank = mainRank;
        return *this;
    }
    // Only a score is set, placed nowhere; with one try the expected sentence is "Well, it's a
    // start...".
    Ranks& Value(uint32_t value) {
        r.values[0] = value;
        return *this;
    }
    // This places the run on one stage table. By the expected sentences, tables 1 to 7 are the
    // Belfry, the Crypt, Bedrock, Mantle, the Core, the Gates and Hell, and the value defaults to
    // 1000.
    Ranks& Stage(int table, uint32_t rank, uint32_t value = 1000) {
        r.stageTopFive = 1;
        r.stagePlaced[table] = 1;
        r.ranks[table] = rank;
        r.values[table] = value;
        return *this;
    }
    // A new record of the run's own kind; the expected sentence words it by the RunKind and by
    // flag bits in the value, such as the shopping bit below.
    Ranks& Record(uint32_t value) {
        r.newRecord = 1;
        r.recordValue = value;
        return *this;
    }
    // A new tooth record is spoken with its count, as in "a new tooth record of 9".
    Ranks& Teeth(uint32_t teeth) {
        r.newTeethRecord = 1;
        r.teethValue = teeth;
        return *this;
    }
};

// This builds the run of spaces that separates two sentences in the composed text; each case gives
// the count it expects.
std::string Spaces(int n) { return std::string(n, ' '); }

// One composed announcement: the run's kind, difficulty and settings, the four Ranks handed to
// ComposeScoreAnnouncement in the order given, and the exact text expected.
struct SentenceCase {
    const char* what;
    RunKind kind;
    int difficulty;
    bool global, freestyle;
    // This is the session's try count. A value of 1 gives the first-try wordings, while higher
    // values bring the later-try sentences and reminders.
    int tries;
    Ranks lb, gb, lr, gr;
    std::string sentence;
    // This value is stored as the stage maximum for the case's difficulty only. The "every
    // unlocked stage" case lowers it to 5, so that its five stage places cover them all.
    int stagesUnlocked = 7;
};

class ResultSentenceTest : public ::testing::Test {
protected:
    // This clears every global that Compose or the code under test reads, so no case inherits the
    // previous one. OnlineRunValid is reset to 1, not 0.
    static void Reset() {
        ClearRunCandidates();
        GameSettings = GameSettingsRecord{};
        ProgressBlock = ProgressBlockRecord{};
        // GlobalServerTimes is zeroed whole, and Compose sets it again only at index 0.
        std::memset(GlobalServerTimes, 0, sizeof GlobalServerTimes);
        ChaosMode = 0;
        AlpsMode = 0;
        FreestyleFlags = 0;
        StageIndex = 0;
        DifficultyIndex = 0;
        OnlineRunValid = 1;
        RunTryCount = 0;
    }
    // Running Reset on TearDown as well leaves no run state behind for other tests in the same
    // binary.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Compose resets, writes the case into the run record, the live globals and the settings, then
    // returns the announcement composed from the case's four Ranks.
    std::string Compose(const SentenceCase& c) {
        Reset();
        // The run kind maps onto the flags: chaos and alps each by their own kind, both bonus
        // kinds start at kBonusStage, and only the hard bonus sets bonusVariant.
        RunRecord.chaos = c.kind == RUN_CHAOS;
        RunRecord.alps = c.kind == RUN_ALPS;
        RunRecord.startStage = c.kind == RUN_BONUS || c.kind == RUN_HARD_BONUS ? kBonusStage : 0;
        RunRecord.bonusVariant = c.kind == RUN_HARD_BONUS;
        RunRecord.difficulty = c.difficulty;
        // The live game globals take the same values as RunRecord, so code that reads either one
        // sees the same run.
        ChaosMode = RunRecord.chaos;
        AlpsMode = RunRecord.alps;
        StageIndex = RunRecord.startStage;
        DifficultyIndex = c.difficulty;
        FreestyleFlags = c.freestyle ? 1 : 0;
        // A global case both turns online scores on and sets a nonzero first server time. The
        // expected sentences then say "local" even with empty global Ranks, as in the second case.
        GameSettings.onlineScoresOn = c.global;
        GlobalServerTimes[0] = c.global ? 1 : 0;
        RunTryCount = c.tries;
        ProgressBlock.stageMaxByDifficulty[c.difficulty] = c.stagesUnlocked;
        return ComposeScoreAnnouncement(c.lb.r, c.gb.r, c.lr.r, c.gr.r);
    }
};

TEST_F(ResultSentenceTest, EachKindOfResultHasItsSentence) {
    // In these cases, bit 24 of a Mall record value is the shopping flag: with it, kShopping |
    // 1234 is expected as "a shopping record of $1234", and without it the record is spoken as a
    // floor record.
    const uint32_t kShopping = 1u << 24;
    // Each case gives its name, its run, its four Ranks and its sentence, and a trailing number
    // overrides stagesUnlocked. Cases whose global is false leave the second and fourth Ranks
    // empty.
    const SentenceCase cases[] = {
        {"new top score without global data", RUN_REGULAR, 0, false, false, 1,
         Ranks().Top(0, 60000), {}, Ranks().Top(0, 60000), {}, "This is the new top score!"},
        {"global data gives the local infix", RUN_REGULAR, 0, true, false, 1,
         Ranks().Top(0, 60000), {}, Ranks().Top(0, 60000), {}, "This is the new local top score!"},
        {"eighth place", RUN_REGULAR, 2, false, false, 1,
         Ranks().Top(8, 12000), {}, Ranks().Top(8, 12000), {}, "This is the eighth best score!"},
        {"overall and stage first", RUN_REGULAR, 0, false, false, 1,
         Ranks().Top(0, 60000).Stage(1, 0), {}, Ranks().Top(0, 60000).Stage(1, 0), {},
         "This is the new top score, both overall and for the Belfry!"},
        {"overall second, stage fourth", RUN_REGULAR, 0, false, false, 1,
         Ranks().Top(2, 47000).Stage(5, 4), {}, Ranks().Top(2, 47000).Stage(5, 4), {},
         "This is the second best score overall and the fourth best score for the Core!"},
        {"one stage", RUN_REGULAR, 0, false, false, 1,
         Ranks().Stage(2, 3), {}, Ranks().Stage(2, 3), {}, "This is the third best score for the Crypt!"},
        {"three stages, all first", RUN_REGULAR, 0, false, false, 1,
         Ranks().Stage(1, 0).Stage(2, 0).Stage(3, 0), {}, Ranks().Stage(1, 0).Stage(2, 0).Stage(3, 0), {},
         "This is the new top score for the Belfry, the Crypt and Bedrock!"},
        {"six stages, one not first", RUN_REGULAR, 0, false, false, 1,
         Ranks().Stage(1, 0).Stage(2, 0).Stage(3, 0).Stage(4, 2).Stage(5, 0).Stage(6, 0), {},
         Ranks().Stage(1, 0).Stage(2, 0).Stage(3, 0).Stage(4, 2).Stage(5, 0).Stage(6, 0), {},
         "This is one of the top scores for all stages except Hell!"},
        {"every unlocked stage", RUN_REGULAR, 0, false, false, 1,
         Ranks().Stage(1, 0).Stage(2, 0).Stage(3, 0).Stage(4, 0).Stage(5, 0), {},
         Ranks().Stage(1, 0).Stage(2, 0).Stage(3, 0).Stage(4, 0).Stage(5, 0), {},
         "This is the new top score for all unlocked stages!", 5},
        {"tooth record with a top score", RUN_REGULAR, 1, false, false, 1,
         Ranks().Top(3, 30000).Teeth(9), {}, Ranks().Top(3, 30000).Teeth(9), {},
         "This is the third best score and a new tooth record of 9!"},
        {"tooth record alone", RUN_REGULAR, 1, false, false, 1,
         Ranks().Teeth(7), {}, Ranks().Teeth(7), {}, "This is a new tooth record of 7!"},
        {"local and global first", RUN_REGULAR, 0, true, false, 1,
         Ranks().Top(0, 60000), Ranks().Top(0, 60000), Ranks().Top(0, 60000), Ranks().Top(0, 60000),
         "This is the new local and global top score!"},
        {"global second and first on a stage", RUN_REGULAR, 0, true, false, 1,
         Ranks().Top(0, 60000), Ranks().Top(2, 60000).Stage(1, 0), Ranks().Top(0, 60000),
         Ranks().Top(2, 60000).Stage(1, 0),
         "This is the second best global score and the global top score for the Belfry!"},
        {"global stage and local stage alike", RUN_REGULAR, 0, true, false, 1,
         Ranks().Stage(7, 0), Ranks().Stage(7, 0), Ranks().Stage(7, 0), Ranks().Stage(7, 0),
         "This is the new local and global top score for Hell!"},
        {"local top ten, global rank told last", RUN_REGULAR, 0, true, false, 1,
         Ranks().Top(0, 60000), Ranks().Place(25), Ranks().Top(0, 60000), Ranks().Place(25),
         "This is the new local top score!" + Spaces(54) + "This is the 25th best global score."},
        {"freestyle says freestyle", RUN_REGULAR, 0, true, true, 1,
         Ranks().Top(4, 40000), Ranks().Top(2, 40000), Ranks().Top(4, 40000), Ranks().Top(2, 40000),
         "This is the second best freestyle score and the fourth best local score!"},
        {"freestyle keeps global in the told rank", RUN_REGULAR, 0, true, true, 1,
         Ranks().Top(0, 60000), Ranks().Place(3), Ranks().Top(0, 60000), Ranks().Place(3),
         "This is the new local top score!" + Spaces(64) + "This is the third best global score."},
        {"Mall shopping record", RUN_BONUS, 0, false, false, 1,
         Ranks().Record(kShopping | 1234), {}, Ranks().Record(kShopping | 1234), {},
         "This is a new shopping record of $1234!"},
        {"Mall floor record", RUN_BONUS, 0, false, false, 1,
         Ranks().Record(150), {}, Ranks().Record(150), {}, "This is a new floor record of 50!"},
        {"Mall record and a low place", RUN_BONUS, 0, false, false, 1,
         Ranks().Record(60).Ranked(12, 9000), {}, Ranks().Record(60).Ranked(12, 9000), {},
         "This is a new floor record of 140 and the 12th best score for the Mall!"},
        {"the Game's goal difference", RUN_HARD_BONUS, 1, false, false, 1,
         Ranks().Record(5u << 16 | 10u << 8 | 5), {}, Ranks().Record(5u << 16 | 10u << 8 | 5), {},
         "This is a new record goal difference of 5 (10-5)!"},
        {"Heaven record after a top score", RUN_BONUS, 3, false, false, 1,
         Ranks().Top(0, 90000).Record(6), {}, Ranks().Top(0, 90000).Record(6), {},
         "This is the new top score for Heaven and a balloon record of 6!"},
        {"Chaos local and global record", RUN_CHAOS, 0, true, false, 1,
         Ranks().Record(40), Ranks().Record(40), Ranks().Record(40), Ranks().Record(40),
         "This is a new local and global distance record of 40 platforms!"},
        {"Alps global record", RUN_ALPS, 0, true, false, 1,
         {}, Ranks().Record(130), {}, Ranks().Record(130), "This is a new speed record of 130 kph!"},
        {"second try below the first", RUN_REGULAR, 0, false, false, 2,
         Ranks().Top(0, 60000), {}, Ranks().Place(3), {},
         "This is the third best score overall." + Spaces(64) + "You have the top score with 60000 points"},
        {"second try below the first in the bonus stage", RUN_BONUS, 2, false, false, 2,
         Ranks().Top(2, 25000), {}, Ranks().Place(14), {},
         "This is the 14th best score." + Spaces(64) + "You have the second best score with 25000 points"},
        {"second try below the first, global", RUN_REGULAR, 0, true, false, 2,
         Ranks().Top(0, 60000), Ranks().Top(0, 60000), Ranks().Place(3), Ranks().Place(5),
         "This is the fifth best global score and the third best local score." + Spaces(64) +
             "You have both the local and global top scores with 60000 points."},
        {"reminder of a stage", RUN_REGULAR, 0, false, false, 2,
         Ranks().Top(4, 35000).Stage(3, 0, 9000), {}, {}, {},
         "You have the fourth best score overall with 35000 points and the top score for Bedrock with 9000 points."},
        {"first try placing nowhere", RUN_REGULAR, 0, false, false, 1,
         Ranks().Value(800), {}, Ranks().Value(800), {}, "Well, it's a start..."},
        {"best try placing nowhere", RUN_REGULAR, 0, false, false, 3,
         Ranks().Value(800), {}, Ranks().Value(800), {}, "This is the best score this session!"},
        {"later try placing nowhere", RUN_REGULAR, 0, false, false, 2,
         Ranks().Value(900), {}, {}, {}, "The best score this session is 900 points."},
    };
    // Each case is composed after a fresh reset, and its what text marks which case failed.
    for (const SentenceCase& c : cases) EXPECT_EQ(Compose(c), c.sentence) << c.what;
}

// A later try of the session that set nothing new is reminded of what the
// game holds: its global and local stage places, its records and its ranks
// below the tenth, each with its own clause.
TEST_F(ResultSentenceTest, AWorseLaterTryHearsTheStageRecordAndRankedReminders) {
    // Every case has tries at 2, and most leave the third and fourth Ranks empty, so the reminder
    // is built from the first two alone. The last case adds a Place in the third Ranks, and its
    // own sentence comes before the reminder.
    const SentenceCase cases[] = {
        {"global stage place, local top ten", RUN_REGULAR, 0, true, false, 2,
         Ranks().Top(2, 40000), Ranks().Stage(3, 2, 9000), {}, {},
         "You have the second best global score for Bedrock with 9000 points and the second best local score "
         "overall with 40000 points."},
        {"global stage place, local ranked", RUN_REGULAR, 0, true, false, 2,
         Ranks().Ranked(14, 20000), Ranks().Stage(3, 0, 9000), {}, {},
         "You have the global top score for Bedrock with 9000 points and the 14th best local score overall with "
         "20000 points."},
        {"global stages all first, global tooth record", RUN_REGULAR, 0, true, false, 2,
         {}, Ranks().Stage(1, 0).Stage(2, 0).Stage(3, 0).Teeth(12), {}, {},
         "You have the global top scores for the Belfry, the Crypt and Bedrock and a new global tooth record of "
         "12."},
        {"global stages not all first, local stage", RUN_REGULAR, 0, true, false, 2,
         Ranks().Stage(5, 3, 3000), Ranks().Stage(1, 0).Stage(2, 3), {}, {},
         "You have some of the best global scores for the Belfry and the Crypt and the third best local score "
         "for the Core with 3000 points."},
        {"global and local record alike", RUN_BONUS, 2, true, false, 2,
         Ranks().Record(812), Ranks().Record(812), {}, {}, "You have a local and global survival record of 812 meters."},
        {"global record, another local one", RUN_BONUS, 2, true, false, 2,
         Ranks().Record(500), Ranks().Record(812), {}, {},
         "You have a global survival record of 812 meters and a local survival record of 500 meters."},
        {"local stage place and rank overall", RUN_REGULAR, 0, false, false, 2,
         Ranks().Stage(2, 2, 7000).Ranked(14, 20000), {}, {}, {},
         "You have the second best score for the Crypt with 7000 points and the 14th best score overall with "
         "20000 points."},
        {"local stage place and global rank", RUN_REGULAR, 0, true, false, 2,
         Ranks().Stage(2, 0, 7000), Ranks().Ranked(30, 20000), {}, {},
         "You have the local top score for the Crypt with 7000 points and the 30th best global score overall "
         "with 20000 points."},
        {"local stages all first", RUN_REGULAR, 0, false, false, 2,
         Ranks().Stage(6, 0).Stage(7, 0), {}, {}, {}, "You have the top scores for the Gates and Hell"},
        {"local record alone", RUN_BONUS, 3, false, false, 2,
         Ranks().Record(6), {}, {}, {}, "You have a balloon record of 6"},
        {"local record and global rank", RUN_BONUS, 3, true, false, 2,
         Ranks().Record(6), Ranks().Ranked(40, 3000), {}, {},
         "You have a local balloon record of 6 and the 40th best global score for Heaven with 3000 points."},
        {"local rank only", RUN_REGULAR, 0, false, false, 2,
         Ranks().Ranked(15, 5000), {}, {}, {}, "You have the 15th best score with 5000 points."},
        {"global and local rank, same value", RUN_REGULAR, 0, true, false, 2,
         Ranks().Ranked(15, 5000), Ranks().Ranked(22, 5000), {}, {},
         "You have the 22nd best global score and the 15th best local score with 5000 points."},
        {"global and local rank, other values", RUN_REGULAR, 0, true, false, 2,
         Ranks().Ranked(15, 5000), Ranks().Ranked(22, 7000), {}, {},
         "You have the 22nd best global score with 7000 points and the 15th best local score with 5000 points."},
        {"global top ten with a global stage", RUN_REGULAR, 0, true, false, 2,
         {}, Ranks().Top(3, 50000).Stage(2, 0, 9000), {}, {},
         "You have the third best global score with 50000 points and the global top score for the Crypt with "
         "9000 points."},
        {"global first overall and on the stage alike", RUN_REGULAR, 0, true, false, 2,
         {}, Ranks().Top(0, 50000).Stage(2, 0, 50000), {}, {},
         "You have the global top score, both overall and for the Crypt, with 50000 points."},
        {"global and local top ten, same place and value", RUN_REGULAR, 0, true, false, 2,
         Ranks().Top(3, 50000), Ranks().Top(3, 50000), {}, {},
         "You have the third best local and global scores with 50000 points."},
        {"global first, local second, same value", RUN_REGULAR, 0, true, false, 2,
         Ranks().Top(2, 50000), Ranks().Top(0, 50000), {}, {},
         "You have the global top score and the second best local score with 50000 points."},
        {"global and local top ten, other values", RUN_REGULAR, 0, true, false, 2,
         Ranks().Top(0, 40000), Ranks().Top(2, 50000), {}, {},
         "You have the second best global score with 50000 points and the local top score with 40000 points."},
        {"local top ten and first on a stage, same value", RUN_REGULAR, 0, false, false, 2,
         Ranks().Top(3, 30000).Stage(4, 0, 30000), {}, {}, {},
         "You have the third best score overall and the top score for Mantle with 30000 points."},
        {"local top ten and the same place on a stage", RUN_REGULAR, 0, false, false, 2,
         Ranks().Top(3, 30000).Stage(4, 3, 30000), {}, {}, {},
         "You have the third best score overall and for Mantle with 30000 points."},
        {"local top ten and the same place on a stage, other values", RUN_REGULAR, 0, false, false, 2,
         Ranks().Top(3, 30000).Stage(4, 3, 8000), {}, {}, {},
         "You have the third best score overall with 30000 points and for Mantle with 8000 points!"},
        {"local first overall and on two stages", RUN_REGULAR, 0, false, false, 2,
         Ranks().Top(0, 30000).Stage(1, 0).Stage(2, 0), {}, {}, {},
         "You have the top scores overall and for the Belfry and the Crypt with 30000 points."},
        {"local top ten and a global rank", RUN_REGULAR, 0, true, false, 2,
         Ranks().Top(2, 30000), Ranks().Ranked(12, 30000), {}, {},
         "You have the second best local score with 30000 points and the 12th best global score with 30000 "
         "points."},
        {"the try's own rank comes first", RUN_REGULAR, 0, false, false, 2,
         Ranks().Ranked(15, 5000), {}, Ranks().Place(16), {},
         "This is the 16th best score overall." + Spaces(64) + "You have the 15th best score with 5000 points."},
    };
    for (const SentenceCase& c : cases) EXPECT_EQ(Compose(c), c.sentence) << c.what;
}

TEST_F(ResultSentenceTest, PlacesBelowTheTenthAreNumbered) {
    // Teens take "th", as in 11th and 12th, while 21, 22 and 23 take "st", "nd" and "rd".
    const struct {
        uint32_t rank;
        const char* sentence;
    } cases[] = {
        {11, "This is the 11th best score!"},  {12, "This is the 12th best score!"},
        {21, "This is the 21st best score!"},  {22, "This is the 22nd best score!"},
        {23, "This is the 23rd best score!"},  {101, "This is the 101th best score!"},
        {111, "This is the 111th best score!"}, {1000, "This is the 1000th best score!"},
    };
    for (const auto& c : cases) {
        // Each rank is placed below the top ten with a score of 1, on a first try without global
        // data, so only the wording of the place varies.
        SentenceCase run{"", RUN_REGULAR, 0, false, false, 1, Ranks().Ranked(c.rank, 1),
                         {}, Ranks().Ranked(c.rank, 1), {}, ""};
        // The rank itself is the failure message, which shows which ordinal went wrong.
        EXPECT_EQ(Compose(run), c.sentence) << c.rank;
    }
}

TEST_F(ResultSentenceTest, WithSpeechOffTheSentenceIsWrittenButNotQueued) {
    // Starting from an empty speech queue means the pending check below sees only what this call
    // queued.
    ClearSpeechQueue();
    // AnnounceRunResult reads the global RunRankResults instead of taking Ranks, so the test
    // writes them directly, with GameSettings left as SetUp built it.
    RunRankResults[LocalBestRanks] = Ranks().Top(0, 60000).r;
    RunRankResults[LocalRunRanks] = Ranks().Top(0, 60000).r;
    char text[kResultTextSize];
    // Filling the buffer with 'x' first makes EXPECT_STREQ prove that the sentence was written
    // together with its terminator.
    std::memset(text, 'x', sizeof text);
    AnnounceRunResult(text);
    EXPECT_STREQ(text, "This is the new top score!");
    // The run-result entry sits at index SPEECH_RUN_RESULT - 1 of the queue, and it must stay not
    // pending.
    EXPECT_EQ(SpeechQueue[SPEECH_RUN_RESULT - 1].pending, 0);
    // Reset does not touch RunRankResults, so the test clears them itself for the tests that
    // follow.
    RunRankResults[LocalBestRanks] = RunRankResult{};
    RunRankResults[LocalRunRanks] = RunRankResult{};
}

}  // namespace
