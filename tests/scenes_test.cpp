// The scripted scenes: the script tables, the intro played headless to the
// run it starts, the endings played to the end of the fall (and the
// heroine's further part where it is earned), the bubbles and the tutorial
// text slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/game_state.h"
#include "game/hero/hero.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "game/run/stage_completion.h"
#include "game/scenes/ending_gates.h"
#include "game/scenes/scene_scripts.h"
#include "game/scenes/scenes.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"
#include "tests/sample_fixture.h"
#include "tests/spoken_texts.h"
#include "tests/run_player.h"
#include "game/run/stage_bottom.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include <cstdio>

namespace {

// Each harness frame advances the game by this many milliseconds, about sixty frames a second, so
// the 20000-frame caps below allow roughly 334 seconds of play.
constexpr double kFrameMs = 16.7;

// The tests count a command as a spoken line when its opcode is one of these three, and the table
// test requires every such command to carry text, a bubble sample used nowhere else and a positive
// argument.
bool IsLine(const SceneCommand& c) { return c.opcode == 8 || c.opcode == 9 || c.opcode == 26; }

// The lines of commands first..last of a script, in order.
std::vector<std::string> LinesOf(const SceneCommand* script, int first, int last) {
    // The range is inclusive at both ends, so LinesOf(IntroScript, 0, 136) includes command 136 if
    // it is a line.
    std::vector<std::string> lines;
    for (int i = first; i <= last; i++)
        if (IsLine(script[i])) lines.push_back(script[i].text);
    return lines;
}

// What was spoken of a script's lines, in the order spoken.
std::vector<std::string> SpokenOf(const SceneCommand* script, int count) {
    // The set holds every line of the whole script, so speech from outside it, such as captions or
    // another script, is filtered out. The order comes from the speech record, so comparing with
    // LinesOf checks both which lines were heard and their order. A line spoken twice stays twice
    // and fails that comparison.
    std::set<std::string> known;
    for (int i = 0; i < count; i++)
        if (IsLine(script[i])) known.insert(script[i].text);
    std::vector<std::string> spoken;
    for (const TestSpokenText& t : TestSpeech_Spoken())
        if (known.count(t.text)) spoken.push_back(t.text);
    return spoken;
}

// Searches the whole speech record, including texts that belong to no script.
bool WasSpoken(const std::string& text) {
    for (const TestSpokenText& t : TestSpeech_Spoken())
        if (t.text == text) return true;
    return false;
}

TEST(SceneScriptTest, ScriptsEndWhereTheScenesEnd) {
    // Per table: its commands, its slot count, how many leading slots are filled, and the expected
    // end commands as (index, argument) pairs with their opcodes, in table order.
    struct Script {
        const SceneCommand* commands;
        int slots, used;
        std::vector<std::pair<int, int>> ends;  // command, argument
        std::vector<int> endOpcodes;
    } scripts[] = {
        {IntroScript, kIntroCommands, 153, {{136, 0}, {152, 1}}, {0, 0}},
        {SceneScript[0], kEndingScriptSlots, 129, {{85, 1}, {89, 1}, {128, 0}}, {28, 0, 0}},
        {SceneScript[1], kEndingScriptSlots, 113, {{110, 0}, {112, 0}}, {28, 0}},
    };
    // Shared across all three tables, so a bubble sample may not repeat between the intro and the
    // endings either.
    std::set<int> bubbleIds;
    int lines[3] = {};
    for (int s = 0; s < 3; s++) {
        SCOPED_TRACE(s);
        const Script& sc = scripts[s];
        std::vector<std::pair<int, int>> ends;
        std::vector<int> endOpcodes;
        for (int i = 0; i < sc.used; i++) {
            const SceneCommand& c = sc.commands[i];
            EXPECT_EQ(c.reserved, 0) << i;
            if (i > 0) {
                // Times may repeat but never decrease.
                EXPECT_GE(c.time, sc.commands[i - 1].time) << "command " << i << " out of order";
            }
            if (c.opcode == kSceneEnd || c.opcode == kSceneEndAlternate) {
                ends.push_back({i, c.argument});
                endOpcodes.push_back(c.opcode);
            }
            if (!IsLine(c)) continue;
            lines[s]++;
            ASSERT_NE(c.text, nullptr) << i;
            // insert returns false in .second when the sample is already in the set.
            EXPECT_TRUE(bubbleIds.insert(c.sample).second) << "bubble " << c.sample << " used twice";
            EXPECT_GT(c.argument, 0) << "a line's bubble must stay up";
        }
        EXPECT_EQ(ends, sc.ends);
        EXPECT_EQ(endOpcodes, sc.endOpcodes);
        // Only the first spare slot is checked for kSceneNothing.
        if (sc.used < sc.slots) {
            EXPECT_EQ(sc.commands[sc.used].opcode, kSceneNothing);
        }
    }
    EXPECT_EQ(lines[0], 41);
    EXPECT_EQ(lines[1] + lines[2], 55);
    // The heroine's scene after the intro runs its clock only up to 4750:
    // the hero's part that follows her end must lie beyond it.
    EXPECT_GT(IntroScript[137].time, 4751);
    // The further part resumes at its command and clock.
    EXPECT_GE(SceneScript[0][kContinuationCommand].time, kContinuationClock);
    // Together with the check above, this makes kContinuationCommand the first command whose time
    // reaches kContinuationClock.
    EXPECT_LT(SceneScript[0][kContinuationCommand - 1].time, kContinuationClock);
}

TEST(SceneScriptTest, IntroPlaysIntoTheRunOnEitherCharactersDifficulty) {
    for (int difficulty : {0, 1, 3, 2}) {
        SCOPED_TRACE(difficulty);
        // Difficulties 0 and 3 play the heroine and 1 and 2 the hero. The heroine's part stops at
        // end command 136 and the hero's at 152, which are the intro ends checked in the table
        // test.
        bool heroine = difficulty == 0 || difficulty == 3;
        HarnessRunSetup setup;
        setup.difficulty = difficulty;
        setup.mode = HarnessMode::Intro;
        setup.speech = true;
        TestInput_Reset();
        HarnessStartRun(setup);
        // The record is cleared after the start, so only speech made while the intro plays is
        // compared.
        TestSpeech_ClearRecord();
        ASSERT_EQ(ScriptedSceneActive, 1);
        ASSERT_EQ(SpeedIndex, 4);
        int frames = 0;
        // The cap turns an intro that never ends into the failure below instead of a hang.
        while (CinematicActive && frames < 20000) {
            ASSERT_TRUE(HarnessFrame(kFrameMs));
            frames++;
        }
        ASSERT_EQ(CinematicActive, 0) << "the intro never ended";
        // The run after the intro: its gates stand apart, the scene goes on.
        EXPECT_EQ(EndingGates[0], -100.0);
        EXPECT_EQ(EndingGates[2], 100.0);
        EXPECT_EQ(ScriptedSceneActive, 1);
        int last = heroine ? 136 : 152;
        // One past the end command: the actor stops right after running its end.
        EXPECT_EQ(SceneActors[kIntroActor].commandIndex, last + 1);
        EXPECT_EQ(IntroActorIsOwnCharacter, 1);
        // The scene plays on into the run; the other character's lines are never heard.
        for (int i = 0; i < 600; i++) ASSERT_TRUE(HarnessFrame(kFrameMs));
        EXPECT_EQ(SpokenOf(IntroScript, kIntroCommands), LinesOf(IntroScript, 0, last));
        EXPECT_TRUE(WasSpoken("The time:")) << "the captions are spoken too";
    }
}

// The run after the intro, left alone: the hero comes down onto the start
// platform and is still standing there when the scene hands the run over.
TEST(SceneScriptTest, TheRunAfterTheIntroHandsOverWithTheHeroOnTheStartPlatform) {
    // Four difficulties times three seeds gives twelve runs.
    for (int difficulty : {0, 1, 2, 3}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << " seed " << seed);
            HarnessRunSetup setup;
            setup.difficulty = difficulty;
            setup.seed = seed;
            setup.mode = HarnessMode::Intro;
            TestInput_Reset();
            HarnessStartRun(setup);
            int frames = 0;
            while (CinematicActive && frames < 20000) {
                ASSERT_TRUE(HarnessFrame(kFrameMs));
                frames++;
            }
            ASSERT_EQ(CinematicActive, 0);
            bool landed = false;
            // The frame counter carries over from the intro, so 40000 caps the intro and the scene
            // together.
            while (ScriptedSceneActive && frames < 40000) {
                ASSERT_TRUE(HarnessFrame(kFrameMs));
                ASSERT_EQ(GameOverFlag, 0) << "the fall ended during the scene, at view " << StageScroll.viewDepth;
                // State 2 is taken as the hero having come down into the stage. It only has to be
                // seen once.
                if (ScriptedSceneActive == 2) landed = true;
                frames++;
            }
            ASSERT_EQ(ScriptedSceneActive, 0) << "the scene never ended";
            EXPECT_TRUE(landed) << "the hero never came down into the stage";
            EXPECT_EQ(HeroStanding, 1);
            // Within 3 units of 349.
            EXPECT_NEAR(HeroState.y, 349.0, 3.0) << "not on the start platform";
            EXPECT_EQ(HeroState.health, 30.0);
        }
    }
}

// difficulty, veryHardCleared, freestyle and contrast set up the run, while continuation and
// fadeToBlack are the outcomes the test expects.
struct EndingCase {
    int difficulty;
    bool veryHardCleared;
    bool freestyle;
    int contrast;
    bool continuation;  // the heroine's further part plays
    bool fadeToBlack;   // with its fade to black
};

// Starts stage 6, ends its music and plays the ending until the fall has
// ended and the script stops.
void PlayEnding(const EndingCase& c) {
    HarnessRunSetup setup;
    setup.difficulty = c.difficulty;
    setup.stage = 6;
    setup.gameModes[3] = 3;  // no items
    setup.gameModes[5] = 2;  // no damage
    setup.speech = true;
    TestInput_Reset();
    HarnessStartRun(setup);
    // Runs after HarnessStartRun, so it overrides whatever flags the start left. When freestyle is
    // wanted, the start's value is kept.
    if (!c.freestyle) FreestyleFlags = 0;
    GameSettings.contrastMode = c.contrast;
    // Marks every flag in row 1 of stageClearedFlags, the row the tests use for the very hard
    // stages.
    if (c.veryHardCleared)
        for (uint8_t& cleared : ProgressBlock.stageClearedFlags[1]) cleared = 1;
    TestSpeech_ClearRecord();
    HarnessEndMusicSection();
    FallBot bot = KeyboardBot(1);
    int frames = 0;
    const SceneActorRecord& rec = SceneActors[kEndingActor];
    // Done needs both the end of the fall and an end opcode as the actor's last command. An end
    // with argument 1 does not count while AllVeryHardStagesCleared() holds, so the loop plays
    // past it towards a later end.
    auto scriptDone = [&] {
        bool ended = rec.lastOpcode == kSceneEnd || rec.lastOpcode == kSceneEndAlternate;
        return GameOverFlag && ended && !(rec.lastArgument == 1 && AllVeryHardStagesCleared());
    };
    // The loop stops silently at the cap, and the caller's checks catch an ending that never
    // finished.
    while (!scriptDone() && frames < 40000) {
        // The bot steers for this frame before the frame advances.
        FollowFallToEndingWalk(bot);
        ASSERT_TRUE(HarnessFrame(kFrameMs));
        frames++;
    }
}

TEST(SceneScriptTest, EachEndingEndsTheFallAndOnlyTheEarnedOneGoesOn) {
    const EndingCase cases[] = {
        {3, true, false, 0, true, true},    // earned: the fade to black, then the further part
        {3, false, false, 0, false, false}, // a very hard stage not cleared
        {3, true, true, 0, false, false},   // freestyle
        {3, true, false, 2, false, false},  // very high contrast: the fall ends, which opens Heaven
        {0, true, false, 0, false, false},  // very easy
        {1, true, false, 0, false, false},  // the hero's ending never goes on
        {2, false, false, 1, false, false},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " cleared " << c.veryHardCleared
                                        << " freestyle " << c.freestyle << " contrast " << c.contrast);
        // ASSERT in the void helper only returns from the helper, so the fatal failure is checked
        // here to stop this test.
        PlayEnding(c);
        ASSERT_FALSE(HasFatalFailure());
        // Difficulties 1 and 2 play the hero, whose ending is SceneScript[1].
        bool hero = c.difficulty == 1 || c.difficulty == 2;
        const SceneCommand* script = SceneScript[hero ? 1 : 0];
        const SceneActorRecord& rec = SceneActors[kEndingActor];
        EXPECT_EQ(EndingWalkState, 2) << "the hero never joined the scene";
        EXPECT_EQ(GameOverFlag, 1);
        EXPECT_EQ(FallCompleted, 1);
        // These are the end commands listed in the table test: 110 for the hero, and 128 or 85 for
        // the heroine depending on whether the further part plays.
        int last = hero ? 110 : (c.continuation ? 128 : 85);
        EXPECT_EQ(rec.commandIndex, last + 1);
        EXPECT_EQ(SpokenOf(script, kEndingScriptSlots), LinesOf(script, 0, last));
        // The congratulation is looked for among the texts still waiting to be spoken, not in the
        // record.
        std::vector<std::string> after = SpeakPendingTexts();
        EXPECT_NE(std::find(after.begin(), after.end(), "Congratulations. You have reached the end of your fall."),
                  after.end());
        EXPECT_EQ(FadeToBlack[0], c.fadeToBlack ? 1 : 0);
        EXPECT_GT(ScreenFadeAlpha, 0.0) << "the screen fades out";
        if (c.fadeToBlack) {
            // Only the fade-to-black case must have run its clock up to the further part.
            EXPECT_GE(rec.clock, kContinuationClock);
        }
    }
}

// The run after an ending starts with the ending's actor record cleared:
// nothing of the last ending's script or figures carries over.
TEST(SceneScriptTest, ANewRunStartsWithTheEndingActorCleared) {
    // The hero's ending with nothing cleared, which stops at command 110.
    PlayEnding({1, false, false, 0, false, false});
    ASSERT_FALSE(HasFatalFailure());
    // The actor must have advanced, so a zero index after the restart shows that the start cleared
    // it.
    ASSERT_GT(SceneActors[kEndingActor].commandIndex, 0);
    HarnessRunSetup setup;
    setup.difficulty = 1;
    HarnessStartRun(setup);
    const SceneActorRecord& rec = SceneActors[kEndingActor];
    EXPECT_EQ(rec.commandIndex, 0);
    EXPECT_EQ(rec.clock, 0.0);
    // The pose values a fresh record is expected to hold: pace 7.0 and mode 20.
    EXPECT_EQ(rec.posePace, 7.0);
    EXPECT_EQ(rec.poseMode, 20);
}

struct BubbleTest : ::testing::Test {
    // Clearing both before and after keeps bubbles from leaking between tests.
    void SetUp() override { ClearDialogueBubbles(); }
    void TearDown() override { ClearDialogueBubbles(); }
    // Ids are in array order. The expectations show emptied slots reading as 0.
    static std::vector<int32_t> Ids() {
        std::vector<int32_t> ids;
        for (const DialogueBubble& b : DialogueBubbles) ids.push_back(b.id);
        return ids;
    }
};

// The fourth argument is the sort key. Keys 5, 2, 9, 1 and 7 sort to 1, 2, 5, 7, 9, giving ids 13,
// 11, 10, 14, 12.
TEST_F(BubbleTest, SortedByKeyAndASixthIsDropped) {
    AddDialogueBubble(0, 10, 100, 5);
    AddDialogueBubble(1, 11, 100, 2);
    AddDialogueBubble(2, 12, 100, 9);
    AddDialogueBubble(0, 13, 100, 1);
    AddDialogueBubble(1, 14, 100, 7);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{13, 11, 10, 14, 12}));
    // Key 0 would sort first, but with five bubbles up it is dropped rather than pushing one out.
    AddDialogueBubble(0, 15, 100, 0);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{13, 11, 10, 14, 12})) << "no room for a sixth";
    // Slot 1 holds id 11, which was added for speaker 1.
    EXPECT_EQ(DialogueBubbles[1].speaker, 1);
}

TEST_F(BubbleTest, AnExpiringAnswerTakesItsLinesAlong) {
    // Both are zeroed so that no fade left over from an earlier test is present during the update.
    ScreenFadeAlpha = 0.0;
    FadeToBlack[0] = 0;
    AddDialogueBubble(0, 12, 500, 1);
    AddDialogueBubble(1, 13, 500, 2);
    AddDialogueBubble(0, 14, 30, 3);
    AddDialogueBubble(1, 40, 120, 4);
    UpdateSceneActors(true, true, 20.0);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{12, 13, 14, 40, 0}));
    EXPECT_DOUBLE_EQ(DialogueBubbles[2].timeLeft, 10.0);
    UpdateSceneActors(true, true, 10.0);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 0, 0, 40, 0})) << "14 leaves with 12 and 13";
    EXPECT_DOUBLE_EQ(DialogueBubbleAge(DialogueBubbles[3]), 30.0) << "line 40 stays up 120 units";
}

// The index of the first command of a script with that time, opcode and
// argument (-1: any time, any argument).
int FindCommand(const SceneCommand* script, int count, int time, int opcode, int argument = -1) {
    // Returns the first match, or -1 when there is none. A negative time or argument matches any
    // value.
    for (int i = 0; i < count; i++)
        if ((time < 0 || script[i].time == time) && script[i].opcode == opcode &&
            (argument < 0 || script[i].argument == argument))
            return i;
    return -1;
}

TEST(SceneCommandTest, TheSkippedCommandsLeaveTheFiguresAndOneCommandRunsPerCall) {
    struct Case {
        int script, time, opcode;
        bool skipped;
    } cases[] = {{-1, 4670, 2, true}, {-1, 4670, 10, true}, {-1, 4690, 10, true}, {-1, 4640, 10, false},
                 {-1, 2670, 2, false}, {0, 4700, 10, true},  {0, 3800, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.script << " " << c.time << " " << c.opcode);
        const SceneCommand* table = c.script < 0 ? IntroScript : SceneScript[c.script];
        int index = FindCommand(table, c.script < 0 ? kIntroCommands : kEndingScriptSlots, c.time, c.opcode);
        ASSERT_GE(index, 0);
        SceneActorRecord& rec = SceneActors[c.script < 0 ? kIntroActor : kEndingActor];
        // The record is reset and animation 99 is planted so that any change the command makes to
        // the figures shows up.
        rec = SceneActorRecord{};
        rec.layer[0].animation = 99;
        rec.commandIndex = index;
        RunSceneCommand(c.script);
        EXPECT_EQ(rec.commandIndex, index + 1);
        // A command counts as having changed the figures if it altered the layer animation or
        // either track's horizontal speed.
        bool changed = rec.layer[0].animation != 99 || rec.track[0].speedX != 0.0 || rec.track[1].speedX != 0.0;
        EXPECT_EQ(changed, !c.skipped);
        rec = SceneActorRecord{};
    }
    // However far the clock jumps, one command runs per call.
    SceneActorRecord& intro = SceneActors[kIntroActor];
    DifficultyIndex = 1;
    // A jump of 2000 in the clock still moves the intro actor by only one command. The next call
    // with no elapsed time then runs the second command.
    UpdateSceneActors(true, false, 2000.0);
    EXPECT_EQ(intro.commandIndex, 1);
    UpdateSceneActors(true, false, 0.0);
    EXPECT_EQ(intro.commandIndex, 2);
    // Both records are reset so this test's actor state does not reach later tests.
    intro = SceneActorRecord{};
    IntroEffects = IntroEffectsRecord{};
}

TEST(SceneCommandTest, SoundsOfTheSetUpsAndCommandsByCharacter) {
    SampleFixture samples;
    samples.Start({116, 203, 210, 248, 273, 287, 314});
    // Sorting makes the comparison independent of channel order. Stopping all samples means each
    // check starts with nothing playing.
    auto played = [&] {
        std::vector<int> ids;
        for (auto [id, channel] : samples.Playing()) ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        StopAllSamples();
        return ids;
    };
    GameSettings.soundLevel = 3;
    for (int music : {0, 2}) {
        GameSettings.musicLevel = music;
        SetUpIntroScene();
        // With music off (level 0) the intro set-up plays sample 287; with music level 2 it plays
        // nothing.
        EXPECT_EQ(played(), music == 0 ? std::vector<int>{287} : std::vector<int>{}) << "castle thunder with music off";
        EXPECT_EQ(SpeedIndex, 4);
        EXPECT_EQ(ScriptedSceneActive, 1);
    }
    // Cleared because the intro set-up left the scene active.
    ScriptedSceneActive = 0;
    // The bell only rings for the hero; the heroine's voice sample comes with its clap.
    struct Case {
        int script, opcode, argument, difficulty;
        std::vector<int> sounds;
    } cases[] = {
        {1, 22, 273, 1, {273}},
        {1, 22, 273, 0, {}},
        {1, 30, 210, 2, {210, 314}},
        {0, 20, 1, 3, {203, 248}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opcode << " " << c.argument << " on " << c.difficulty);
        DifficultyIndex = c.difficulty;
        SceneActorRecord& rec = SceneActors[kEndingActor];
        rec = SceneActorRecord{};
        // Any time, so the first command with that opcode and argument is used.
        rec.commandIndex = FindCommand(SceneScript[c.script], kEndingScriptSlots, -1, c.opcode, c.argument);
        ASSERT_GE(rec.commandIndex, 0);
        RunSceneCommand(c.script);
        EXPECT_EQ(played(), c.sounds);
    }
    // The ending's set-up ends a pause with the resume sound.
    DifficultyIndex = 1;
    PausedFlag = 1;
    EndingWalkState = 0;
    // With EndingWalkState at 0 and the game paused, the set-up is expected to unpause and play
    // sample 116.
    SetUpEndingScene(true);
    EXPECT_EQ(PausedFlag, 0);
    EXPECT_EQ(played(), std::vector<int>{116});
    EXPECT_TRUE(EndingSceneArrived()) << "the script's first commands let the hero arrive";
    // Resets the pose, both actor records and the sound levels so no other test inherits them.
    ResetEndingActorPose();
    SceneActors[kIntroActor] = SceneActors[kEndingActor] = SceneActorRecord{};
    GameSettings.soundLevel = GameSettings.musicLevel = 0;
    samples.Stop();
}

TEST(SceneCommandTest, CommandIndexStopsAtTheEndOfItsTable) {
    DifficultyIndex = 1;
    SceneActorRecord& rec = SceneActors[kEndingActor];
    rec = SceneActorRecord{};
    // An index already at the slot count must not be advanced past it.
    rec.commandIndex = kEndingScriptSlots;
    RunSceneCommand(1);
    EXPECT_EQ(rec.commandIndex, kEndingScriptSlots);
    // The intro table is checked the same way, with script -1 selecting the intro.
    SceneActors[kIntroActor].commandIndex = kIntroCommands;
    RunSceneCommand(-1);
    EXPECT_EQ(SceneActors[kIntroActor].commandIndex, kIntroCommands);
    SceneActors[kIntroActor] = rec = SceneActorRecord{};
}

TEST(SceneCommandTest, TutorialTextGoesOnlyIntoItsEightSlots) {
    struct Case {
        int contrast, slot, shownIn;  // -1: nothing shown
    } cases[] = {{0, 0, 0}, {0, 7, 7}, {0, 8, -1}, {0, -1, -1}, {2, 6, 3}, {2, 2, 2}, {2, 100, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contrast << " " << c.slot);
        for (TutorialTextSlot& s : TutorialTextSlots) s = TutorialTextSlot{};
        GameSettings.contrastMode = c.contrast;
        // A clock of 42 shows that shownAt is taken from TutorialRunState.clock at the call.
        TutorialRunState.clock = 42.0;
        ShowTutorialText(c.slot, "Jump!", 60.0);
        for (int i = 0; i < kTutorialTextSlots; i++) {
            EXPECT_EQ(TutorialTextSlots[i].active, i == c.shownIn ? 1 : 0) << i;
            if (i == c.shownIn) {
                EXPECT_DOUBLE_EQ(TutorialTextSlots[i].shownAt, 42.0);
                EXPECT_DOUBLE_EQ(TutorialTextSlots[i].timeValue, 60.0);
            }
        }
    }
    // Contrast and the slots are restored so later tests start from defaults.
    GameSettings.contrastMode = 0;
    for (TutorialTextSlot& s : TutorialTextSlots) s = TutorialTextSlot{};
}

}  // namespace
