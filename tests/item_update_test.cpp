// Items in play: what taking each kind does, the kind changes and the
// announcements just below the screen, the placement check, and the Mall's
// floors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/bonus/balloons.h"
#include "frontend/tickets/ticket_state.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/bonus_meter.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/hero/score_multiplier.h"
#include "game/items/holiday_theme.h"
#include "game/items/items.h"
#include "game/run/game_frame.h"
#include "game/run/game_step.h"
#include "game/run/stage_bottom.h"
#include "game/scenes/awards.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/rand15.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "render/colour.h"
#include "tests/fall_bot.h"
#include "tests/run_harness.h"
#include "tests/run_player.h"
#include "tests/sample_fixture.h"

namespace {

constexpr double kView = 1000.0;
// The hero's box on the screen; an item at kHeroItemY below the view top
// touches it.
constexpr double kHeroItemY = 340.0;
constexpr std::initializer_list<int> kItemSounds = {29,  54,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  82, 109, 110,
                                                    111, 148, 149, 150, 151, 152, 190, 191, 195, 197, 226, 227, 271, 294};

class ItemUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        samples.Start(kItemSounds);
        Reset();
    }
    void TearDown() override {
        samples.Stop();
        Reset();
    }
    static void Reset() {
        TestSpeech_Reset();
        GameSettings = GameSettingsRecord{};
        SpeechVoice = SpeechVoiceRecord{};
        std::memset(&ProgressBlock, 0, sizeof ProgressBlock);
        std::memset(ItemTable, 0, sizeof ItemTable);
        StageIndex = 0;
        DifficultyIndex = 1;
        EyeRow = 1;
        HighestStage = 6;
        DemoRunActive = GameOverFlag = 0;
        GameOverSweep = 0.0;  // a fall ended by an earlier test sweeps items away
        StageGoalReached = 0;
        ChaosMode = 0;
        AlpsMode = 0;
        CinematicActive = 0;
        ScriptedSceneActive = 0;
        HolidayTheme = HOLIDAY_NONE;
        SpeedIndex = 4;
        HeroState = HeroStateRecord{};
        HeroState.x = 380.0;
        HeroState.health = 20.0;
        HeroState.fallSpeed = 3.0;
        HeroScale = 1.0;
        HeroMoveState = 0;
        HeroStanding = 0;
        HeroPlatform = nullptr;
        FrozenState = 0;
        DistanceFallen = 5000.0;
        StageScroll = StageScrollRecord{};
        StageScroll.viewDepth = kView;
        HeroHitBox = HitBox{380.0, 420.0, 300.0, 380.0};
        HitBoxCount = 0;
        GameScore = 0.0;
        GameStepState = GameStepStateRecord{};
        SpeedItemLevels[0] = SpeedItemLevels[1] = 0;
        ChaosSlowdown = 0;
        BalloonCount = 0;
        BonusLevel = 0;
        // A run at 100 percent with the default game modes: the factor 1.
        ScoreMultiplier = 1.0;
        ScoreLevel = 2;
        FreestyleFlags = 0;
        MallFloorCount = 0;
        MallExtraSet = 0;
        StageBottom = 0;
        RisingLevel[0] = RisingLevel[1] = 0.0;
        ResetItemRunState();
        TutorialRunState = TutorialRunRecord{};
        SeedRand15(3);
    }
    static void StartSpeech() {
        GameSettings.speechOn = 1;
        GameSettings.speechVolume = 3;
        GameSettings.speechPitchLevel = 2;
        GameSettings.speechRateLevel = 2;
        GameSettings.speechDetailItems = 1;
        GameSettings.speechDetailMonsters = 1;
        GameSettings.speechDetailScore = 1;
        InitSpeech();
        ApplySpeechSettings();
        TestSpeech_ClearRecord();
    }
    static std::vector<std::string> Spoken() {
        std::vector<std::string> texts;
        for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
        return texts;
    }
    // An item of the kind at screen y below the view top.
    static ItemRecord& Place(int slot, int kind, double y, double x = 400.0) {
        ItemRecord& item = ItemTable[slot];
        std::memset(&item, 0, sizeof item);
        item.kind = kind;
        SetObjectFrameCount(&item);
        item.x = x;
        item.depth = kView + y;
        item.done = 1;
        return item;
    }
    std::vector<int> Sounds() const {
        std::vector<int> ids;
        for (auto [id, channel] : samples.Playing()) ids.push_back(id);
        return ids;
    }
    static uint32_t Row(int kind, int column) {
        return ProgressBlock.stageStatistics[DifficultyIndex][StageIndex].itemRows[kind][column];
    }

    SampleFixture samples;
};

TEST_F(ItemUpdateTest, TakingEachKind) {
    struct Case {
        const char* what;
        int kind;
        int theme = HOLIDAY_NONE;
        bool demo = false;
        int scheme = 0;
        double bubble = 0.0;
        double health = 20.0;      // expected afterwards
        double points = 0.0;
        int sound = -1;
        std::vector<std::string> spoken{};
        double fallSpeed = 3.0;
        int eyes = 1;              // open eyes afterwards (one open before)
    } cases[] = {
        {"food", ITEM_FOOD, HOLIDAY_NONE, false, 0, 0.0, 30.0, 300, 68},
        {"drink in a demo run", ITEM_DRINK, HOLIDAY_NONE, true, 0, 0.0, 24.0, 300, 68},
        {"good star", ITEM_GOOD_EGG, HOLIDAY_NONE, false, 0, 0.0, 20.0, 500, 70, {"2 eyes."}, 3.0, 2},
        {"good egg", ITEM_GOOD_EGG, HOLIDAY_EGGS, false, 0, 0.0, 30.0, 750, 70, {"2 eyes."}, 3.0, 2},
        {"nice gift", ITEM_GOOD_EGG, HOLIDAY_GIFTS, false, 0, 0.0, 20.0, 1000, 70, {"2 eyes."}, 3.0, 2},
        {"good star in a demo run", ITEM_GOOD_EGG, HOLIDAY_GIFTS, true, 0, 0.0, 20.0, 500, 70},
        {"bad star", ITEM_BAD_EGG, HOLIDAY_NONE, false, 0, 0.0, 20.0, -500, 71, {"0 eyes."}, 3.0, 0},
        {"bad gift", ITEM_BAD_EGG, HOLIDAY_GIFTS, false, 0, 0.0, 20.0, -1000, 71, {"0 eyes."}, 3.0, 0},
        {"first aid", ITEM_HEART, HOLIDAY_NONE, false, 0, 0.0, 30.0, 200, 75},
        {"heart", ITEM_HEART, HOLIDAY_HEARTS, false, 0, 0.0, 30.0, 200, 271},
        {"heart, valentine colours", ITEM_HEART, HOLIDAY_HEARTS, false, kSchemeValentine, 0.0, 30.0, 5000, 271},
        {"bubble", ITEM_BUBBLE, HOLIDAY_NONE, false, 0, 0.0, 20.0, 100, 69, {}, 1.6},
        {"speed-up", ITEM_SPEED_UP, HOLIDAY_NONE, false, 0, 0.0, 20.0, 750, 76},
        {"slow-down", ITEM_SLOW_DOWN, HOLIDAY_NONE, false, 0, 0.0, 20.0, 400, 77},
        {"death in the bubble", ITEM_DEATH, HOLIDAY_NONE, false, 0, 100.0, 20.0, 2000, 73},
        {"toxins", ITEM_TOXINS, HOLIDAY_NONE, false, 0, 0.0, 20.0, 1500, 72},
        {"bulb", ITEM_BULB, HOLIDAY_NONE, false, 0, 0.0, 30.0, 100, 82, {"5 eyes."}, 1.6, 5},
        {"bulb in a demo run", ITEM_BULB, HOLIDAY_NONE, true, 0, 0.0, 20.0, 0, -1},
        {"pumpkin", ITEM_PUMPKIN, HOLIDAY_NONE, false, 0, 0.0, 10.0, 1000, 197},
        {"maxi/mini", ITEM_MAXI_MINI, HOLIDAY_NONE, false, 0, 0.0, 20.0, 500, 226},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        StartSpeech();
        HolidayTheme = c.theme;
        DemoRunActive = c.demo;
        GameSettings.colorScheme = c.scheme;
        HeroState.bubbleTimer = c.bubble;
        EyeCounts[1] = 1;
        GameScore = 5000.0;
        ItemRecord& item = Place(0, c.kind, kHeroItemY);
        UpdateItems(1.0);
        EXPECT_EQ(item.depth, -100.0);
        EXPECT_EQ(HeroState.health, c.health);
        EXPECT_EQ(GameScore - 5000.0, c.points);
        EXPECT_EQ(HeroState.fallSpeed, c.fallSpeed);
        EXPECT_EQ(EyeCounts[1], c.eyes);
        EXPECT_EQ(Sounds(), c.sound < 0 ? std::vector<int>{} : std::vector<int>{c.sound});
        EXPECT_EQ(Spoken(), c.spoken);
        EXPECT_EQ(Row(c.kind, kItemRowTaken), 1u);
        EXPECT_EQ(static_cast<int32_t>(Row(c.kind, kItemRowPoints)), static_cast<int32_t>(c.points));
        EXPECT_FALSE(GameOverFlag);
        samples.Stop();
        samples.Start(kItemSounds);
    }
}

TEST_F(ItemUpdateTest, BadItemsThatHurtMakeTheHeroCry) {
    // The hero's cries for a hit by a bad item (the fifth pool).
    const std::initializer_list<int> cries = {126, 133, 135, 138, 140, 141, 143, 144, 146};
    const struct {
        const char* what;
        int kind;
        int theme;
        int sound;
    } cases[] = {{"pumpkin", ITEM_PUMPKIN, HOLIDAY_NONE, 197}, {"bad egg", ITEM_BAD_EGG, HOLIDAY_EGGS, 71}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        samples.Stop();
        samples.Start({c.sound, 126, 133, 135, 138, 140, 141, 143, 144, 146});
        Reset();
        HolidayTheme = c.theme;
        DamageSoundChannel = 0;
        Place(0, c.kind, kHeroItemY);
        UpdateItems(1.0);
        EXPECT_EQ(HeroState.health, 10.0);
        std::vector<int> heard = Sounds();
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.sound), heard.end());
        const int cry = heard[0] == c.sound ? heard[1] : heard[0];
        EXPECT_NE(std::find(cries.begin(), cries.end(), cry), cries.end()) << cry;
    }
    samples.Stop();
    samples.Start(kItemSounds);
}

TEST_F(ItemUpdateTest, TheBubbleHumsWhileItLasts) {
    samples.Stop();
    samples.Start({69, 112});
    Place(0, ITEM_BUBBLE, kHeroItemY);
    UpdateItems(1.0);
    UpdateBubbleLoopSound();
    UpdateBubbleLoopSound();
    EXPECT_EQ(Sounds(), (std::vector<int>{69, 112})) << "one hum beside the pick-up sound";
    PausedFlag = 1;
    HeroState.bubbleTimer = 0.0;
    UpdateBubbleLoopSound();
    EXPECT_EQ(Sounds(), (std::vector<int>{69, 112})) << "a paused run keeps it";
    PausedFlag = 0;
    UpdateBubbleLoopSound();
    EXPECT_EQ(Sounds(), std::vector<int>{69}) << "the bubble is gone";
    samples.Stop();
    samples.Start(kItemSounds);
}

TEST_F(ItemUpdateTest, TimersAndLevelsThatItemsSet) {
    // Toxins poison by difficulty; first aid and the bubble end the poison.
    DifficultyIndex = 3;
    Place(0, ITEM_TOXINS, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(GameStepState.poisonCount, 35);
    EXPECT_EQ(GameStepState.poisonTimer, 35.0);
    Place(0, ITEM_BUBBLE, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(GameStepState.poisonCount, 0);
    EXPECT_EQ(HeroState.bubbleTimer, 500.0);
    // Inside the bubble toxins and death do not work.
    Place(0, ITEM_TOXINS, kHeroItemY);
    Place(1, ITEM_DEATH, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(GameStepState.poisonCount, 0);
    EXPECT_FALSE(GameOverFlag);
    EXPECT_EQ(GameScore, 1500 + 100 + 1500 + 2000);

    // Speed-ups and slow-downs cancel each other first.
    Place(0, ITEM_SPEED_UP, kHeroItemY);
    UpdateItems(1.0);
    Place(0, ITEM_SPEED_UP, kHeroItemY);
    UpdateItems(1.0);
    Place(0, ITEM_SPEED_UP, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(SpeedItemLevels[0], 2);
    Place(0, ITEM_SLOW_DOWN, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(SpeedItemLevels[0], 1);
    EXPECT_EQ(SpeedItemLevels[1], 0);

    // The freeze toggles the frozen ground; the pumpkin doubles its worth.
    Place(0, ITEM_FREEZE, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(FrozenState, 1);
    Place(0, ITEM_FREEZE, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(FrozenState, 0);
    Place(0, ITEM_PUMPKIN, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(PumpkinValue, 2000);

    // The death item ends the fall outside the bubble and books it.
    HeroState.bubbleTimer = 0.0;
    HeroState.health = 17.6;
    Place(0, ITEM_DEATH, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_TRUE(GameOverFlag);
    EXPECT_EQ(HeroMoveState, 2);
    EXPECT_EQ(ProgressBlock.stageStatistics[3][0].closing[kStatDeathsByItem], 1u);
    EXPECT_EQ(ProgressBlock.stageStatistics[3][0].closing[kStatHealthAtFallEnd], 18u);
}

// In Chaos a slow-down in force slows the hero's steering and makes every
// point count a quarter more, until a speed-up cancels it.
TEST_F(ItemUpdateTest, AChaosSlowDownSlowsTheHeroAndRaisesThePoints) {
    ChaosMode = 1;
    auto foodPoints = [] {
        double before = GameScore;
        Place(0, ITEM_FOOD, kHeroItemY);
        UpdateItems(1.0);
        return GameScore - before;
    };
    auto steps = [] {
        HeroState.x = 300.0;
        HeroState.speedX = 4.0;
        HeroState.speedFactor = 1.0;
        ApplyHeroSideLimits(1.0);
        return HeroState.x - 300.0;
    };
    const double plainPoints = foodPoints();
    const double plainStep = steps();
    Place(0, ITEM_SLOW_DOWN, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_TRUE(ChaosSlowdown);
    EXPECT_DOUBLE_EQ(foodPoints(), plainPoints * 1.25);
    EXPECT_NEAR(steps(), plainStep * 0.8, 1e-9);

    Place(0, ITEM_SPEED_UP, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_FALSE(ChaosSlowdown);
    EXPECT_DOUBLE_EQ(foodPoints(), plainPoints);

    ChaosMode = 0;
    Place(0, ITEM_SLOW_DOWN, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_FALSE(ChaosSlowdown) << "only a Chaos run slows this way";
}

TEST_F(ItemUpdateTest, InTheScoringTutorialStarsMoveItsCountAndSpeedItemsItsEyes) {
    DemoRunActive = 1;
    TutorialRunState.scriptIndex = 2;
    TutorialRunState.stepCounter = 4;
    int kinds[] = {ITEM_GOOD_EGG, ITEM_GOOD_EGG, ITEM_BAD_EGG, ITEM_SPEED_UP};
    int counts[] = {5, 5, 4, 4};
    for (int i = 0; i < 4; i++) {
        Place(0, kinds[i], kHeroItemY);
        UpdateItems(1.0);
        EXPECT_EQ(TutorialRunState.stepCounter, counts[i]) << i;
    }
    EXPECT_EQ(TutorialRunState.eyeCount, 1);
    EXPECT_EQ(EyeCounts[1], 0);
    // Another tutorial's count stays.
    TutorialRunState.scriptIndex = 1;
    Place(0, ITEM_GOOD_EGG, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(TutorialRunState.stepCounter, 4);
}

// Heaven: each balloon pays 1000 more than the last up to the tenth; it
// hangs from the hand on its side of the hero while that hand has room. In
// Chaos only the first hand holds balloons.
TEST_F(ItemUpdateTest, ACaughtBalloonPaysByTheBalloonsHeldAndHangsOnAHand) {
    // Item x 370 lies left of the hero's x + 22 (402), x 430 right of it.
    struct Catch {
        double x;
        double points;
        int hand;  // the hand it hangs on, -1 none
    };
    const Catch heaven[] = {
        {370, 1000, 0}, {370, 2000, 0}, {430, 3000, 1}, {370, 4000, 0}, {370, 5000, 0},
        {370, 6000, 0}, {370, 7000, 1}, {430, 8000, 1}, {430, 9000, 1}, {430, 10000, 1},
        {430, 10000, -1},  // ten held: the points stay at the tenth value, the hands at ten
    };
    const Catch chaos[] = {
        {430, 1000, 0}, {430, 2000, 0}, {370, 3000, 0}, {430, 4000, 0}, {430, 5000, 0},
        {430, 6000, -1},  // the first hand is full
    };
    struct Run {
        const char* what;
        bool chaos;
        const Catch* catches;
        int count;
    } const runs[] = {{"Heaven", false, heaven, 11}, {"Chaos", true, chaos, 6}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        Reset();
        StageIndex = run.chaos ? 0 : kBonusStage;
        DifficultyIndex = run.chaos ? 1 : 3;
        ChaosMode = run.chaos;
        ScoreMultiplier = 1.0;
        InitBalloonHand(0, 300.0, 300.0, 90.0, 0);
        InitBalloonHand(1, 500.0, 300.0, 90.0, 1);
        int held[2] = {0, 0};
        for (int i = 0; i < run.count; i++) {
            const Catch& c = run.catches[i];
            double before = GameScore;
            ItemRecord& item = Place(0, ITEM_BALLOON, kHeroItemY, c.x);
            int32_t colour = item.frame;
            UpdateItems(1.0);
            ASSERT_EQ(item.depth, -100.0) << i;
            EXPECT_EQ(GameScore - before, c.points) << i;
            if (c.hand >= 0) {
                const BalloonSlot& b = BalloonHands[c.hand].slots[held[c.hand]++];
                EXPECT_TRUE(b.active) << i;
                EXPECT_EQ(b.colour, colour) << i << ": the balloon keeps the item's colour";
            }
            EXPECT_EQ(BalloonCount, held[0] + held[1]) << i;
            for (int h = 0; h < 2; h++) {
                int active = 0;
                for (const BalloonSlot& b : BalloonHands[h].slots) active += b.active;
                EXPECT_EQ(active, held[h]) << i << ", hand " << h;
            }
            EXPECT_EQ(Sounds(), std::vector<int>{29}) << i;
            samples.Stop();
            samples.Start(kItemSounds);
        }
        // Balloons count as seen once and never as taken items.
        EXPECT_EQ(ItemVariantFlags[21], 1);
        EXPECT_EQ(ProgressBlock.awardCounters[3].count, 1u);
        EXPECT_EQ(ProgressBlock.awardCounters[17].count, 0u);
        EXPECT_EQ(Row(ITEM_BALLOON, kItemRowTaken), static_cast<uint32_t>(run.count));
    }
    ChaosMode = 0;
    BalloonCount = 0;
    InitBalloonHand(0, 300.0, 300.0, 90.0, 0);
    InitBalloonHand(1, 500.0, 300.0, 90.0, 1);
}

TEST_F(ItemUpdateTest, ThePickupBoxCountsTouchingEdges) {
    struct Case {
        double x, y;
        bool taken;
    } cases[] = {
        // Box x - 15 .. x + 15 against the hero's 380..420; y - 15 .. y + 25 against 300..380.
        {365.0, 340.0, true}, {364.0, 340.0, false}, {435.0, 340.0, true}, {436.0, 340.0, false},
        {400.0, 275.0, true}, {400.0, 274.0, false}, {400.0, 395.0, true}, {400.0, 396.0, false},
    };
    for (const Case& c : cases) {
        Reset();
        ItemRecord& item = Place(0, ITEM_FOOD, c.y, c.x);
        UpdateItems(1.0);
        EXPECT_EQ(item.depth == -100.0, c.taken) << c.x << ", " << c.y;
    }
    // Nothing is taken once the fall has ended.
    Reset();
    GameOverFlag = 1;
    ItemRecord& item = Place(0, ITEM_FOOD, kHeroItemY);
    UpdateItems(1.0);
    EXPECT_EQ(item.depth, kView + kHeroItemY);
}

// Just below the screen: y 631..669.
constexpr double kBandY = 650.0;

// The Alps: a fruit takes the kind on offer as it rises into the band below
// the screen, is announced by name, and pays by kind, heals fully and halves
// the offer; the snail clears it.
TEST_F(ItemUpdateTest, AlpsFruitIsOfferedByTheFruitLevelAndPaysByKind) {
    struct Case {
        const char* what;
        double level;
        int kind;
        const char* name;
        double points, levelAfter;
    } const cases[] = {
        {"below 1: the cherry", 0.6, 0, "cherry", 100, 0.3},
        {"the pear", 5.5, 5, "pear", 2000, 2.75},
        {"past 9: the snail", 12.0, 9, "snail", 50000, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        StartSpeech();
        AlpsMode = 1;
        StageIndex = 3;
        ScoreMultiplier = 1.0;
        AlpsFruitLevel = c.level;
        ItemRecord& fruit = Place(0, ITEM_FRUIT, kBandY);
        fruit.done = 0;
        UpdateItems(1.0);
        EXPECT_EQ(fruit.frameCount, c.kind);
        EXPECT_EQ(Spoken(), std::vector<std::string>{c.name});
        fruit.depth = kView + kHeroItemY;
        UpdateItems(1.0);
        EXPECT_EQ(fruit.depth, -100.0);
        EXPECT_EQ(GameScore, c.points);
        EXPECT_EQ(HeroState.health, 30.0);
        EXPECT_DOUBLE_EQ(AlpsFruitLevel, c.levelAfter);
        EXPECT_EQ(ItemVariantFlags[30 + c.kind], 1);
        EXPECT_EQ(Sounds(), std::vector<int>{227});
        AlpsMode = 0;
        samples.Stop();
        samples.Start(kItemSounds);
    }
}

TEST_F(ItemUpdateTest, KindsChangeBelowTheScreenAndRestartTheirFrames) {
    struct Case {
        const char* what;
        int kind, items, stage, damage, speedUp, slowDown, eyes;
        int becomes;
    } cases[] = {
        {"speed-up at the top level", ITEM_SPEED_UP, 0, 0, 0, 2, 0, 1, ITEM_SLOW_DOWN},
        {"speed-up, no good items", ITEM_SPEED_UP, 4, 0, 0, 2, 0, 1, ITEM_DEATH},
        {"speed-up, no good items, stage 5", ITEM_SPEED_UP, 4, 5, 0, 2, 0, 1, ITEM_TOXINS},
        {"speed-up, no good items, stage 5, damage", ITEM_SPEED_UP, 4, 5, 4, 2, 0, 1, ITEM_DEATH},
        {"speed-up below the top level", ITEM_SPEED_UP, 0, 0, 0, 1, 0, 1, ITEM_SPEED_UP},
        {"slow-down at the top level", ITEM_SLOW_DOWN, 0, 0, 0, 0, 2, 1, ITEM_SPEED_UP},
        {"good star with five eyes", ITEM_GOOD_EGG, 0, 0, 0, 0, 0, 5, ITEM_BAD_EGG},
        {"bad star with no eyes", ITEM_BAD_EGG, 0, 0, 0, 0, 0, 0, ITEM_GOOD_EGG},
        {"bad star with no eyes, no good items", ITEM_BAD_EGG, 4, 0, 0, 0, 0, 0, ITEM_BAD_EGG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        StageIndex = c.stage;
        GameSettings.gameModeOptions[3] = c.items;
        GameSettings.gameModeOptions[5] = c.damage;
        SpeedItemLevels[0] = c.speedUp;
        SpeedItemLevels[1] = c.slowDown;
        EyeCounts[1] = c.eyes;
        ItemRecord& item = Place(0, c.kind, kBandY);
        item.done = 0;
        item.frame = 3;
        item.frameTimer = 100.0;
        UpdateItems(1.0);
        EXPECT_EQ(item.kind, c.becomes);
        EXPECT_EQ(item.frame, c.becomes == c.kind ? 3 : 0);
        EXPECT_TRUE(item.done);
    }
}

TEST_F(ItemUpdateTest, AGoodStarWithFiveEyesAndNoBadItemsBecomesSomethingHarmless) {
    GameSettings.gameModeOptions[3] = 2;
    EyeCounts[1] = 5;
    for (int n = 0; n < 40; n++) {
        ItemRecord& item = Place(0, ITEM_GOOD_EGG, kBandY);
        item.done = 0;
        UpdateItems(1.0);
        EXPECT_TRUE(item.kind == ITEM_BUBBLE || item.kind == ITEM_HEART || item.kind == ITEM_FOOD ||
                    item.kind == ITEM_DRINK)
            << item.kind;
    }
}

TEST_F(ItemUpdateTest, ItemsAreAnnouncedOnceAsTheyRiseIntoView) {
    struct Case {
        const char* what;
        int kind;
        int theme;
        std::string spoken;
    } cases[] = {
        {"food", ITEM_FOOD, HOLIDAY_NONE, "food"},
        {"good star", ITEM_GOOD_EGG, HOLIDAY_NONE, "good star"},
        {"good egg", ITEM_GOOD_EGG, HOLIDAY_EGGS, "good egg"},
        {"bad gift", ITEM_BAD_EGG, HOLIDAY_GIFTS, "bad gift"},
        {"heart", ITEM_HEART, HOLIDAY_HEARTS, "heart"},
        {"first aid", ITEM_HEART, HOLIDAY_PUMPKINS, "first aid"},
        {"freeze", ITEM_FREEZE, HOLIDAY_NONE, "freeze"},
        {"pumpkin", ITEM_PUMPKIN, HOLIDAY_PUMPKINS, "pumpkin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        StartSpeech();
        EyeCounts[1] = 2;
        HolidayTheme = c.theme;
        ItemRecord& item = Place(0, c.kind, kBandY);
        UpdateItems(1.0);
        UpdateItems(1.0);
        EXPECT_EQ(Spoken(), std::vector<std::string>{c.spoken});
        EXPECT_TRUE(item.announced);
    }
    // The frozen ground turns the freeze into a thaw; the locator ping follows the name.
    Reset();
    StartSpeech();
    GameSettings.speechDetailPing = 1;
    FrozenState = 1;
    Place(0, ITEM_FREEZE, kBandY);
    UpdateItems(1.0);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"thaw"});
    EXPECT_EQ(Sounds(), std::vector<int>{109});
}

TEST_F(ItemUpdateTest, NoAnnouncementsInDemoRunsOrWithoutTheItemsSpeechOption) {
    StartSpeech();
    DemoRunActive = 1;
    Place(0, ITEM_FOOD, kBandY);
    UpdateItems(1.0);
    EXPECT_TRUE(Spoken().empty());
    DemoRunActive = 0;
    GameSettings.speechDetailItems = 0;
    ItemRecord& item = Place(1, ITEM_FOOD, kBandY);
    UpdateItems(1.0);
    EXPECT_TRUE(Spoken().empty());
    EXPECT_FALSE(item.announced);
}

TEST_F(ItemUpdateTest, GoodsAreAnnouncedOnlyWhenWorthMoreThanTheBestSoFar) {
    StartSpeech();
    StageIndex = kBonusStage;
    DifficultyIndex = 0;
    struct Step {
        int value, subKind, direction;
        const char* spoken;
    } steps[] = {
        {300, 0, 0, "goods"}, {200, 1, 0, nullptr}, {300, 2, 0, nullptr},
        {500, 1, 1, "moving goods"}, {10, 10, 0, "grass"},
    };
    std::vector<std::string> expected;
    for (int i = 0; i < 5; i++) {
        ItemRecord& item = Place(i, ITEM_GOODS, kBandY);
        item.value = steps[i].value;
        item.frameCount = steps[i].subKind;
        item.direction = steps[i].direction;
        if (steps[i].spoken) expected.push_back(steps[i].spoken);
        UpdateItems(1.0);
    }
    EXPECT_EQ(Spoken(), expected);
}

TEST_F(ItemUpdateTest, TheMallComboRaisesThePointsOfGoods) {
    StageIndex = kBonusStage;
    DifficultyIndex = 0;
    RisingLevel[1] = -1000.0;
    // Goods of one kind in a row climb the combo table; another kind starts over.
    int kinds[] = {2, 2, 2, 1};
    double expected[] = {100, 200 + 20, 400 + 40, 100 + 60};
    for (int i = 0; i < 4; i++) {
        double before = GameScore;
        ItemRecord& item = Place(0, ITEM_GOODS, kHeroItemY);
        item.frameCount = kinds[i];
        UpdateItems(1.0);
        EXPECT_EQ(GameScore - before, expected[i]) << i;
    }
    EXPECT_EQ(ComboCount, 0);
    EXPECT_EQ(GoodsCollected, 4);
    EXPECT_EQ(MallMoney, 1 + 2 + 4 + 1);
}

// With the Mall's extra set, goods of the fourth kind in a row play the notes
// of a tune, and the fifth in the combo plants the grass: the first item more
// than 700 below the view top turns into it.
TEST_F(ItemUpdateTest, AComboOfFiveInTheExtraSetPlantsTheGrass) {
    StageIndex = kBonusStage;
    DifficultyIndex = 0;
    MallExtraSet = 1;
    RisingLevel[1] = -1000.0;
    ItemRecord& near = Place(1, ITEM_GOODS, 700.0);  // not more than 700 below
    ItemRecord& far = Place(2, ITEM_GOODS, 900.0);
    ItemRecord& farther = Place(3, ITEM_GOODS, 1000.0);
    near.frameCount = far.frameCount = farther.frameCount = 2;
    const int notes[] = {110, 148, 149, 150, 151, 152};
    for (int i = 0; i < 6; i++) {
        ItemRecord& item = Place(0, ITEM_GOODS, kHeroItemY);
        item.frameCount = 3;
        UpdateItems(1.0);
        EXPECT_EQ(item.depth, -100.0) << i;
        EXPECT_EQ(Sounds(), std::vector<int>{notes[i]}) << i;
        samples.Stop();
        samples.Start(kItemSounds);
        EXPECT_EQ(far.frameCount, i < 5 ? 2 : 10) << i;
    }
    EXPECT_EQ(ComboCount, 5);
    EXPECT_EQ(near.frameCount, 2);
    EXPECT_EQ(farther.frameCount, 2) << "only the first";
    // Without the extra set no grass grows.
    Reset();
    StageIndex = kBonusStage;
    DifficultyIndex = 0;
    RisingLevel[1] = -1000.0;
    ItemRecord& other = Place(2, ITEM_GOODS, 900.0);
    for (int i = 0; i < 6; i++) {
        Place(0, ITEM_GOODS, kHeroItemY).frameCount = 3;
        UpdateItems(1.0);
    }
    EXPECT_EQ(ComboCount, 5);
    EXPECT_EQ(other.frameCount, 0);
}

// A key taken in the Mall pays 500 and unlocks its floor's door, which then
// opens for good; in a demo run it only sounds.
TEST_F(ItemUpdateTest, AKeyUnlocksTheDoorOfItsFloor) {
    for (bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demo run" : "run");
        Reset();
        StageIndex = kBonusStage;
        DifficultyIndex = 0;
        RisingLevel[1] = -1000.0;
        DemoRunActive = demo;
        ScoreMultiplier = 1.0;
        PlatformRecord door{};
        door.flags = PlatformDoor;
        door.variant = 2;  // shut until its key is taken
        MallFloors[60].door = &door;
        ItemRecord& key = Place(0, ITEM_KEY, kHeroItemY);
        key.value = 60;
        UpdateItems(1.0);
        EXPECT_EQ(key.depth, -100.0);
        EXPECT_EQ(door.variant, demo ? 2 : 3);
        EXPECT_EQ(GameScore, demo ? 0.0 : 500.0);
        EXPECT_EQ(Sounds(), std::vector<int>{111});
        EXPECT_EQ(ItemVariantFlags[22], demo ? 0 : 1);
        MallFloors[60].door = nullptr;
        samples.Stop();
        samples.Start(kItemSounds);
    }
}

TEST_F(ItemUpdateTest, TheMallsRisingLevelSwallowsItems) {
    StartSpeech();
    StageIndex = kBonusStage;
    DifficultyIndex = 0;
    RisingLevel[0] = 100.0;
    RisingLevel[1] = 200.0;
    GoodsCollected = 3;
    ItemRecord& item = Place(0, ITEM_GOODS, 220.0, 600.0);
    UpdateItems(1.0);
    EXPECT_EQ(item.depth, -150.0);
    EXPECT_EQ(RisingLevel[0], 120.0);
    EXPECT_EQ(GoodsCollected, 0);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"Descend"});
    EXPECT_EQ(Sounds(), std::vector<int>{294});
}

TEST_F(ItemUpdateTest, PlacementMovesItemsOutOfTheWayOrDropsThem) {
    // A platform box across the middle: an item there moves aside.
    AddHitBox(300.0, 500.0, 600.0, 700.0, HITBOX_PLATFORM, nullptr, 0);
    ItemRecord& moved = Place(0, ITEM_FOOD, kBandY, 400.0);
    moved.done = 0;
    UpdateItems(1.0);
    EXPECT_TRUE(moved.done);
    EXPECT_GT(moved.depth, 0.0);
    EXPECT_TRUE(moved.x + 30.0 < 300.0 || moved.x - 30.0 > 500.0) << moved.x;

    // Item boxes are not in the way.
    HitBoxCount = 0;
    AddHitBox(0.0, 800.0, 600.0, 700.0, HITBOX_ITEM, nullptr, 1);
    ItemRecord& kept = Place(0, ITEM_FOOD, kBandY, 400.0);
    kept.done = 0;
    UpdateItems(1.0);
    EXPECT_EQ(kept.x, 400.0);

    // Across the whole width nothing is free: the item is dropped.
    AddHitBox(0.0, 800.0, 600.0, 700.0, HITBOX_PLATFORM, nullptr, 0);
    ItemRecord& dropped = Place(0, ITEM_FOOD, kBandY, 400.0);
    dropped.done = 0;
    UpdateItems(1.0);
    EXPECT_TRUE(dropped.done);
    EXPECT_EQ(dropped.depth, -100.0);

    // A bubble placed near a wall becomes food from its first frame.
    HitBoxCount = 0;
    ItemRecord& bubble = Place(0, ITEM_BUBBLE, kBandY, 200.0);
    bubble.done = 0;
    bubble.frame = 6;
    UpdateItems(1.0);
    EXPECT_EQ(bubble.kind, ITEM_FOOD);
    EXPECT_EQ(bubble.frame, 0);
}

TEST_F(ItemUpdateTest, AFreezeFarUpTheStageIsRemoved) {
    DistanceFallen = 700.0;
    ItemRecord& item = Place(0, ITEM_FREEZE, kBandY);
    item.done = 0;
    UpdateItems(1.0);
    EXPECT_EQ(item.depth, -150.0);
}

class MallFloorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessSetup.difficulty = 0;
        HarnessSetup.stage = kBonusStage;
        HarnessSetup.seed = 11;
        HarnessStartRun(HarnessSetup);
        // The notes the run earns wait in the queue: none opens to pause it.
        TicketTitleEntered = 0;
    }
    // Puts the hero on the floor's own platform and brings the floor into view.
    static void StandOn(int floor) {
        for (PlatformRecord& p : PlatformTable) {
            if (p.kind == 125 && p.variant == floor && !p.removed) {
                HeroPlatform = &p;
                HeroStanding = 1;
                StageScroll.viewDepth = MallFloors[floor].depth - 300.0;
                return;
            }
        }
        FAIL() << "no platform on floor " << floor;
    }
    HarnessRunSetup HarnessSetup;
};

TEST_F(MallFloorsTest, EachNewFloorScoresOnce) {
    GameScore = 0.0;
    StandOn(3);
    UpdateMallFloors(1.0);
    StandOn(5);
    UpdateMallFloors(1.0);
    EXPECT_EQ(GameScore, 102.0 + 104.0);
    UpdateMallFloors(1.0);
    StandOn(4);
    UpdateMallFloors(1.0);
    EXPECT_EQ(GameScore, 102.0 + 104.0);
    EXPECT_FALSE(GameOverFlag);
}

TEST_F(MallFloorsTest, CamerasDropDeepDownAndTheirBeamsWorkDeeperStill) {
    struct Case {
        int floor;
        bool selected;
        bool drops, beam;
    } cases[] = {
        {50, false, false, false}, {79, false, false, false}, {80, false, true, false},
        {109, false, true, false}, {110, false, true, true},   {50, true, true, true},
    };
    constexpr int j = 5;  // at x 403: drops for a hero between x 300 and 450
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << (c.selected ? ", selected" : ""));
        SetUp();
        SelectedStageRun = c.selected;
        HeroHitBox = HitBox{0.0, 10.0, 0.0, 10.0};
        HeroState.x = 380.0;
        StandOn(c.floor);
        MallFloorCount = c.floor;
        MallLamp& camera = MallFloors[c.floor].lamps[j];
        UpdateMallFloors(1.0);
        EXPECT_EQ(camera.swing > 0.0, c.drops);
        // It swings back up and rests for a while before it drops again.
        for (int n = 0; n < 200 && camera.swing > 0.0; n++) UpdateMallFloors(1.0);
        EXPECT_EQ(camera.swing, 0.0);
        if (c.drops) {
            EXPECT_GT(camera.dropCooldown, 0.0);
            UpdateMallFloors(1.0);
            EXPECT_EQ(camera.beamLevel, 0.0);
        }
        // The beam switches over every 60 units where beams work at all.
        bool everOn = false;
        for (int n = 0; n < 130; n++) {
            UpdateMallFloors(1.0);
            everOn = everOn || camera.active;
        }
        EXPECT_EQ(everOn, c.beam);
        // A camera far from the hero's x does not drop.
        EXPECT_EQ(MallFloors[c.floor].lamps[10].swing, 0.0);
    }
    SelectedStageRun = 0;
}

// A camera dropping from a floor the level line has torn down passes the
// platforms in its way; once it has fallen, it explodes against them.
TEST_F(MallFloorsTest, ADroppingCameraMeetsPlatformsOnlyOnceFallen) {
    constexpr int floor = 40, j = 4;
    StageScroll.viewDepth = MallFloors[floor].depth - 300.0;
    HeroStanding = 0;
    HeroHitBox = HitBox{-1000.0, -990.0, -1000.0, -990.0};
    MallLamp& camera = MallFloors[floor].lamps[j];
    camera.state = 10;
    camera.swing = 5.0;
    camera.beamLevel = 0.5;
    PlatformRecord other{};
    HitBoxCount = 0;
    AddHitBox(150.0, 650.0, 150.0, 260.0, HITBOX_PLATFORM, &other, 0);
    UpdateMallFloors(1.0);
    EXPECT_EQ(camera.state, 10);
    EXPECT_EQ(camera.presence, 1.0) << "still dropping: it passes";
    camera.swing = 11.0;
    UpdateMallFloors(1.0);
    EXPECT_EQ(camera.presence, -1.0) << "fallen: it explodes";
    EXPECT_EQ(MallFloors[floor].lamps[j + 1].presence, 1.0);
    HitBoxCount = 0;
}

TEST_F(MallFloorsTest, ACameraThatMeetsTheHeroExplodesAndHurts) {
    StandOn(30);
    MallFloorCount = 30;
    constexpr int j = 2;
    MallLamp& camera = MallFloors[30].lamps[j];
    // The camera's box: x 275..288, 108..89 px above the floor line.
    double line = MallFloors[30].depth - StageScroll.viewDepth;
    HeroHitBox = HitBox{280.0, 320.0, line - 100.0, line};
    HeroState.health = 30.0;
    HeroState.invulnerable = 0.0;
    UpdateMallFloors(1.0);
    EXPECT_EQ(camera.presence, -1.0);
    EXPECT_LT(HeroState.health, 30.0);
    // Destroyed, it stays out of play.
    double health = HeroState.health;
    UpdateMallFloors(1.0);
    EXPECT_EQ(HeroState.health, health);
    EXPECT_EQ(MallFloors[30].lamps[j + 3].presence, 1.0);
}

// Eating the Mall's grass arms the unlock: fifty units of world time later
// the ticket is queued, the extra set is off for good and hard opens its
// tenth stage entry. The run goes on without the extra set: a further combo
// plants no second grass.
TEST_F(MallFloorsTest, EatenGrassUnlocksAfterFiftyUnits) {
    ASSERT_TRUE(MallExtraSet) << "a first Mall run plays with its extra set";
    ASSERT_TRUE(HarnessFrame(17.0));
    RisingLevel[0] = RisingLevel[1] = -1000.0;
    // Goods of a row (10 the grass) at the hero, taken in the next frame.
    auto take = [](int row) {
        ItemRecord& goods = ItemTable[0];
        std::memset(&goods, 0, sizeof goods);
        goods.kind = ITEM_GOODS;
        goods.frameCount = row;
        goods.x = HeroState.x + 20.0;
        goods.depth = StageScroll.viewDepth + HeroState.y + 40.0;
        goods.done = 1;
        ASSERT_TRUE(HarnessFrame(17.0));
        ASSERT_EQ(goods.depth, -100.0) << "the goods are taken";
    };
    take(10);
    for (int n = 0; n < 46; n++) ASSERT_TRUE(HarnessFrame(17.0));
    EXPECT_NE(ProgressBlock.unlockMarkers[13], ']') << "not before fifty units";
    for (int n = 0; n < 6; n++) ASSERT_TRUE(HarnessFrame(17.0));
    EXPECT_EQ(ProgressBlock.unlockMarkers[13], ']');
    EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[2], 10);
    bool queued = false;
    for (int i = 0; i < TicketQueue.count; i++) queued = queued || TicketQueue.entries[i].id == 121;
    EXPECT_TRUE(queued || TicketOpen(121));
    EXPECT_EQ(MallExtraSet, 0);

    // Six goods of row 3 in a row make a combo of five, which with the extra set
    // turns the first item far below the view into grass.
    ItemRecord& below = ItemTable[1];
    std::memset(&below, 0, sizeof below);
    below.kind = ITEM_GOODS;
    below.frameCount = 2;
    below.depth = StageScroll.viewDepth + 900.0;
    take(5);  // a purchase of another row ends any combo
    for (int n = 0; n < 6; n++) take(3);
    ASSERT_EQ(ComboCount, 5);
    for (const ItemRecord& item : ItemTable)
        EXPECT_FALSE(item.kind == ITEM_GOODS && item.frameCount == 10 && item.depth > 0.0) << "a second grass";
}

TEST_F(MallFloorsTest, AHeadlessMallRunEndsAtItsLastFloor) {
    ASSERT_TRUE(HarnessFrame(17.0));
    StandOn(198);
    UpdateMallFloors(1.0);
    EXPECT_EQ(MallFloorCount, 198);
    EXPECT_FALSE(GameOverFlag);
    double before = GameScore;
    StandOn(199);
    UpdateMallFloors(1.0);
    EXPECT_TRUE(GameOverFlag);
    EXPECT_EQ(StageGoalReached, 1);
    EXPECT_EQ(HeroMoveState, 4);
    EXPECT_EQ(MallFloorCount, 199);
    EXPECT_EQ(GameScore - before, 50000.0);
    EXPECT_EQ(ProgressBlock.awardCounters[8].count, 1u);
    // The run's steps after the end: the floor is not won twice, and the
    // rising level is sent to the bottom of the last floor.
    double won = GameScore;
    for (int n = 0; n < 30; n++) ASSERT_TRUE(HarnessFrame(17.0));
    EXPECT_EQ(ProgressBlock.awardCounters[8].count, 1u);
    EXPECT_LE(GameScore, won);
    EXPECT_EQ(RisingLevel[0], 432.0);
}

// A run that speaks, with the items announced as they come into view; what
// was spoken before is forgotten.
void SpeakItemsAloud() {
    GameSettings.speechOn = 1;
    GameSettings.speechVolume = 3;
    GameSettings.speechPitchLevel = 2;
    GameSettings.speechRateLevel = 2;
    GameSettings.speechDetailItems = 1;
    InitSpeech();
    ApplySpeechSettings();
    TestSpeech_ClearRecord();
}

TEST(ItemsInARunTest, ItemsComeIntoViewAreAnnouncedAndTaken) {
    HarnessRunSetup setup;
    setup.difficulty = 1;
    setup.stage = 0;
    setup.seed = 3;
    HarnessStartRun(setup);
    SpeakItemsAloud();
    ASSERT_EQ(HarnessFrames(20, 17.0), 20);

    // An item put where the hero is gets taken by the run's own step.
    ItemRecord& food = ItemTable[kItemTableSize - 1];
    std::memset(&food, 0, sizeof food);
    food.kind = ITEM_FOOD;
    SetObjectFrameCount(&food);
    food.done = 1;
    food.x = (HeroHitBox.x0 + HeroHitBox.x1) / 2.0;
    food.depth = StageScroll.viewDepth + (HeroHitBox.y0 + HeroHitBox.y1) / 2.0 - 5.0;
    ASSERT_TRUE(HarnessFrame(17.0));
    EXPECT_EQ(food.depth, -100.0);
    EXPECT_EQ(ProgressBlock.stageStatistics[1][0].itemRows[ITEM_FOOD][kItemRowTaken], 1u);

    // The stage's own items rise into view: counted and announced by name
    // (the unsteered hero is kept alive at the top of the view meanwhile).
    static const char* const kNames[] = {"food", "drink", "good star", "first aid", "freeze", "bubble",
                                         "speed-up", "death", "bad star", "toxins", "slow-down"};
    bool named = false;
    for (int n = 0; n < 4000 && !named && !GameOverFlag; n++) {
        HeroState.health = kFullHealth;
        HarnessFrame(17.0);
        TestSpeech_FinishSpeaking();
        for (const TestSpokenText& t : TestSpeech_Spoken())
            for (const char* name : kNames) named = named || t.text == std::string(name);
    }
    EXPECT_TRUE(named);
    uint32_t seen = 0;
    for (auto& row : ProgressBlock.stageStatistics[1][0].itemRows) seen += row[kItemRowSeen];
    EXPECT_GT(seen, 0u);
    GameSettings = GameSettingsRecord{};
    SpeechVoice = SpeechVoiceRecord{};
    TestSpeech_Reset();
}

// The special items rise into view in the runs that have them and are
// called by name as they come: the bonus stages' own ball, sun and balloon
// (their stages fall unsteered), and the toxins of a regular stage with the
// "no good" items option (a player steers that fall).
TEST(ItemsInARunTest, EachStagesSpecialItemsAreCalledByName) {
    struct Case {
        const char* name;
        int difficulty, stage;
        int itemsOption;
        int kind;
        bool steered;
    } cases[] = {
        {"ball", 1, kBonusStage, 0, ITEM_BALL, false},
        {"sun", 2, kBonusStage, 0, ITEM_SUN, false},
        {"balloon", 3, kBonusStage, 0, ITEM_BALLOON, false},
        {"toxins", 1, 1, 4, ITEM_TOXINS, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestInput_Reset();
        TestSpeech_Reset();
        HarnessRunSetup setup;
        setup.difficulty = c.difficulty;
        setup.stage = c.stage;
        setup.seed = 5;
        setup.gameModes[3] = c.itemsOption;
        HarnessStartRun(setup);
        SpeakItemsAloud();

        FallBot bot = KeyboardBot(1);
        bool inBand = false, named = false;
        for (int n = 0; n < 20000 && !named && !GameOverFlag; n++) {
            if (c.steered) FallBotFrame(bot);
            if (!HarnessFrame(17.0)) break;
            for (const ItemRecord& item : ItemTable) {
                const double y = std::trunc(item.depth - StageScroll.viewDepth);
                inBand = inBand || (item.kind == c.kind && y - 30.0 > 600.0 && y + 30.0 < 700.0);
            }
            for (const TestSpokenText& t : TestSpeech_Spoken()) named = named || t.text == c.name;
            TestSpeech_ClearRecord();
            TestSpeech_FinishSpeaking();
        }
        FallBotRelease(bot);
        EXPECT_TRUE(inBand) << "no such item came up";
        EXPECT_TRUE(named);
    }
    TestInput_Reset();
    GameSettings = GameSettingsRecord{};
    SpeechVoice = SpeechVoiceRecord{};
    ClearSpeechQueue();
    TestSpeech_Reset();
}

}  // namespace
