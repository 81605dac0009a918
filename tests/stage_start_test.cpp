// The start of a stage in every mode.
#include <gtest/gtest.h>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "frontend/front_end_state.h"
#include "game/hero/camera.h"
#include "game/scenes/awards.h"
#include "game/scenes/ending_gates.h"
#include "game/run/game_frame.h"
#include "game/game_state.h"
#include "game/run/game_step.h"
#include "game/hero/hero.h"
#include "game/hero/hud_eyes.h"
#include "game/world/platform_record.h"
#include "game/hero/score.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_start.h"
#include "game/scenes/scenes.h"
#include "platform/rand15.h"
#include "tests/run_harness.h"

namespace {

// Run values left over from a finished run, which every start must reset.
void DirtyTheRun() {
    GameOverFlag = 1;
    PausedFlag = 1;
    AutoPaused = 1;
    StageGoalReached = 1;
    // StageEndRequest is atomic, so it is written with store here and read with load in
    // ExpectFreshRun.
    StageEndRequest.store(1);
    GameScore = 1234.0;
    HeroState.health = 2.0;
    HeroState.x = 10.0;
    HeroState.y = 900.0;
    HeroMoveState = 1;  // crushed by a boulder: the fall no longer moves him
    LagCounter = 20;
    LagClass = 3;
    OnlineRunValid = 0;
    StageScroll.viewDepth = 5000.0;
    EndingGates[0] = -50.0;
    // The banner offset is the one value the start must leave alone: ExpectFreshRun expects this 9
    // back unchanged.
    GameStepState.bannerOffset = 9.0;
    // A fade part-way through; the start must bring its level and state back to 0.
    ExitFade = FadeRecord{0.02, 0.7, 1, 0};
    SceneActors[kEndingActor].finalAlpha = 0.4;
}

// Checks what StartStage must reset. For example, health returns to 30 and the ending actor's
// alpha to 2, and HighestStage and StartStageIndex follow the stage the start chose, which for the
// Alps is not the requested one.
void ExpectFreshRun() {
    EXPECT_EQ(GameOverFlag, 0);
    EXPECT_EQ(PausedFlag, 0);
    EXPECT_EQ(AutoPaused, 0);
    EXPECT_EQ(StageGoalReached, 0);
    EXPECT_EQ(StageEndRequest.load(), 0);
    EXPECT_EQ(GameScore, 0.0);
    EXPECT_EQ(HeroState.health, 30.0);
    EXPECT_EQ(LagCounter, 0);
    EXPECT_EQ(LagClass, 0);
    EXPECT_EQ(HeroFacing, 1);
    EXPECT_EQ(HeroStanding, 1);
    EXPECT_EQ(HeroMoveState, 0);
    EXPECT_EQ(GameStepState.bannerOffset, 9.0) << "the banner's slide goes on through a stage start";
    EXPECT_EQ(ExitFade.level, 0.0);
    EXPECT_EQ(ExitFade.state, 0);
    EXPECT_EQ(SceneActors[kEndingActor].finalAlpha, 2.0);
    EXPECT_EQ(HighestStage, StageIndex);
    EXPECT_EQ(StartStageIndex, StageIndex);
    // A tutorial layout leaves the count to the world step's platform walk.
    EXPECT_EQ(PlatformCount, DemoRunActive ? 0 : kPlatformTableSize);
}

class StageStartTest : public ::testing::Test {
protected:
    // The harness start comes first and the spoiling after it, so only the StartStage call that
    // follows can have put the values back.
    void Start(HarnessRunSetup setup) {
        HarnessStartRun(setup);
        DirtyTheRun();
        StartStage(START_PLAIN);
    }
};

TEST_F(StageStartTest, EveryModeStartsAFreshRun) {
    struct Case {
        const char* name;
        HarnessMode mode;
        int difficulty, stage;
        int stageAfter;      // -1: any
        double heroX, heroY;
        // A value of -1 skips this check; the Chaos case uses it because its difficulty is drawn
        // at each start.
        int invulnerability;
        bool online;
    } cases[] = {
        {"regular", HarnessMode::Regular, 2, 4, 4, 378, 350, 5, true},
        {"very hard", HarnessMode::Regular, 3, 0, 0, 378, 350, 3, true},
        {"the Mall", HarnessMode::Regular, 0, 7, 7, 378, 395, 15, true},
        {"the Game", HarnessMode::Regular, 1, 7, 7, 397, 350, 10, true},
        {"Void", HarnessMode::Regular, 2, 7, 7, 378, 350, 5, true},
        {"Heaven", HarnessMode::Regular, 3, 7, 7, 378, 350, 3, true},
        {"Alps", HarnessMode::Alps, 3, 0, 3, 378, 350, 10, true},
        {"Chaos", HarnessMode::Chaos, 0, 0, -1, 378, 350, -1, true},
        {"demo", HarnessMode::Demo, 1, 0, 1, 378, 350, 15, true},
    };
    // Most cases keep their stage and put the hero at (378, 350). The Alps case asks for stage 0
    // and gets stage 3, the Mall case puts him at y 395, and the Game case puts him at x 397.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessRunSetup setup;
        setup.mode = c.mode;
        setup.difficulty = c.difficulty;
        setup.stage = c.stage;
        Start(setup);
        ExpectFreshRun();
        if (c.stageAfter >= 0) {
            EXPECT_EQ(StageIndex, c.stageAfter);
        }
        EXPECT_EQ(HeroState.x, c.heroX);
        EXPECT_EQ(HeroState.y, c.heroY);
        if (c.invulnerability >= 0) {
            EXPECT_EQ(InvulnerabilityPeriod, c.invulnerability);
        }
        EXPECT_EQ(OnlineRunValid, c.online ? 1 : 0);
        // DifficultyIndex is read after the start because a start can change it (the Alps move
        // difficulty 3 to 1); wall row 1 goes with difficulties 0 and 3 only.
        EXPECT_EQ(WallSetRow, (DifficultyIndex == 0 || DifficultyIndex == 3) ? 1 : 0);
    }
}

TEST_F(StageStartTest, AlpsRunsOnEasyInTheMantle) {
    HarnessRunSetup setup;
    setup.mode = HarnessMode::Alps;
    setup.difficulty = 3;
    // The run is asked for as a selected-stage run, yet the Alps start clears SelectedStageRun
    // along with moving the difficulty and stage.
    setup.selectedStageRun = true;
    Start(setup);
    EXPECT_EQ(DifficultyIndex, 1);
    EXPECT_EQ(StageIndex, 3);
    EXPECT_EQ(SelectedStageRun, 0);
}

TEST_F(StageStartTest, StageSettingChoosesTheStage) {
    struct {
        int setting, stage;
    } cases[] = {{0, 0}, {1, 0}, {4, 3}, {7, 6}, {8, 7}, {9, 7}};
    // Settings 0 and 1 both give stage 0, then each step gives the setting less one (4 gives 3) up
    // to 8, and 9 is held at stage 7.
    for (auto c : cases) {
        HarnessStartRun(HarnessRunSetup{});
        GameSettings.stageSetting[1] = c.setting;
        StartStage(START_PLAIN);
        EXPECT_EQ(StageIndex, c.stage) << "setting " << c.setting;
    }
}

TEST_F(StageStartTest, ChaosDrawsItsDifficultyByContrast) {
    for (int contrast = 0; contrast < 3; contrast++) {
        for (uint32_t seed = 1; seed < 40; seed++) {
            HarnessRunSetup setup;
            setup.mode = HarnessMode::Chaos;
            setup.seed = seed;
            HarnessStartRun(setup);
            // The contrast is set after the harness start, so only StartStage draws the
            // difficulty: 2 or above on contrast 0, 1 or below otherwise, over 39 seeds each.
            GameSettings.contrastMode = contrast;
            StartStage(START_PLAIN);
            if (contrast == 0)
                EXPECT_GE(DifficultyIndex, 2);
            else
                EXPECT_LE(DifficultyIndex, 1);
            EXPECT_EQ(EyeRow, 4);
            EXPECT_EQ(StageIndex, ChaosStage);
            EXPECT_LT(StageIndex, 7);
        }
    }
}

TEST_F(StageStartTest, TheSurpriseHeroNeedsBothHeroesPlayedFirst) {
    // The flags are cleared only here, so any starts that let a surprise through must have been
    // set up by earlier starts in the loop; they are cleared again at the end for later tests.
    ChaosTobbinPlayed = ChaosQuessaPlayed = 0;
    int surprises = 0;
    for (uint32_t seed = 1; seed < 200; seed++) {
        HarnessRunSetup setup;
        setup.mode = HarnessMode::Chaos;
        setup.seed = seed;
        HarnessStartRun(setup);
        // Read before StartStage, because the start itself may set a played flag.
        bool bothPlayed = ChaosTobbinPlayed && ChaosQuessaPlayed;
        StartStage(START_PLAIN);
        if (ChaosSurpriseHero) {
            surprises++;
            EXPECT_TRUE(bothPlayed);
            EXPECT_TRUE(DifficultyIndex == 1 || DifficultyIndex == 2);
        }
    }
    EXPECT_GT(surprises, 0);
    ChaosTobbinPlayed = ChaosQuessaPlayed = 0;
}

TEST_F(StageStartTest, EyesAndGamesPlayed) {
    struct Case {
        const char* name;
        int eyes;
        int frontEndScreen;
        bool demo;
        int eyesAfter;
        uint32_t gamesCounted;
    } cases[] = {
        {"a run closes an eye and counts a game", 3, 0, false, 2, 1},
        {"no eyes: the game still counts", 0, 0, false, 0, 1},
        {"a background stage neither", 3, 1, false, 3, 0},
        {"a demo run neither", 3, 0, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessRunSetup setup;
        setup.eyes = c.eyes;
        setup.mode = c.demo ? HarnessMode::Demo : HarnessMode::Regular;
        HarnessStartRun(setup);
        // The eye count and the games counter are set after the harness start, so only this
        // StartStage can have changed them.
        GameSettings.eyeCounts[1] = c.eyes;
        ProgressBlock.awardCounters[7].count = 0;
        FrontEndScreen = c.frontEndScreen;
        // Set just before the start, so a kept stage shows as 5 afterwards.
        StageIndex = 5;  // a front-end screen keeps the caller's stage
        StartStage(START_PLAIN);
        EXPECT_EQ(GameSettings.eyeCounts[1], c.eyesAfter);
        EXPECT_EQ(ProgressBlock.awardCounters[7].count, c.gamesCounted);
        if (c.frontEndScreen != 0) {
            EXPECT_EQ(StageIndex, 5);
        }
        // The front-end screen is put back to 0 so the next case starts from a run screen.
        FrontEndScreen = 0;
    }
}

TEST_F(StageStartTest, AGameThatReachesAStarEarnsItOnce) {
    HarnessStartRun(HarnessRunSetup{});
    AwardCounter& games = ProgressBlock.awardCounters[7];
    games = AwardCounter{};
    // One game short of the first threshold: the start's count reaches it, so it earns one new
    // star, one more in the star collection counter 28 and one more badge.
    games.count = GetAwardThreshold(7, 0) - 1;
    const uint32_t collection = ProgressBlock.awardCounters[28].count;
    const int32_t badge = StarBadgeCount;
    StartStage(START_PLAIN);
    EXPECT_EQ(games.count, GetAwardThreshold(7, 0));
    EXPECT_EQ(games.newStars, 1);
    EXPECT_EQ(ProgressBlock.awardCounters[28].count, collection + 1);  // the star collection
    EXPECT_EQ(StarBadgeCount, badge + 1);
    // The next game reaches no star.
    StartStage(START_PLAIN);
    EXPECT_EQ(games.newStars, 1);
    EXPECT_EQ(StarBadgeCount, badge + 1);
}

TEST_F(StageStartTest, MultiplierAndModeIconsOnlyForRunsOfTheGame) {
    struct {
        int frontEndScreen;
        bool inFrontEnd;
        bool demo;
        bool computed;
    } cases[] = {{0, false, false, true}, {1, false, false, true}, {1, true, false, false}, {0, false, true, false}};
    for (auto c : cases) {
        HarnessRunSetup setup;
        setup.mode = c.demo ? HarnessMode::Demo : HarnessMode::Regular;
        HarnessStartRun(setup);
        ModeIconsTimer = 0.0;
        FrontEndScreen = c.frontEndScreen;
        InFrontEnd = c.inFrontEnd;
        StartStage(START_PLAIN);
        EXPECT_EQ(ModeIconsTimer, c.computed ? 400.0 : 0.0) << c.frontEndScreen << c.inFrontEnd << c.demo;
        FrontEndScreen = 0;
        InFrontEnd = 0;
    }
}

TEST_F(StageStartTest, GatesByMode) {
    HarnessStartRun(HarnessRunSetup{});
    // After the intro the gates stand open at -100, 186, 100 and 186 with an opening of 68; the
    // hero starts at y 600 and the view at -600.
    StartStage(START_AFTER_INTRO);
    EXPECT_EQ(EndingGates[0], -100.0);
    EXPECT_EQ(EndingGates[1], 186.0);
    EXPECT_EQ(EndingGates[2], 100.0);
    EXPECT_EQ(EndingGates[3], 186.0);
    EXPECT_EQ(GateOpening, 68.0);
    EXPECT_EQ(HeroState.y, 600.0);
    EXPECT_EQ(StageScroll.viewDepth, -600.0);
    StartDemoGateMove(1, 1, 40.0);
    // Keeping the gates holds their places but sets the opening to 0, and a demo gate move already
    // started keeps its distance.
    StartStage(START_KEEP_GATES);
    EXPECT_EQ(EndingGates[0], -100.0);
    EXPECT_EQ(GateOpening, 0.0);
    EXPECT_EQ(DemoGateMoves[1].distance, 40.0) << "the demo's gate moves go on";
    // A plain start shuts all gates to 0 and stops the demo moves, so advancing them 10 ms leaves
    // gate 2 at 0.
    StartStage(START_PLAIN);
    EXPECT_EQ(EndingGates[0], 0.0);
    EXPECT_EQ(EndingGates[3], 0.0);
    EXPECT_EQ(DemoGateMoves[1].rate, 0) << "and end with the gates";
    UpdateDemoGateMoves(10.0);
    EXPECT_EQ(EndingGates[2], 0.0);
}

TEST_F(StageStartTest, SeenFlagsCountEachStageOnce) {
    struct Case {
        HarnessMode mode;
        int difficulty, stage;
        bool selected, tutorial;
        int flag;
    } cases[] = {
        {HarnessMode::Regular, 2, 4, false, false, 18},
        {HarnessMode::Regular, 0, 7, false, false, 28},
        {HarnessMode::Regular, 3, 7, true, false, 35},
        {HarnessMode::Regular, 2, 7, false, true, 36},
        {HarnessMode::Chaos, 0, 0, false, false, 37},
        {HarnessMode::Alps, 0, 0, false, false, 38},
    };
    for (const Case& c : cases) {
        HarnessRunSetup setup;
        setup.mode = c.mode;
        setup.difficulty = c.difficulty;
        setup.stage = c.stage;
        setup.selectedStageRun = c.selected;
        setup.tutorialRun = c.tutorial;
        HarnessStartRun(setup);
        // The harness start alone marks the case's flag and brings counter 2 to 1, and another
        // start on the same stage leaves it at 1.
        EXPECT_EQ(ProgressBlock.stageSeenFlags[c.flag], 1) << c.flag;
        EXPECT_EQ(ProgressBlock.awardCounters[2].count, 1u) << c.flag;
        StartStage(START_PLAIN);  // seen already: no second count
        EXPECT_EQ(ProgressBlock.awardCounters[2].count, 1u) << c.flag;
    }
    // Demo runs and the front end outside a run record nothing.
    HarnessRunSetup demo;
    demo.mode = HarnessMode::Demo;
    HarnessStartRun(demo);
    EXPECT_EQ(ProgressBlock.awardCounters[2].count, 0u);
    HarnessStartRun(HarnessRunSetup{});
    // The progress is wiped after the harness start, so any count seen afterwards comes from this
    // front-end start; the app state is then set back to a run.
    ProgressBlock = ProgressBlockRecord{};
    AppState = APP_FRONT_END;
    StartStage(START_PLAIN);
    EXPECT_EQ(ProgressBlock.awardCounters[2].count, 0u);
    AppState = APP_IN_RUN;
}

// A game's start counts the game and the eyes it starts with, and the HUD
// shows all but the last of those eyes open at once with the teeth out;
// the Alps count no eyes and show none, and a demo counts nothing.
TEST(RunStartTest, StartsCountTheGameAndOpenTheEyesCarriedOver) {
    struct Case {
        HarnessMode mode;
        int openAtOnce;      // eyes standing open after the start
        uint32_t games;      // games counted on the difficulty
        uint32_t eyeTotal;   // eyes counted on the difficulty
        uint32_t stageRuns;  // runs counted in the starting stage
    };
    // Four eyes earned: the start closes one, three are left.
    const Case cases[] = {{HarnessMode::Regular, 2, 1, 3, 1},
                          {HarnessMode::Alps, 0, 1, 0, 1},
                          {HarnessMode::Demo, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        HarnessRunSetup setup;
        setup.mode = c.mode;
        setup.eyes = 4;
        HarnessStartRun(setup);
        // With four eyes earned, the regular start leaves three and shows the first two at level
        // 3; the rest stay at 0.
        for (int i = 0; i < kHudEyes; i++)
            EXPECT_EQ(EyeLevels[i].level, i < c.openAtOnce ? 3 : 0) << "eye " << i;
        for (int s = 0; s < kHudIcons; s++) EXPECT_EQ(HudIconTimers[s], HudIconLayout[s]) << "tooth " << s;
        // DifficultyIndex & 3 keeps the index to the four difficulty rows of the statistics.
        const uint32_t* tail = ProgressBlock.stageStatisticsTail[DifficultyIndex & 3];
        EXPECT_EQ(tail[kStatTailGames], c.games);
        EXPECT_EQ(tail[kStatTailEyesAtStart], c.eyeTotal);
        const StageStatisticsRecord& stats = ProgressBlock.stageStatistics[DifficultyIndex & 3][StageIndex];
        EXPECT_EQ(stats.groupA[kStatStartsSlot], c.stageRuns);
        EXPECT_EQ(stats.groupB[kStatStartsSlot], c.stageRuns);
    }
    // Cleared so the Demo and Alps starts above do not carry into later tests.
    DemoRunActive = 0;
    AlpsMode = 0;
}

}  // namespace
