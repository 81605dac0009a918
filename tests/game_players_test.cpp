// The Game's player pieces: tackles, targets, stun, unsticking and guest goals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/speech.h"
#include "game/bonus/balloons.h"
#include "game/bonus/game_players.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/run/stage_progress.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "platform/rand15.h"
#include "platform/test/test_speech.h"
#include "tests/spoken_texts.h"
#include "tests/sample_fixture.h"

namespace {

// Piece stores a piece's depth as kView plus its screen y, so depth minus kView is its y on
// screen: a depth of kView + 400 is y 400.
constexpr double kView = 5000.0;

class GamePlayersTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Runs before and after every test, and again at the start of each table case, so the platform
    // table, hit boxes, home and guest counts and score never carry over. Seed 11 makes the random
    // draws repeat from run to run.
    static void Reset() {
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        SpeechVoice = SpeechVoiceRecord{};
        std::memset(PlatformTable, 0, sizeof PlatformTable);
        StageIndex = kBonusStage;
        DifficultyIndex = BONUS_GAME;
        SelectedStageRun = 0;
        GameOverFlag = 0;
        DemoRunActive = 0;
        ScriptedSceneActive = 0;
        StageScroll = StageScrollRecord{};
        StageScroll.viewDepth = kView;
        StageProgressDepth = 0.0;
        HeroState = HeroStateRecord{};
        HeroState.x = 380.0;
        HitBoxCount = 0;
        BalloonCount = 0;
        GuestScore = 0;
        GameScore = 10000.0;
        SeedRand15(11);
    }
    // A piece of the kind at (x, screen y), 80 wide, with its box listed.
    static PlatformRecord* Piece(int index, int kind, double x, double y) {
        PlatformRecord* p = &PlatformTable[index];
        p->flags = PlatformActor;
        p->kind = kind;
        // Gives runners variant 1, grabbers 2 and every other kind 0. These are the same pairs the
        // tackle table expects after a piece changes kind.
        p->variant = kind == kRunnerKind ? 1 : (kind == kGrabberKind ? 2 : 0);
        p->x = x;
        p->width = 80;
        p->depth = kView + y;
        // A nonzero timer lets the piece climb. The shuffle test sets it to 0 so only the sideways
        // move is left.
        p->spikeTimer = 1.0;
        p->hitLeft = x;
        p->hitRight = x + 80;
        p->hitTop = y;
        p->hitBottom = y + 20;
        p->monsterOffset = x;  // at its target: it picks a new one
        AddHitBox(p->hitLeft, p->hitRight, p->hitTop, p->hitBottom, HITBOX_PLATFORM, p, 0);
        return p;
    }
    static void StartSpeech() {
        TurnTestSpeechOn();
        GameSettings.speechDetailScore = 1;
    }
};

// Each row tackles one piece at y 400 in one role and state. The hero always lands at y 315, and
// his fall speed depends on the kind tackled. A runner adds one home point, except after game
// over: 0 becomes 1, and 2 becomes 3 from the selection. A grabber holding points becomes a runner
// and gives one back: 2 becomes 1.
TEST_F(GamePlayersTest, TheTackleTableByRoleAndScore) {
    struct Case {
        const char* what;
        int kind, home;
        bool selected, over;
        // The piece's monsterPace before the tackle. Afterwards it has a random part, so it is
        // checked against a range four wide.
        double stunBefore;
        double fallSpeed;
        int kindAfter, variantAfter;
        double stunLo, stunHi;
        // BalloonCount expected after the tackle.
        int homeAfter;
    } cases[] = {
        {"runner", kRunnerKind, 0, false, false, 0, -6, kPlayerKind, 0, 6, 10, 1},
        {"runner, from the selection", kRunnerKind, 2, true, false, 0, -6, kGrabberKind, 2, 9, 13, 3},
        {"runner after the fall", kRunnerKind, 2, false, true, 0, -6, kPlayerKind, 0, 6, 10, 2},
        {"grabber, no home score", kGrabberKind, 0, false, false, 0, -6, kPlayerKind, 0, 6, 10, 0},
        {"grabber with the ball", kGrabberKind, 2, false, false, 0, -7, kRunnerKind, 1, 7, 11, 1},
        {"player", kPlayerKind, 1, false, false, 0, -8, kPlayerKind, 0, 5, 9, 1},
        {"player, stunned", kPlayerKind, 1, false, false, 9, -8, kPlayerKind, 0, 9, 13, 1},
        {"player, from the selection", kPlayerKind, 1, true, false, 1, -8, kPlayerKind, 0, 9, 13, 1},
    };
    for (const Case& c : cases) {
        // Clears the previous case's piece and hit box, and restarts the random sequence.
        Reset();
        BalloonCount = c.home;
        SelectedStageRun = c.selected;
        GameOverFlag = c.over;
        PlatformRecord* p = Piece(0, c.kind, 300.0, 400.0);
        p->monsterPace = c.stunBefore;
        TacklePlayerPiece(p, 400.0);
        EXPECT_EQ(HeroState.fallSpeed, c.fallSpeed) << c.what;
        EXPECT_EQ(HeroState.y, 315.0) << c.what;
        EXPECT_EQ(p->kind, c.kindAfter) << c.what;
        EXPECT_EQ(p->variant, c.variantAfter) << c.what;
        EXPECT_GE(p->monsterPace, c.stunLo) << c.what;
        EXPECT_LE(p->monsterPace, c.stunHi) << c.what;
        EXPECT_EQ(BalloonCount, c.homeAfter) << c.what;
        if (c.kindAfter == kRunnerKind) {
            // The new target is the hero's x mirrored about 640: a hero at 380 gives 260.
            EXPECT_EQ(p->monsterOffset, 640.0 - 380.0) << "the runner heads away from the hero";
        }
    }
}

// With speech on, each change to the home count is spoken: runner 0 to 1, then grabber 1 to 0. A
// grabber keeps its kind only while BalloonCount is nonzero, and at zero it becomes a player of
// variant 0.
TEST_F(GamePlayersTest, HomeScoreIsSpokenAndAGrabberWithoutIsAPlayer) {
    StartSpeech();
    TacklePlayerPiece(Piece(0, kRunnerKind, 300.0, 400.0), 400.0);
    EXPECT_EQ(TakeSpokenTexts(), std::vector<std::string>{"home 1"});
    TacklePlayerPiece(Piece(1, kGrabberKind, 300.0, 400.0), 400.0);
    EXPECT_EQ(TakeSpokenTexts(), std::vector<std::string>{"home 0"});

    PlatformRecord* grabber = Piece(2, kGrabberKind, 300.0, 400.0);
    BalloonCount = 1;
    UpdateGamePlayerPiece(grabber, 1.0);
    EXPECT_EQ(grabber->kind, kGrabberKind);
    BalloonCount = 0;
    UpdateGamePlayerPiece(grabber, 1.0);
    EXPECT_EQ(grabber->kind, kPlayerKind);
    EXPECT_EQ(grabber->variant, 0);
}

TEST_F(GamePlayersTest, TargetsChaseOrEvadeTheHero) {
    PlatformRecord* p = Piece(0, kPlayerKind, 300.0, 400.0);
    for (int i = 0; i < 300; i++) {
        // Pushing the old target far away means whatever is drawn wins. After 300 draws every
        // target must fall in 220..559, the range of 220 + Rand15() % 340.
        p->monsterOffset = 5000.0;  // any candidate is closer
        FindOpponentOpening(p);
        ASSERT_GE(p->monsterOffset, 220.0);
        ASSERT_LE(p->monsterOffset, 559.0);
    }

    // A player takes a candidate exactly as close as its old target.
    SeedRand15(4);
    double first = 220 + Rand15() % 340;
    uint32_t afterOneDraw = Rand15State();
    SeedRand15(4);
    p->monsterOffset = first;
    FindOpponentOpening(p);
    EXPECT_EQ(p->monsterOffset, first);
    EXPECT_EQ(Rand15State(), afterOneDraw) << "taken at the first try";

    // A runner never runs past the hero: every candidate lies beyond him.
    PlatformRecord* runner = Piece(1, kRunnerKind, 140.0, 400.0);  // centre 180
    HeroState.x = 201.0;                                           // centre 221
    runner->monsterOffset = 150.0;
    FindOpponentOpening(runner);
    // Every candidate is refused here, so the runner keeps the target it already had.
    EXPECT_EQ(runner->monsterOffset, 150.0) << "eleven refusals keep the old target";
}

TEST_F(GamePlayersTest, AStunnedPiecePushedIntoAnotherPassesItsStunOn) {
    PlatformRecord* a = Piece(0, kPlayerKind, 300.0, 100.0);
    PlatformRecord* b = Piece(1, kPlayerKind, 300.0, 140.0);  // 20 below a's box
    a->monsterPace = 9.0;
    b->monsterPace = 9.0;
    UpdateGameOpponent(a, 1.0);
    EXPECT_EQ(b->monsterPace, 10.0) << "9 + 0.8 x 9, capped";
    EXPECT_GE(b->monsterOffset, 170.0);
    EXPECT_LE(b->monsterOffset, 549.0);
    EXPECT_NEAR(a->monsterPace, 9.0 * 0.3 - 0.3, 1e-9) << "keeps 0.3 and runs down";
    EXPECT_EQ(a->depth, kView + 100.0) << "blocked: it stays";

    Reset();
    PlatformRecord* alone = Piece(0, kPlayerKind, 300.0, 100.0);
    alone->monsterPace = 2.0;
    UpdateGameOpponent(alone, 1.0);
    // With nothing below, a stun of 2 over a step of 1.0 moves the piece down 2.
    EXPECT_EQ(alone->depth, kView + 102.0) << "pushed down by its stun";
}

// Piece p spans 290..370. The other piece ends at 285 on the left or starts at 375 on the right,
// and either gap is too close. p tries moving right first. Only the piece on its right forces it
// left, so p ends at 291 in one case and 289 in the other.
TEST_F(GamePlayersTest, OverlappingPiecesShuffleApartTryingRightFirst) {
    struct Case {
        const char* what;
        double otherX;
        double expectedX;
    } cases[] = {
        {"the other on its left", 205.0, 291.0},   // edges 285 and 290 one px too close
        {"the other on its right", 375.0, 289.0},
    };
    for (const Case& c : cases) {
        Reset();
        PlatformRecord* p = Piece(0, kPlayerKind, 290.0, 400.0);
        p->spikeTimer = 0.0;  // no climbing: only the shuffle
        p->monsterPace = 0.0;
        Piece(1, kPlayerKind, c.otherX, 400.0);
        p->monsterOffset = 350.0;  // 20 from its centre: no new target, no run
        UpdateGameOpponent(p, 1.0);
        EXPECT_DOUBLE_EQ(p->x, c.expectedX) << c.what;
    }
}

// Runners at y -40 are above the top, and each one scores a guest goal and turns into a variant-0
// player. The first goal costs nothing and the second costs 500 points, 10000 down to 9500. Both
// counts are spoken. Once GameOverFlag is set, a runner scores nothing and stays a runner.
TEST_F(GamePlayersTest, RunnersOverTheTopScoreGuestGoals) {
    StartSpeech();
    PlatformRecord* first = Piece(0, kRunnerKind, 300.0, -40.0);
    UpdateGameOpponent(first, 1.0);
    EXPECT_EQ(GuestScore, 1);
    EXPECT_EQ(GameScore, 10000.0) << "the first goal is free";
    EXPECT_EQ(first->kind, kPlayerKind);
    EXPECT_EQ(first->variant, 0);
    PlatformRecord* second = Piece(1, kRunnerKind, 450.0, -40.0);
    UpdateGameOpponent(second, 1.0);
    EXPECT_EQ(GuestScore, 2);
    EXPECT_EQ(GameScore, 9500.0);
    EXPECT_EQ(TakeSpokenTexts(), (std::vector<std::string>{"guests 1", "guests 2"}));

    GameOverFlag = 1;
    PlatformRecord* late = Piece(2, kRunnerKind, 200.0, -40.0);
    UpdateGameOpponent(late, 1.0);
    EXPECT_EQ(GuestScore, 2);
    EXPECT_EQ(late->kind, kRunnerKind);
}

// With a step of 1.0 and a timer of 1, a player climbs 1 pixel and sets spikeState to 1. A runner
// with StageProgressDepth 5000 and a timer of 1.5 is expected to climb (1.5 + 0.6) × 2 = 4.2, and
// work1 gets a tenth of that, 0.42.
TEST_F(GamePlayersTest, PiecesClimbFasterTheDeeperTheRun) {
    PlatformRecord* p = Piece(0, kPlayerKind, 300.0, 400.0);
    p->monsterOffset = 360.0;  // 20 from its centre: no new target, no run
    UpdateGameOpponent(p, 1.0);
    EXPECT_DOUBLE_EQ(p->depth, kView + 399.0);
    EXPECT_EQ(p->spikeState, 1);
    Reset();
    StageProgressDepth = 5000.0;
    PlatformRecord* runner = Piece(0, kRunnerKind, 300.0, 400.0);
    runner->monsterOffset = 360.0;
    runner->spikeTimer = 1.5;
    UpdateGameOpponent(runner, 1.0);
    EXPECT_DOUBLE_EQ(runner->depth, kView + 400.0 - 1.5 * 2.0 - 0.6 * 2.0);
    EXPECT_DOUBLE_EQ(runner->work1, 0.1 * (3.0 + 1.2));
}

// Kind -1 plays nothing. The effect expected is sample 183 + kind, so kind 2 gives 185 and kind 4
// gives 187. The cries are random, so each kind is played 30 times with seed 2: kind 4 must cry at
// least once and kind 2 never.
TEST(TackleSoundsTest, HeroCriesOnlyForTheHardTackles) {
    const int voices[] = {144, 146, 128, 132, 133};
    SampleFixture samples;
    samples.Start({183, 184, 185, 186, 187, 144, 146, 128, 132, 133});
    SeedRand15(2);
    // True while sample id is among those playing.
    auto sounding = [&samples](int id) {
        for (const auto& playing : samples.Playing())
            if (playing.first == id) return true;
        return false;
    };
    // True if any of the hero's cry samples is playing.
    auto anyVoice = [&]() {
        for (int v : voices)
            if (sounding(v)) return true;
        return false;
    };
    PlayTackleSounds(-1, 0.4);
    EXPECT_TRUE(samples.Playing().empty());
    for (int i = 0; i < 30; i++) PlayTackleSounds(2, 0.4);
    EXPECT_TRUE(sounding(185));
    EXPECT_FALSE(anyVoice()) << "kind 2 never cries";
    for (int i = 0; i < 30; i++) PlayTackleSounds(4, 0.4);
    EXPECT_TRUE(sounding(187));
    EXPECT_TRUE(anyVoice());
    samples.Stop();
}

}  // namespace

// frameCount climbs by one each update and wraps to 0 at kBallSpinSteps.
TEST_F(GamePlayersTest, TheBallSpinsEveryStepAndTheHeroStridesWithHisSpeed) {
    PlatformRecord* p = Piece(0, kRunnerKind, 300.0, 400.0);
    p->frameCount = kBallSpinSteps - 2;
    UpdateGameOpponent(p, 1.0);
    EXPECT_EQ(p->frameCount, kBallSpinSteps - 1);
    UpdateGameOpponent(p, 1.0);
    EXPECT_EQ(p->frameCount, 0);  // round again

    GameStageClock = 1.0;
    HeroState.speedX = -2.0;
    HeroState.fallSpeed = 3.0;
    AdvanceHeroRunPhase(0.5);
    // The clock advances by 0.1 × (|−2| + 3) × 0.5 = 0.25, reaching 1.25. With both speeds at zero
    // it does not move.
    EXPECT_DOUBLE_EQ(GameStageClock, 1.0 + 0.1 * 5.0 * 0.5);
    HeroState.speedX = HeroState.fallSpeed = 0.0;
    AdvanceHeroRunPhase(1.0);  // standing still: the stride holds
    EXPECT_DOUBLE_EQ(GameStageClock, 1.25);
}
