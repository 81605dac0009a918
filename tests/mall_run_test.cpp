// The Mall played headless by a scripted player on the injected keys: it
// buys the goods it can walk to, walks each floor to a hole away from the
// floor's robot and drops through, until the level line, lowered by every
// item it leaves behind, catches it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/hero/score.h"
#include "game/items/items.h"
#include "game/world/platform_record.h"
#include "platform/sys_input.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"
#include "tests/spoken_texts.h"

namespace {

constexpr int32_t kMallFloorKind = 125;

double HeroCentre() { return HeroState.x + 22.0; }

double HoleCentre(int column) { return 140.0 + 40.0 * column + 40.0; }

double FloorScreenY(int floor) { return MallFloors[floor].depth - StageScroll.viewDepth; }

// The floor the hero stands on, -1 in the air.
int FloorUnderHero() {
    if (!HeroStanding || !HeroPlatform) return -1;
    if (HeroPlatform->kind == kMallFloorKind) return HeroPlatform->variant;
    if (HeroPlatform->flags & PlatformDoor) return HeroPlatform->soundClass;
    return -1;
}

// The hole of the floor to make for: the nearest one whose way is not
// barred by the floor's robot (its middle x, -1 for none).
double ChooseHole(int floor, double from) {
    const MallFloorRecord& f = MallFloors[floor];
    double best = -1.0, bestCost = 1e9;
    for (int h = 0; h < f.holeCount && h < 2; h++) {
        const double to = HoleCentre(f.holes[h]);
        double cost = std::fabs(to - from);
        if (f.robot != 0) {
            const MallRobotRecord& r = MallRobots[f.robot];
            const double lo = std::fmin(from, to) - 30.0, hi = std::fmax(from, to) + 30.0;
            if (r.active && r.x > lo && r.x < hi) cost += 1000.0;
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = to;
        }
    }
    return best;
}

// Where to wait beside the hole until the view has come down far enough:
// on solid floor, away from the floor's robot.
double WaitBeside(int floor, double hole, double from) {
    const MallFloorRecord& f = MallFloors[floor];
    bool left = from < hole;
    if (f.robot != 0 && MallRobots[f.robot].active) left = MallRobots[f.robot].homeX > 400.0;
    for (int tries = 0; tries < 2; tries++, left = !left) {
        const double spot = left ? hole - 55.0 : hole + 55.0;
        bool clear = spot > 170.0 && spot < 630.0;
        for (int h = 0; h < f.holeCount && h < 2; h++)
            if (std::fabs(HoleCentre(f.holes[h]) - spot) < 50.0) clear = false;
        if (clear) return spot;
    }
    return hole;
}

// The middle of the nearest item on the floor the hero stands on that it can
// walk to without crossing a hole or the floor's robot (-1 for none). Items
// stand 25 above their floor's line.
double NearestItem(int floor) {
    const MallFloorRecord& f = MallFloors[floor];
    const double line = FloorScreenY(floor), from = HeroCentre();
    double best = -1.0, bestDistance = 1e9;
    for (const ItemRecord& item : ItemTable) {
        const double y = item.depth - StageScroll.viewDepth;
        if (item.depth <= 0.0 || std::fabs(y - (line - 25.0)) > 10.0) continue;
        const double to = item.x + 15.0;
        if (to < 170.0 || to > 630.0) continue;
        const double lo = std::fmin(from, to), hi = std::fmax(from, to);
        bool barred = false;
        for (int h = 0; h < f.holeCount && h < 2; h++)
            if (HoleCentre(f.holes[h]) + 30.0 > lo && HoleCentre(f.holes[h]) - 30.0 < hi) barred = true;
        if (f.robot != 0 && MallRobots[f.robot].active && MallRobots[f.robot].x + 30.0 > lo &&
            MallRobots[f.robot].x - 30.0 < hi)
            barred = true;
        if (!barred && std::fabs(to - from) < bestDistance) {
            bestDistance = std::fabs(to - from);
            best = to;
        }
    }
    return best;
}

// The screen y of the hero's top below which it waits before dropping.
constexpr double kDropY = 470.0;

struct MallPlayer {
    int floor = 0;        // the floor last stood on
    double aim = 400.0;   // where the hero's middle is to go
    int held = 0;

    void Hold(int key) {
        if (key == held) return;
        if (held) TestInput_SetKeyDown(held, false);
        if (key) TestInput_SetKeyDown(key, true);
        held = key;
    }

    void Step() {
        const int under = FloorUnderHero();
        if (under >= 0) {
            floor = under;
            const double hole = ChooseHole(floor, HeroCentre());
            const double item = HeroState.y > RisingLevel[1] + 60.0 ? NearestItem(floor) : -1.0;
            if (item >= 0.0)
                aim = item;  // goods first, while the level line is well above
            else
                aim = hole < 0.0 || HeroState.y <= kDropY ? hole : WaitBeside(floor, hole, HeroCentre());
        } else if (floor + 1 < kMallFloorCount && HeroState.y + 85.0 > FloorScreenY(floor) + 12.0) {
            // Through the hole: come down beside the next floor's hole, or
            // into it when the view is low enough.
            const int next = floor + 1;
            const double hole = ChooseHole(next, HeroCentre());
            const bool low = FloorScreenY(next) - 85.0 > kDropY;
            aim = hole < 0.0 || !low ? hole : WaitBeside(next, hole, HeroCentre());
        }
        if (aim < 0.0) {
            Hold(0);
            return;
        }
        const double v = HeroState.speedX;
        const double rest = HeroCentre() + v * std::fabs(v) / 0.8;
        if (rest < aim - 3.0)
            Hold(VK_RIGHT);
        else if (rest > aim + 3.0)
            Hold(VK_LEFT);
        else
            Hold(0);
    }
};

// The frames this player was tuned on: a step and a small part of the next.
constexpr double kFrameMs = 18.0;

TEST(MallRunTest, AScriptedPlayerDescendsBuyingGoodsUntilTheLevelLineCatchesIt) {
    TestInput_Reset();
    TestSpeech_Reset();
    HarnessRunSetup setup;
    setup.difficulty = 0;
    setup.stage = kBonusStage;
    setup.seed = 7;
    // Damage off (a game-mode option of the player's): the cameras, beams
    // and sentries leave the hero alone; robots and the level line still end
    // the fall.
    setup.gameModes[5] = 2;
    HarnessStartRun(setup);
    TurnTestSpeechOn();
    GameSettings.speechDetailProgress = 1;  // the floors are told on the way down

    MallPlayer player;
    bool caught = false;
    for (int frames = 0; frames < 60000 && !GameOverFlag; frames++) {
        player.Step();
        HarnessFrame(kFrameMs);
        TestSpeech_FinishSpeaking();
        caught = HeroState.y < RisingLevel[1] - 5.0;
    }
    player.Hold(0);
    const int floors = MallFloorCount;
    for (int i = 0; i < 300; i++) {
        HarnessFrame(kFrameMs);
        TestSpeech_FinishSpeaking();
    }
    std::vector<std::string> result, floorsTold;
    for (const std::string& t : TakeSpokenTexts()) {
        if (t.rfind("You reached", 0) == 0 || t == "Game over.") result.push_back(t);
        if (t.rfind("floor ", 0) == 0) floorsTold.push_back(t);
    }

    EXPECT_TRUE(caught) << "the level line ends the fall";
    EXPECT_GE(floors, 15);
    EXPECT_GT(MallMoney, 0);
    const std::vector<std::string> expected = {"You reached floor " + std::to_string(200 - floors) + ".",
                                               "Game over."};
    EXPECT_EQ(result, expected);
    // Every tenth floor reached is told once, counted down from the top.
    std::vector<std::string> everyTenth;
    for (int f = 10; f <= floors; f += 10) everyTenth.push_back("floor " + std::to_string(200 - f));
    EXPECT_EQ(floorsTold, everyTenth);
    // Risen above the line, the hero stays 100 above it.
    EXPECT_LE(HeroState.y, RisingLevel[1] - 100.0 + 1.0);
}

}  // namespace
