// The Mall's layers drawn against the recording GL backend: floors torn down
// by the level line while they are drawn, the slots and floor numbers, the
// porters seen, the blocky form, the closing structure and the story figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/bonus/sentries.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/scenes/scenes.h"
#include "game/world/collision_boxes.h"
#include "game/world/platform_record.h"
#include "game/world/platform_update.h"
#include "game/world/world_step.h"
#include "platform/qgl.h"
#include "render/frame/run_frame.h"
#include "render/stage/mall.h"
#include "render/stage/mall_end_structure.h"
#include "tests/drawn_quads.h"

namespace {

constexpr int kPlatformSheet = 155;

class MallDrawingTest : public ::testing::Test {
protected:
    int nextPiece = 0;

    static void ResetWorld() {
        GameSettings = GameSettingsRecord{};
        StageIndex = kBonusStage;
        DifficultyIndex = 0;
        GameOverFlag = 0;
        HeroMoveState = 0;
        HeroPlatform = nullptr;
        StageScroll = StageScrollRecord{};
        RisingLevel[0] = RisingLevel[1] = 20.0;
        std::memset(MallFloors, 0, sizeof MallFloors);
        for (MallFloorRecord& f : MallFloors) {
            f.depth = 1e6;  // far below, out of the way
            for (MallLamp& lamp : f.lamps) lamp.presence = -1.0;
        }
        std::memset(MallRobots, 0, sizeof MallRobots);
        for (PorterRecord& p : Porters) p = PorterRecord{};
        PorterCount = 0;
        ActivePorter = 0;
        for (SentryRecord& s : SentryTable) s = SentryRecord{};
        SentryCount = 0;
        for (PlatformRecord& p : PlatformTable) p = PlatformRecord{};
        for (DialogueBubble& b : DialogueBubbles) b = DialogueBubble{};
        EndingClock = 0.0;
        CinematicActive = 0;
        ScriptedSceneActive = 0;
        FadeToBlack[0] = 0;
        ScreenFadeAlpha = 0.0;
    }
    void SetUp() override {
        ResetWorld();
        NameTextureSlotsForQuads();
        QGL_InitRecording();
    }
    void TearDown() override {
        ResetWorld();
        for (GLuint& name : TextureNames) name = 0;
    }

    PlatformRecord* Piece(int floor, double x0, double x1) {
        PlatformRecord& p = PlatformTable[nextPiece++];
        p.kind = 125;
        p.variant = floor;
        p.flags = PlatformFloor;
        p.x = x0;
        p.width = static_cast<int32_t>(x1 - x0);
        p.depth = MallFloors[floor].depth;
        return &p;
    }
    // A floor at `depth` with a hole over slots hole, hole + 1 (none for 0),
    // and its cameras hanging.
    void Floor(int index, double depth, int number, int hole) {
        MallFloorRecord& f = MallFloors[index];
        f.depth = depth;
        f.number = number;
        for (MallLamp& lamp : f.lamps) lamp.presence = 1.0;
        if (hole == 0) {
            Piece(index, 140, 660);
            return;
        }
        f.holeCount = 1;
        f.holes[0] = static_cast<int8_t>(hole);
        Piece(index, 140, 140 + 40 * hole);
        Piece(index, 140 + 40 * (hole + 2), 660);
    }
    static std::vector<Quad> Drawn(void (*draw)()) {
        QGL_ClearRecording();
        draw();
        return DrawnQuads();
    }
    static std::vector<Quad> OfSlot(const std::vector<Quad>& quads, int slot) {
        std::vector<Quad> out;
        std::copy_if(quads.begin(), quads.end(), std::back_inserter(out), [&](const Quad& q) { return q.slot == slot; });
        return out;
    }
};

TEST_F(MallDrawingTest, TheLevelLineWrecksEachFloorOnceEvenOffScreen) {
    StageScroll.viewDepth = 1000;
    RisingLevel[1] = 300;
    Floor(0, 500, 200, 3);   // 500 px above the view: reached by the line
    Floor(1, 1900, 199, 0);  // below the screen: untouched
    MallFloors[0].porter = 1;
    PorterCount = 1;
    Porters[1].depth = 500;
    MallFloors[1].lamps[3].presence = -1.0;
    for (MallLamp& lamp : MallFloors[1].lamps) lamp.active = 1;

    Drawn(DrawMallFloors);
    EXPECT_EQ(MallFloors[0].wrecked, 1);
    EXPECT_EQ(MallFloorSlotBits(0), 0u);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(PlatformTable[i].flags, static_cast<uint32_t>(PlatformCrumbles));
        EXPECT_DOUBLE_EQ(PlatformTable[i].breakTimer, 1.0);
    }
    EXPECT_DOUBLE_EQ(Porters[1].depth, -600.0);
    for (int k = 0; k < 11; k++) {
        const MallLamp& lamp = MallFloors[1].lamps[k];
        if (k == 3) {
            EXPECT_EQ(lamp.state, 0) << "an absent camera stays as it is";
            continue;
        }
        EXPECT_EQ(lamp.state, 10);
        EXPECT_DOUBLE_EQ(lamp.beamLevel, 0.5);
        EXPECT_EQ(lamp.active, 0);
    }
    EXPECT_EQ(MallFloors[1].wrecked, 0);
    EXPECT_EQ(PlatformTable[2].flags, static_cast<uint32_t>(PlatformFloor));

    // Drawn again: the floor is not torn down a second time.
    PlatformTable[0].breakTimer = 0.4;
    Drawn(DrawMallFloors);
    EXPECT_DOUBLE_EQ(PlatformTable[0].breakTimer, 0.4);
}

// A camera's beam turns 22 times as far as the camera: aimed at a hero
// right under it, it points down onto him; turned fully right, it crosses
// the shop to the right wall.
TEST_F(MallDrawingTest, CameraBeamsSweepDownOntoTheHeroAndOverToTheRightWall) {
    Floor(0, 500, 200, 0);
    MallLamp& camera = MallFloors[0].lamps[5];  // beam from x 404, screen y 401
    for (MallLamp& lamp : MallFloors[0].lamps) lamp.presence = -1.0;
    camera.presence = 1.0;
    camera.active = 1;
    HitBoxCount = 0;
    SolidBoxCount = 0;

    camera.angle = 4 * 3.141592 / 180;  // the aim of a camera at a hero under it
    HeroHitBox = HitBox{390.0, 420.0, 430.0, 470.0};
    LaserDamage = 0.0;
    Drawn(DrawMallFloors);
    EXPECT_DOUBLE_EQ(LaserDamage, 0.05);

    camera.angle = 0.13;  // the furthest it turns
    HeroHitBox = HitBox{-1000, -1000, -1000, -1000};
    LaserDamage = 0.0;
    const std::vector<Quad> beam = OfSlot(Drawn(DrawMallFloors), -1);
    ASSERT_FALSE(beam.empty());
    const double length = beam[0].x1 - beam[0].x0;
    EXPECT_NEAR(404.0 - length * std::cos(0.13 * 22), 648.0, 3.0) << "the beam ends at the right wall";
    EXPECT_EQ(LaserDamage, 0.0);
    HitBoxCount = 0;
    HeroHitBox = HitBox{};
}

TEST_F(MallDrawingTest, SlotsHeroSlotAndFloorNumbers) {
    StageScroll.viewDepth = 0;
    Floor(5, 200, 57, 3);  // floor line G = 600 - 200 - 17 = 383
    HeroPlatform = &PlatformTable[0];
    HeroState.x = 180;  // slot 1
    const std::vector<Quad> quads = OfSlot(Drawn(DrawMallFloors), kPlatformSheet);
    int slots = 0, heroSlots = 0;
    std::vector<int> digits;
    for (const Quad& q : quads) {
        if (q.v == 73 || q.v == 74) continue;  // the cameras and their posts
        if (q.v >= 199) {
            EXPECT_EQ(q.v, 199) << "odd floor numbers use the upper digit row";
            digits.push_back(q.u / 22);
            continue;
        }
        EXPECT_DOUBLE_EQ(q.y0, 600 - (383 + 24));
        EXPECT_DOUBLE_EQ(q.y1, 600 - 383);
        slots++;
        if (q.v == 48) {
            heroSlots++;
            EXPECT_DOUBLE_EQ(q.x0, 180);
        }
    }
    EXPECT_EQ(slots, 11) << "the hole leaves slots 3 and 4 bare";
    EXPECT_EQ(heroSlots, 1);
    EXPECT_EQ(digits, (std::vector<int>{0, 5, 7}));

    // With a porter the holes' slots are drawn too; floor 1 shows no number.
    MallFloors[5].porter = 1;
    MallFloors[5].number = 1;
    int drawn = 0;
    for (const Quad& q : OfSlot(Drawn(DrawMallFloors), kPlatformSheet)) {
        if (q.v == 73 || q.v == 74) continue;
        EXPECT_LT(q.v, 199);
        drawn++;
    }
    EXPECT_EQ(drawn, 13);
}

TEST_F(MallDrawingTest, PortersSeenBetweenTheScreenEdges) {
    StageScroll.viewDepth = 100;
    PorterCount = 1;
    Porters[1].x = 300;
    Porters[1].span = 120;
    struct Case {
        double screenY;
        int seen;
        size_t quads;
    };
    for (const Case c : {Case{0, 0, 2}, Case{1, 1, 2}, Case{568, 1, 2}, Case{569, 0, 2}, Case{651, 0, 0}}) {
        Porters[1].depth = 100 + c.screenY;
        ActivePorter = 7;
        EXPECT_EQ(Drawn(DrawPorters).size(), c.quads) << c.screenY;
        EXPECT_EQ(ActivePorter, c.seen) << c.screenY;
    }
}

TEST_F(MallDrawingTest, BlockyVeryHighContrastDrawsBlocksOnly) {
    GameSettings.contrastMode = 2;
    GameSettings.blendMode = 2;
    StageScroll.viewDepth = 0;
    Floor(5, 200, 57, 3);
    PorterCount = 1;
    Porters[1] = PorterRecord{};
    Porters[1].x = 300;
    Porters[1].depth = 300;
    SentryCount = 1;
    SentryTable[0].x = 400;
    SentryTable[0].depth = 250;
    MallRobots[1].active = 1;
    MallRobots[1].depth = 260;
    MallRobots[1].x = 400;
    MallRobots[1].alarm = MallRobots[1].lightOn = 1;
    for (void (*draw)() : {DrawMallFloors, DrawPorters, DrawSentries, DrawMallRobotsA, DrawMallStrips}) {
        const std::vector<Quad> quads = Drawn(draw);
        EXPECT_FALSE(quads.empty());
        for (const Quad& q : quads) EXPECT_EQ(q.slot, -1);
    }
}

// The background line of floor i lies at screen y 124 i + 25 - backdrop depth.
void PutBackgroundLineOf(int floor, double s) { StageScroll.backdropDepth = 124.0 * floor + 25 - s; }

TEST_F(MallDrawingTest, MachinesAndShelvesStandOnTheBackgroundLine) {
    constexpr int kRobotSheet = 218, kShelfPage = 157, kTallGoodsPage = 158;
    MallFloorRecord& f = MallFloors[5];
    f.machine = 1;
    f.shopRows[0].count = 3;
    f.shopRows[0].goods[0] = {200, 5 << 3 | 4};  // goods 5, mirrored
    f.shopRows[0].goods[1] = {260, 0x80 | 2};    // an empty shelf of look 2
    f.shopRows[0].goods[2] = {320, 13 << 3};     // tall goods 13
    f.shopRows[1].count = 2;
    f.shopRows[1].goods[0] = {171, 0};  // outside the shop
    f.shopRows[1].goods[1] = {628, 0};
    PutBackgroundLineOf(5, 300);

    const std::vector<Quad> quads = Drawn(DrawMallBackground);
    ASSERT_EQ(quads.size(), 9u);
    struct Expect {
        int slot, u, v;
        double x0, x1, y0, y1;
    };
    const Expect expected[] = {
        {kRobotSheet, 0, 153, 281, 399, 265, 368},    // the machine's foot
        {kRobotSheet, 119, 145, 399, 517, 209, 320},  // and its upper half
        {kShelfPage, 202, 0, 188, 212, 300, 368},     // mirrored: the first corner is the right texel
        {kShelfPage, 202, 130, 188, 212, 306, 368},
        {kShelfPage, 202, 0, 248, 272, 300, 368},  // empty: the shelf alone
        {kShelfPage, 178, 0, 308, 332, 300, 368},
        {kTallGoodsPage, 178, 0, 308, 332, 300, 368},
        {kShelfPage, 154, 0, 616, 640, 300, 368},
        {kShelfPage, 154, 68, 616, 640, 306, 368},
    };
    for (size_t i = 0; i < quads.size(); i++) {
        const Quad& q = quads[i];
        const Expect& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(q.slot, e.slot);
        EXPECT_EQ(q.u, e.u);
        EXPECT_EQ(q.v, e.v);
        EXPECT_DOUBLE_EQ(q.x0, e.x0);
        EXPECT_DOUBLE_EQ(q.x1, e.x1);
        EXPECT_DOUBLE_EQ(q.y0, e.y0);
        EXPECT_DOUBLE_EQ(q.y1, e.y1);
        EXPECT_FLOAT_EQ(q.a, 0.6f);
    }

    // The machine shows further out than the shelves.
    struct Band {
        double s;
        size_t machine, shelves;
    };
    for (const Band b : {Band{-200, 0, 0}, Band{-199, 2, 0}, Band{-100, 2, 0}, Band{-99, 2, 7}, Band{649, 2, 7},
                         Band{650, 2, 0}, Band{798, 2, 0}, Band{799, 0, 0}}) {
        PutBackgroundLineOf(5, b.s);
        const std::vector<Quad> drawn = Drawn(DrawMallBackground);
        EXPECT_EQ(OfSlot(drawn, kRobotSheet).size(), b.machine) << b.s;
        EXPECT_EQ(drawn.size() - b.machine, b.shelves) << b.s;
    }

    // The top four floors show no machine; the first floor that can takes
    // the layer's white, the later ones the shelves' faint white.
    MallFloors[3].machine = MallFloors[4].machine = 1;
    PutBackgroundLineOf(5, 300);
    const std::vector<Quad> machines = OfSlot(Drawn(DrawMallBackground), kRobotSheet);
    ASSERT_EQ(machines.size(), 4u);
    EXPECT_DOUBLE_EQ(machines[0].y1, 300 - 124 + 68);
    EXPECT_FLOAT_EQ(machines[0].a, 1.0f);
    EXPECT_FLOAT_EQ(machines[2].a, 0.6f);

    // Only at normal contrast; the colour is left white.
    for (int contrast : {1, 2}) {
        GameSettings.contrastMode = contrast;
        GameSettings.blendMode = 1;
        EXPECT_TRUE(Drawn(DrawMallBackground).empty()) << contrast;
    }
    GameSettings.contrastMode = 0;
    Drawn(DrawMallBackground);
    std::vector<double> last;
    for (const QglCall& call : QGL_RecordedCalls())
        if (call.fn == QGL_glColor4f) last.assign(call.args, call.args + 4);
    EXPECT_EQ(last, (std::vector<double>{1, 1, 1, 1}));
}

TEST_F(MallDrawingTest, StructureDrawnOnlyWhileItsLineIsNearTheScreen) {
    for (double s : {-200.0, -199.0, 749.0, 750.0}) {
        StageScroll.backdropDepth = 25073.0 - s;
        const bool shown = s > -200 && s < 750;
        EXPECT_EQ(Drawn(DrawMallStructureBack).size(), shown ? 5u : 0u) << s;
        EXPECT_EQ(Drawn(DrawMallStructureFront).size(), shown ? 3u : 0u) << s;
    }
    StageScroll.backdropDepth = 25073.0 - 100;  // top edge at canvas y 53
    const std::vector<Quad> front = Drawn(DrawMallStructureFront);
    EXPECT_DOUBLE_EQ(front[0].y0, 53);
    EXPECT_DOUBLE_EQ(front[0].y1, 163);
}

TEST_F(MallDrawingTest, StoryFiguresHiddenStatesAndTheLateSecondFigure) {
    StoryPair pair{};
    pair.figure[0] = StoryFigure{200, 300, 0, 29, 29, 1, 31, 1, 0, 0};
    pair.figure[1] = StoryFigure{400, 300, 1, 40, 41, 1, 0, 0, 0, 0};
    auto slots = [&] {
        QGL_ClearRecording();
        DrawStoryPair(pair);
        std::vector<int> out;
        for (const Quad& q : DrawnQuads()) out.push_back(q.slot);
        return out;
    };
    EXPECT_EQ(slots(), (std::vector<int>{74, 41})) << "state 31 hides the figure, not its mood icon";

    DifficultyIndex = 1;
    EndingClock = 2464;
    EXPECT_EQ(slots(), (std::vector<int>{74})) << "on easy the second figure waits for the ending clock";
    EndingClock = 2465;
    EXPECT_EQ(slots(), (std::vector<int>{74, 41}));
    ScriptedSceneActive = 1;
    EndingClock = 0;
    EXPECT_EQ(slots(), (std::vector<int>{74, 41})) << "in a scripted scene it does not wait";

    ScriptedSceneActive = 0;
    DifficultyIndex = 0;
    pair.firstHidden = true;
    EXPECT_EQ(slots(), (std::vector<int>{41}));
    FadeToBlack[0] = 1;
    ScreenFadeAlpha = 0.99;
    EXPECT_TRUE(slots().empty());
}

// At very high contrast with mixed or blocky each story figure is first a
// block in a signal colour: by its mood, else green (mixed) or white
// (blocky), blue while a bubble of its speaker shows; blocky leaves the
// sprites out.
TEST_F(MallDrawingTest, VeryHighContrastFiguresAreBlocksColouredByMoodAndSpeech) {
    GameSettings.contrastMode = 2;
    StoryPair pair{};
    pair.figure[0] = StoryFigure{200, 300, 0, 29, 29, 1, 0, 0, 50, 0};
    pair.figure[1] = StoryFigure{400, 300, 1, 40, 41, 1, 0, 0, 50, 0};
    struct Case {
        int blend, mood0, mood1, speaker;  // speaker -1: no bubble
        float first[3], second[3];
    };
    const Case cases[] = {
        {1, 0, 0, -1, {0, 1, 0}, {0, 1, 0}},
        {2, 0, 0, -1, {1, 1, 1}, {1, 1, 1}},
        {2, 1, 1, -1, {1, 1, 0}, {1, 1, 0}},
        {2, 3, 3, -1, {1, 0, 0}, {1, 0, 0}},
        {2, 2, 2, -1, {1, 1, 1}, {0, 1, 0}},  // mood 2 colours only the second figure
        {2, 3, 3, 1, {0, 0, 1}, {1, 0, 0}},
        {1, 1, 1, 0, {1, 1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        GameSettings.blendMode = c.blend;
        pair.figure[0].mood = c.mood0;
        pair.figure[1].mood = c.mood1;
        DialogueBubbles[0] = DialogueBubble{};
        if (c.speaker >= 0) DialogueBubbles[0] = DialogueBubble{7, 0, static_cast<uint8_t>(c.speaker), 100.0};
        QGL_ClearRecording();
        DrawStoryPair(pair);
        std::vector<Quad> blocks;
        int sprites = 0;
        for (const Quad& q : DrawnQuads()) {
            if (q.slot == -1)
                blocks.push_back(q);
            else
                sprites += q.slot == 29 || q.slot == 41;
        }
        ASSERT_EQ(blocks.size(), 2u) << c.blend << " " << c.mood0;
        EXPECT_EQ(std::vector<double>({blocks[0].x0, blocks[0].x1, blocks[1].x0, blocks[1].x1}),
                  std::vector<double>({205, 241, 405, 441}));
        EXPECT_EQ(std::vector<float>({blocks[0].r, blocks[0].g, blocks[0].b}),
                  std::vector<float>(c.first, c.first + 3))
            << "blend " << c.blend << " moods " << c.mood0 << " speaker " << c.speaker;
        EXPECT_EQ(std::vector<float>({blocks[1].r, blocks[1].g, blocks[1].b}),
                  std::vector<float>(c.second, c.second + 3))
            << "blend " << c.blend << " moods " << c.mood1 << " speaker " << c.speaker;
        EXPECT_EQ(sprites, c.blend == 2 ? 0 : 2);
    }
}

}  // namespace
