// The world step's collision boxes: the list, the item boxes, the platform
// motion queries and the laser jets of the per-platform pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"

namespace {

class CollisionBoxesTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Empties the box list and platform table, parks the items and clears the hero and scroll, so
    // every test and case starts with no boxes.
    static void Reset() {
        HitBoxCount = 0;
        std::memset(PlatformTable, 0, sizeof PlatformTable);
        PlatformCount = 0;
        ParkAllItems(-600.0);
        StageScroll = StageScrollRecord{};
        StageIndex = 0;
        DifficultyIndex = 1;
        HeroState = HeroStateRecord{};
        GameOverFlag = 0;
    }
    // A platform whose own box is (x0, x1, y0, y1) and is listed as kind 2.
    static PlatformRecord* Listed(int index, double x0, double x1, double y0, double y1) {
        PlatformRecord* p = &PlatformTable[index];
        p->hitLeft = x0;
        p->hitRight = x1;
        p->hitTop = y0;
        p->hitBottom = y1;
        p->x = x0;
        p->depth = y0;
        AddHitBox(x0, x1, y0, y1, HITBOX_PLATFORM, p, 0);
        return p;
    }
};

// Adds 200 boxes and checks that each kept its coordinates and item index in its own slot. Once
// the count is set to kHitBoxCapacity, AddHitBox returns -1 and leaves the count unchanged.
TEST_F(CollisionBoxesTest, EveryBoxOfAStepKeepsItsOwnSlot) {
    for (int i = 0; i < 200; i++) AddHitBox(i, i + 1, 0, 1, HITBOX_HAZARD, nullptr, i);
    ASSERT_EQ(HitBoxCount, 200);
    for (int i : {0, 78, 79, 80, 199}) {
        EXPECT_EQ(HitBoxes[i].x0, i);
        EXPECT_EQ(HitBoxItemIndex[i], i);
    }
    HitBoxCount = kHitBoxCapacity;
    EXPECT_EQ(AddHitBox(0, 1, 0, 1, HITBOX_HAZARD, nullptr, 0), -1) << "a full list takes nothing more";
    EXPECT_EQ(HitBoxCount, kHitBoxCapacity);
}

// The mover's box is widened by 5 on each side and by 20 above and below. A box whose edge sits
// exactly on the widened edge (250, 90 or 140) blocks, and one unit further is clear. A dx of 1
// brings x 251 back into reach. Item boxes and the mover's own boxes never block. A box within one
// unit of the mover's own box is passed over as well.
TEST_F(CollisionBoxesTest, CanMovePlatformStopsAtBoxesInTheWay) {
    struct Case {
        const char* what;
        int kind;
        bool ownedByMover;
        double x0, x1, y0, y1;
        double dx, dy;
        bool allowed;
    } cases[] = {
        {"nothing near", HITBOX_PLATFORM, false, 400, 440, 100, 110, 5, 0, true},
        {"touching the widened right edge", HITBOX_PLATFORM, false, 250, 300, 100, 110, 0, 0, false},
        {"one past the widened right edge", HITBOX_PLATFORM, false, 251, 300, 100, 110, 0, 0, true},
        {"the move brings it into reach", HITBOX_PLATFORM, false, 251, 300, 100, 110, 1, 0, false},
        {"touching the widened top", HITBOX_HAZARD, false, 200, 240, 60, 90, 0, 0, false},
        {"touching the widened bottom", HITBOX_STAGE_BOTTOM, false, 0, 800, 140, 200, 0, 0, false},
        {"one below the widened bottom", HITBOX_STAGE_BOTTOM, false, 0, 800, 141, 200, 0, 0, true},
        {"items never block", HITBOX_ITEM, false, 200, 240, 100, 120, 0, 0, true},
        {"its own platform box", HITBOX_PLATFORM, true, 210, 230, 100, 110, 0, 0, true},
        {"a copy of its own box", HITBOX_HAZARD, false, 200.4, 245.9, 100.2, 120.7, 0, 0, true},
    };
    for (const Case& c : cases) {
        Reset();
        // The mover's box is 200..245 by 100..120: widened 195..250 by 90..140.
        PlatformRecord* mover = &PlatformTable[0];
        mover->hitLeft = 200;
        mover->hitRight = 245;
        mover->hitTop = 100;
        mover->hitBottom = 120;
        // The box belongs either to the mover or to another platform slot, which decides whether
        // it counts as the mover's own.
        AddHitBox(c.x0, c.x1, c.y0, c.y1, c.kind, c.ownedByMover ? mover : &PlatformTable[1], 0);
        EXPECT_EQ(CanMovePlatform(mover, c.dx, c.dy), c.allowed) << c.what;
    }
}

// Boxes are 0 mover, 1 hazard, 2 touching, 3 inside and 4 above. Only platform boxes are looked
// at, and the first overlap in list order is returned. Once box 2's owner is set to the mover, it
// counts as the mover's own and inside is found instead. Moved by (50, -5), the mover spans
// 250..290 by 95..105, which reaches above's box (bottom at 82) but no longer inside's.
TEST_F(CollisionBoxesTest, PlatformMoveIsClearAndTheFirstOverlap) {
    PlatformRecord* mover = Listed(0, 200, 240, 100, 110);
    AddHitBox(240, 300, 120, 130, HITBOX_HAZARD, nullptr, 0);  // not a platform: ignored
    PlatformRecord* touching = Listed(1, 245, 290, 123, 130);  // margins 5 and 13: touching
    PlatformRecord* inside = Listed(2, 210, 230, 100, 110);    // listed later
    PlatformRecord* above = Listed(3, 240, 290, 75, 82);       // within reach once moved up
    EXPECT_FALSE(PlatformMoveIsClear(mover, 0, 0));
    EXPECT_EQ(FindOverlappingPlatform(mover, 0, 0), touching) << "list order decides";
    HitBoxOwnerPlatform[2] = mover;  // its own boxes never count
    EXPECT_EQ(FindOverlappingPlatform(mover, 0, 0), inside);
    EXPECT_EQ(FindOverlappingPlatform(mover, 0, -5), inside);
    EXPECT_EQ(FindOverlappingPlatform(mover, 50, -5), above);
    EXPECT_TRUE(PlatformMoveIsClear(mover, -100, 0));
    EXPECT_EQ(FindOverlappingPlatform(mover, -100, 0), nullptr);
}

// MovePlatform shifts only the platform boxes owned by p (boxes 0 and 3). Box 1, a hazard box
// owned by p, and box 2, another platform's box, stay put. It also moves x and depth, and moves
// work3 by dx when PlatformObject is set. hitLeft is left unchanged.
TEST_F(CollisionBoxesTest, MovePlatformCarriesItsBoxesAndObject) {
    PlatformRecord* p = Listed(0, 200, 240, 100, 110);
    AddHitBox(200, 240, 100, 110, HITBOX_HAZARD, p, 0);  // a feature box: stays
    Listed(1, 200, 240, 100, 110);
    AddHitBox(300, 340, 100, 110, HITBOX_PLATFORM, p, 0);  // a second box of its own
    p->flags = PlatformObject;
    p->work3 = 220;
    MovePlatform(p, 3, -2);
    EXPECT_EQ(HitBoxes[0].x0, 203);
    EXPECT_EQ(HitBoxes[0].y1, 108);
    EXPECT_EQ(HitBoxes[3].x1, 343);
    EXPECT_EQ(HitBoxes[1].x0, 200);
    EXPECT_EQ(HitBoxes[2].x0, 200);
    EXPECT_EQ(p->x, 203);
    EXPECT_EQ(p->depth, 98);
    EXPECT_EQ(p->work3, 223);
    EXPECT_EQ(p->hitLeft, 200) << "the platform update recomputes its own box";
    // A work3 of 0 means no attached object, so it stays 0 after the move.
    p->work3 = 0;
    MovePlatform(p, 3, 0);
    EXPECT_EQ(p->work3, 0) << "no attached object";
}

// An item's box is 30 square around its truncated position, relative to the view. Item 0 at x
// 300.7 and depth 1200.5 gives 285..315 by 185..215. The balloon (kind 14), swayed fully right,
// gets 405..435 by 80..110. Items exactly 100 above or 850 below the view get no box.
TEST_F(CollisionBoxesTest, ItemBoxesNearTheViewAndTheBalloonSway) {
    StageScroll.viewDepth = 1000.0;
    ItemTable[0] = ItemRecord{};
    ItemTable[0].x = 300.7;
    ItemTable[0].depth = 1200.5;
    ItemTable[1] = ItemRecord{};
    ItemTable[1].kind = 14;
    ItemTable[1].x = 400;
    ItemTable[1].depth = 1100;
    ItemTable[1].frameTimer = M_PI / 2;  // swayed fully right
    ItemTable[2] = ItemRecord{};
    ItemTable[2].depth = 900.0;  // exactly 100 above the view: out
    ItemTable[3] = ItemRecord{};
    ItemTable[3].depth = 1850.0;  // exactly 850 below: out
    AddItemCollisionBoxes();
    ASSERT_EQ(HitBoxCount, 2);
    EXPECT_EQ(HitBoxKinds[0], HITBOX_ITEM);
    EXPECT_EQ(HitBoxItemIndex[0], 0);
    EXPECT_EQ(HitBoxes[0].x0, 285);
    EXPECT_EQ(HitBoxes[0].x1, 315);
    EXPECT_EQ(HitBoxes[0].y0, 185);
    EXPECT_EQ(HitBoxes[0].y1, 215);
    EXPECT_EQ(HitBoxItemIndex[1], 1);
    EXPECT_EQ(HitBoxes[1].x0, 405);
    EXPECT_EQ(HitBoxes[1].x1, 435);
    EXPECT_EQ(HitBoxes[1].y0, 80);
    EXPECT_EQ(HitBoxes[1].y1, 110);
}

TEST_F(CollisionBoxesTest, LaserJetsTheirBoxTriggerAndFrames) {
    struct Case {
        const char* what;
        int direction;
        double heroX, heroY;
        double boxTop, boxBottom;
        bool fires;
    } cases[] = {
        {"down, hero below in reach", 0, 300, 400, 322, 351, true},
        {"down, hero too far right", 0, 360, 400, 322, 351, false},
        {"up, hero above", 1, 300, 100, 266, 309, true},
        {"right, hero level and right", 2, 400, 260, 266, 309, true},
        {"right, hero below the jet", 2, 400, 320, 266, 309, false},
        {"left, hero left", 3, 200, 260, 266, 309, true},
    };
    for (const Case& c : cases) {
        Reset();
        PlatformCount = 1;
        PlatformRecord& p = PlatformTable[0];
        p.x = 300;
        p.width = 40;  // jet centre 320
        p.depth = 300;
        p.stage = 4;
        p.flags = PlatformLaser;
        p.direction = c.direction;
        p.frameCount = 5;
        p.featureTimer = 0.5;
        HeroState.x = c.heroX;
        HeroState.y = c.heroY;
        UpdatePlatformCollisionBoxes(1.0);
        ASSERT_EQ(HitBoxCount, 1) << c.what;
        EXPECT_EQ(HitBoxKinds[0], HITBOX_HAZARD) << c.what;
        EXPECT_EQ(HitBoxOwnerPlatform[0], nullptr) << c.what;
        EXPECT_EQ(HitBoxes[0].x0, 310) << c.what;
        EXPECT_EQ(HitBoxes[0].x1, 329) << c.what;
        EXPECT_EQ(HitBoxes[0].y0, c.boxTop) << c.what;
        EXPECT_EQ(HitBoxes[0].y1, c.boxBottom) << c.what;
        EXPECT_EQ(p.monsterOffset, c.fires ? 30.0 : 0.0) << c.what;
        EXPECT_EQ(p.spikeState, 1) << c.what;
        EXPECT_EQ(p.featureTimer, 4.5) << c.what;
    }
    // A firing jet runs its time out before it can fire again.
    Reset();
    PlatformCount = 1;
    PlatformTable[0].stage = 4;
    PlatformTable[0].flags = PlatformLaser;
    PlatformTable[0].monsterOffset = 10.0;
    UpdatePlatformCollisionBoxes(4.0);
    EXPECT_EQ(PlatformTable[0].monsterOffset, 6.0);
    UpdatePlatformCollisionBoxes(8.0);
    EXPECT_EQ(PlatformTable[0].monsterOffset, 0.0);
}

// The three lasers lie at depths 100, 500 and 900. In a regular stage only the first PlatformCount
// (2) are visited. In stage 7 at difficulty 2 the ones within 850 below the view at 0 are visited,
// which are again 100 and 500.
TEST_F(CollisionBoxesTest, PassVisitsTheWalkedPlatformsInRegularStagesAndTheNearOnesInTheBonusStage) {
    for (int i = 0; i < 3; i++) {
        PlatformTable[i].stage = 4;
        PlatformTable[i].flags = PlatformLaser;
        PlatformTable[i].depth = 100.0 + 400.0 * i;  // 100, 500, 900
    }
    PlatformCount = 2;
    UpdatePlatformCollisionBoxes(1.0);
    EXPECT_EQ(HitBoxCount, 2) << "platforms below the walk's count are passed";
    // The count is cleared so the second pass's boxes are counted on their own.
    HitBoxCount = 0;
    StageIndex = 7;
    DifficultyIndex = 2;
    UpdatePlatformCollisionBoxes(1.0);
    EXPECT_EQ(HitBoxCount, 2) << "the bonus stage takes those within 850 below the view";
}

}  // namespace
