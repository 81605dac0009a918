// Chaos runs' pushable blocks: breaking on what they touch, and going where
// the hero on one pushes it; the hero made small and big again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/progress.h"
#include "game/bonus/chaos_blocks.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/run/game_frame.h"
#include "game/items/items.h"
#include "game/world/background_objects.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/world_step.h"
#include "platform/test/test_input.h"
#include "tests/run_harness.h"

namespace {

constexpr int kBrokenPlatforms = 9;

class ChaosBlocksTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        HitBoxCount = 0;
        std::memset(PlatformTable, 0, sizeof PlatformTable);
        std::memset(BreakPieces, 0, sizeof BreakPieces);
        StageScroll = StageScrollRecord{};
        ProgressBlock = ProgressBlockRecord{};
        GameOverFlag = DemoRunActive = CinematicActive = 0;
        ScriptedSceneActive = 0;
        SpeedIndex = 4;  // 100 percent: a step's real time is one step
    }
    static uint32_t Broken() { return ProgressBlock.awardCounters[kBrokenPlatforms].count; }
    // A platform of the kind listed with the box (x0, x1, y0, y1).
    static PlatformRecord* Listed(int index, int kind, double x0, double x1, double y0, double y1) {
        PlatformRecord* p = &PlatformTable[index];
        p->kind = kind;
        p->x = x0;
        p->depth = 500.0 + y0;
        AddHitBox(x0, x1, y0, y1, HITBOX_PLATFORM, p, 0);
        return p;
    }
    static int ActivePieces() {
        int n = 0;
        for (const BreakPiece& piece : BreakPieces) n += piece.active != 0.0;
        return n;
    }
    static bool IsBroken(const PlatformRecord* p) { return p->removed && p->depth == -600.0; }
};

TEST_F(ChaosBlocksTest, TwoTouchingBlocksBreakTogether) {
    PlatformRecord* a = Listed(0, 100, 200, 280, 100, 140);
    PlatformRecord* b = Listed(1, 103, 280, 360, 140, 180);  // corner to corner
    PlatformRecord* apart = Listed(2, 101, 400, 480, 100, 140);
    CollideChaosBlocks(1.0);
    EXPECT_TRUE(IsBroken(a));
    EXPECT_TRUE(IsBroken(b));
    EXPECT_FALSE(apart->removed);
}

TEST_F(ChaosBlocksTest, EveryFurtherBoxABlockTouchesCountsItAgain) {
    Listed(0, 100, 200, 280, 100, 140);
    Listed(1, 101, 280, 360, 100, 140);
    CollideChaosBlocks(1.0);
    EXPECT_EQ(Broken(), 2u) << "the pair counts each block once";
    EXPECT_EQ(ActivePieces(), 16);

    Reset();
    AddHitBox(0, 800, 130, 200, HITBOX_STAGE_BOTTOM, nullptr, 0);
    Listed(1, 100, 200, 280, 100, 140);
    Listed(2, 101, 280, 360, 60, 100);  // touches the first block only
    AddHitBox(270, 290, 90, 95, HITBOX_HAZARD, nullptr, 0);  // an arrow on the second
    CollideChaosBlocks(1.0);
    // The first block breaks on the stage bottom, then the pair breaks the
    // second and the first again; the second, already broken, is not tested
    // against the arrow.
    EXPECT_EQ(Broken(), 3u);

    Reset();
    DemoRunActive = 1;
    Listed(0, 100, 200, 280, 100, 140);
    Listed(1, 101, 280, 360, 100, 140);
    CollideChaosBlocks(1.0);
    EXPECT_EQ(Broken(), 0u) << "a demo run counts nothing";
}

TEST_F(ChaosBlocksTest, WhatABlockTouchesDecidesWhetherItBreaks) {
    struct Case {
        const char* what;
        int kind;
        int ownerKind;  // a platform box's owner kind, 0 for none
        bool breaks;
    } cases[] = {
        {"an item", HITBOX_ITEM, 0, false},
        {"a balloon", HITBOX_BALLOON, 0, false},
        {"the stage bottom", HITBOX_STAGE_BOTTOM, 0, true},
        {"an arrow", HITBOX_HAZARD, 0, true},
        {"a sentry", HITBOX_SENTRY, 0, true},
        {"an ordinary platform", HITBOX_PLATFORM, 5, true},
    };
    for (const Case& c : cases) {
        Reset();
        PlatformRecord* block = Listed(0, 102, 200, 280, 100, 140);
        PlatformRecord* owner = nullptr;
        if (c.ownerKind) {
            owner = &PlatformTable[1];
            owner->kind = c.ownerKind;
            owner->depth = 700.0;
        }
        AddHitBox(250, 300, 130, 150, c.kind, owner, 0);
        CollideChaosBlocks(1.0);
        EXPECT_EQ(IsBroken(block), c.breaks) << c.what;
        if (owner) {
            EXPECT_FALSE(owner->removed) << "only blocks break";
        }
    }
}

TEST_F(ChaosBlocksTest, BrokenPiecesDriftAndFadeInRealTime) {
    BreakPieces[0] = BreakPiece{10.0, 20.0, 1.0, -2.0, 0.25, 0.5, 100, {0, 0}, 1.0};
    CollideChaosBlocks(1.0);
    EXPECT_DOUBLE_EQ(BreakPieces[0].x, 11.0);
    EXPECT_DOUBLE_EQ(BreakPieces[0].y, 18.0);
    EXPECT_DOUBLE_EQ(BreakPieces[0].alpha, 0.25);
    CollideChaosBlocks(1.0);
    EXPECT_EQ(BreakPieces[0].active, 0.0) << "faded out";
    EXPECT_DOUBLE_EQ(BreakPieces[0].x, 12.0);
    CollideChaosBlocks(1.0);
    EXPECT_DOUBLE_EQ(BreakPieces[0].x, 12.0) << "a free piece stays";
}

constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;

// A push block that does not also move by itself.
bool IsBlock(const PlatformRecord* p) {
    return p && p->kind >= 100 && p->kind <= 103 && !(p->flags & (PlatformMovesSideways | PlatformMovesUpDown));
}

void Hold(int* held, int want) {
    if (want == *held) return;
    if (*held) TestInput_SetKeyDown(*held, false);
    if (want) TestInput_SetKeyDown(want, true);
    *held = want;
}

// A Chaos run whose hero steers, by the arrow keys, for the first block
// coming up below him until he stands on it; nullptr when he never does.
PlatformRecord* StandOnABlock(uint32_t seed, double ms) {
    TestInput_Reset();
    HarnessRunSetup setup;
    setup.mode = HarnessMode::Chaos;
    setup.seed = seed;
    HarnessStartRun(setup);
    int held = 0;
    for (int n = 0; n < 50000 / ms && !GameOverFlag; n++) {
        const PlatformRecord* target = nullptr;
        for (int i = 0; i < PlatformCount && !target; i++) {
            const PlatformRecord& p = PlatformTable[i];
            const double sy = p.depth - StageScroll.viewDepth;
            if (IsBlock(&p) && p.depth > 0.0 && sy > HeroState.y + 85.0 && sy < 600.0) target = &p;
        }
        const double aim = target ? target->x + 16.0 : HeroState.x;
        Hold(&held, aim > HeroState.x + 3.0 ? kVkRight : (aim < HeroState.x - 3.0 ? kVkLeft : 0));
        HarnessFrame(ms);
        if (IsBlock(HeroPlatform) && HeroStanding) {
            Hold(&held, 0);
            return HeroPlatform;
        }
    }
    Hold(&held, 0);
    return nullptr;
}

// The hero on a block walks it along: it slides under his feet and keeps
// there, goes right as he walks right, and sinks with the view a little
// slower than the view goes down, until it breaks on what it meets (past x
// 580 at the latest).
TEST(ChaosBlockRideTest, TheHeroPushesTheBlockHeStandsOn) {
    for (double ms : {10.0, 17.0, 33.0}) {
        SCOPED_TRACE(::testing::Message() << ms << " ms frames");
        PlatformRecord* block = nullptr;
        for (uint32_t seed : {1u, 4u, 5u, 7u, 8u}) {
            block = StandOnABlock(seed, ms);
            if (block) break;
        }
        ASSERT_NE(block, nullptr) << "the hero never stood on a block";
        const uint32_t broken = ProgressBlock.awardCounters[9].count;
        const double start = block->x;
        TestInput_SetKeyDown(kVkRight, true);
        bool underFeet = false, gone = false;
        for (int n = 0; n < 10000 / ms && !GameOverFlag; n++) {
            const double x = block->x, depth = block->depth, speed = HeroState.speedX;
            const double sinking =
                ScrollSpeedTable[DifficultyIndex & 3][HighestStage < 0 ? 0 : (HighestStage > 9 ? 9 : HighestStage)] - 0.3;
            HarnessFrame(ms);
            // Pushed past 580 it breaks at the start of its next update.
            for (int k = 0; k < 3 && block->x > 580.0 && block->depth != -600.0; k++) HarnessFrame(ms);
            if (block->depth == -600.0) {
                EXPECT_EQ(ProgressBlock.awardCounters[9].count, broken + 1);
                EXPECT_NE(HeroPlatform, block);
                gone = true;
                break;
            }
            ASSERT_EQ(HeroPlatform, block) << "frame " << n << ", hero at " << HeroState.x << ", block at " << block->x;
            EXPECT_NEAR(block->depth - depth, sinking * ms / 17.0, 1e-6) << "frame " << n;
            EXPECT_LE(block->x, 580.0 + 8.0 * ms / 17.0) << "frame " << n;
            // Once it has slid under his feet (hero x - 16) it stays there.
            const double offset = HeroState.x - block->x;
            underFeet = underFeet || std::fabs(offset - 16.0) < 0.5;
            if (!underFeet) continue;
            EXPECT_GE(offset, 14.0 - 2.0 * ms / 17.0) << "frame " << n;
            EXPECT_LE(offset, 17.0 + 2.0 * ms / 17.0) << "frame " << n;
            if (speed > 0.5) {
                EXPECT_GT(block->x, x) << "frame " << n;
            }
        }
        EXPECT_TRUE(underFeet);
        EXPECT_TRUE(gone) << "the block never broke";
        EXPECT_GT(block->x - start, 40.0) << "pushed right";
        TestInput_Reset();
    }
}

// The maxi/mini item shrinks the Chaos hero to half his size, 0.02 a step,
// which doubles his points; a second one makes him whole again.
TEST(ChaosBlockRideTest, TheMaxiMiniItemShrinksTheHeroAndASecondGrowsHimBack) {
    for (double ms : {10.0, 17.0, 33.0}) {
        SCOPED_TRACE(::testing::Message() << ms << " ms frames");
        TestInput_Reset();
        HarnessRunSetup setup;
        setup.mode = HarnessMode::Chaos;
        setup.seed = 5;
        HarnessStartRun(setup);
        ASSERT_EQ(HarnessFrames(10, ms), 10);
        // Items put on the hero, taken by the run's own steps.
        auto take = [ms](int kind) {
            ItemRecord& item = ItemTable[kItemTableSize - 1];
            std::memset(&item, 0, sizeof item);
            item.kind = kind;
            SetObjectFrameCount(&item);
            item.done = 1;
            item.x = (HeroHitBox.x0 + HeroHitBox.x1) / 2.0;
            item.depth = StageScroll.viewDepth + (HeroHitBox.y0 + HeroHitBox.y1) / 2.0 - 5.0;
            HarnessFrame(ms);
            return item.depth == -100.0;
        };
        const double wide = HeroHitBox.x1 - HeroHitBox.x0;
        const double before = GameScore;
        ASSERT_TRUE(take(ITEM_FOOD));
        const double fullSizePoints = GameScore - before;
        ASSERT_TRUE(take(ITEM_MAXI_MINI));
        double scale = HeroScale;
        int frames = 1;
        for (; frames < 200 && HeroScale > 0.5; frames++) {
            HarnessFrame(ms);
            EXPECT_LE(HeroScale, scale);
            scale = HeroScale;
        }
        EXPECT_EQ(HeroScale, 0.5);
        EXPECT_NEAR(frames * ms / 17.0, 25.0, 2.0 * ms / 17.0) << "25 steps from 1.0 to 0.5";
        EXPECT_NEAR(HeroHitBox.x1 - HeroHitBox.x0, wide * 0.5, 1.0);
        const double small = GameScore;
        ASSERT_TRUE(take(ITEM_FOOD));
        EXPECT_NEAR(GameScore - small, 2.0 * fullSizePoints, 1.0 * ms / 17.0 + 1.0) << "a small hero's points count twice";
        ASSERT_TRUE(take(ITEM_MAXI_MINI));
        for (frames = 0; frames < 200 && HeroScale < 1.0; frames++) HarnessFrame(ms);
        EXPECT_EQ(HeroScale, 1.0);
        EXPECT_NEAR(HeroHitBox.x1 - HeroHitBox.x0, wide, 1.0);
    }
}

}  // namespace
