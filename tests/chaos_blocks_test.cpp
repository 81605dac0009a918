// Chaos runs' pushable blocks breaking on what they touch.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/progress.h"
#include "game/bonus/chaos_blocks.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/world/background_objects.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"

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

}  // namespace
