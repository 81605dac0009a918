// The intro's frame on the recording backend: the intro picture behind
// the scene, and the devils, debris and sparks over it, both from a set
// state and in a headless run of the intro.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <functional>
#include <vector>

#include "framework/settings.h"
#include "framework/texture_tables.h"
#include "framework/textures.h"
#include "frontend/intro_cinematic.h"
#include "game/game_state.h"
#include "game/hazards/debris_particles.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/scenes/scenes.h"
#include "platform/qgl.h"
#include "platform/test/test_input.h"
#include "game/scenes/scene_scripts.h"
#include "render/actors/dialogue_bubbles.h"
#include "render/effects/devils.h"
#include "tests/drawn_quads.h"
#include "tests/run_harness.h"

namespace {

constexpr int kDevilSheetSlot = 98;  // the devils' flying cells
constexpr int kSparkSlot = 32;
constexpr int kIntroPicture = 5;     // the intro picture among the large pictures
constexpr GLuint kIntroTileName = 4321;

int CountSlot(const std::vector<Quad>& quads, int slot) {
    return static_cast<int>(std::count_if(quads.begin(), quads.end(), [slot](const Quad& q) { return q.slot == slot; }));
}

// A frame of the intro past its cover: one devil, one debris piece and one
// spark in flight, and a one-tile intro picture.
class IntroFrameTest : public ::testing::Test {
protected:
    static void Reset() {
        CinematicActive = 0;
        ScriptedSceneActive = 0;
        CinematicClock = 0.0;
        IntroEffects = IntroEffectsRecord{};
        ClearDevils();
        for (DebrisRecord& d : DebrisParticles) d = DebrisRecord{};
        for (Spark& s : Sparks) s = Spark{};
        AnimationTextureSets[kIntroPicture] = AnimationTextureSet{};
        StageScroll.viewDepth = 0.0;
    }
    void SetUp() override {
        saved = GameSettings;
        GameSettings.contrastMode = 0;
        GameSettings.blendMode = 0;
        Reset();
        NameTextureSlotsForQuads();
        static const uint8_t mask[kTileMaskSize] = {1};
        AnimationTextureSet& picture = AnimationTextureSets[kIntroPicture];
        picture.tileMask = mask;
        picture.columns = 13;
        picture.rows = 10;
        picture.names[0] = kIntroTileName;
        StageScroll.viewDepth = -600.0;
        CinematicActive = 1;
        ScriptedSceneActive = 1;
        CinematicClock = 1300.0;
        IntroEffects.devilTimer = 40.0;
        Devils[0].active = 1;
        Devils[0].x = 400.0;
        Devils[0].y = 300.0;
        DebrisParticles[0].active = 1;
        DebrisParticles[0].kind = 1;
        DebrisParticles[0].x = 300.0;
        DebrisParticles[0].y = 320.0;
        DebrisParticles[0].alpha = 1.0;
        Sparks[0].active = 1;
        Sparks[0].x = 380.0;
        Sparks[0].y = 590.0;
    }
    void TearDown() override {
        Reset();
        GameSettings = saved;
        for (GLuint& name : TextureNames) name = 0;
    }
    static std::vector<Quad> Frame() {
        QGL_InitRecording();
        DrawCinematic();
        return DrawnQuads();
    }
    static int PictureTiles(const std::vector<Quad>& quads) {
        return static_cast<int>(std::count_if(quads.begin(), quads.end(), [](const Quad& q) {
            return q.slot == static_cast<int>(kIntroTileName - kQuadNameBase);
        }));
    }
    GameSettingsRecord saved{};
};

TEST_F(IntroFrameTest, PictureDevilsDebrisAndSparksAreDrawn) {
    const std::vector<Quad> quads = Frame();
    EXPECT_EQ(PictureTiles(quads), 1);
    EXPECT_EQ(CountSlot(quads, kDevilSheetSlot), 1);
    EXPECT_EQ(CountSlot(quads, kSparkSlot), 1);
    const bool debris = std::any_of(quads.begin(), quads.end(), [](const Quad& q) {
        return q.slot >= 0 && q.x0 == 268.0 && q.x1 == 332.0;  // 64 wide, centred on 300
    });
    EXPECT_TRUE(debris);
    // The picture lies behind everything else of the frame.
    auto first = std::find_if(quads.begin(), quads.end(), [](const Quad& q) { return q.slot >= 0; });
    ASSERT_NE(first, quads.end());
    EXPECT_EQ(first->slot, static_cast<int>(kIntroTileName - kQuadNameBase));
    EXPECT_EQ(first->y0, 1.0) << "its top 1 px below the screen top, as the first stage shows it";
}

TEST_F(IntroFrameTest, StepsHoldBackWhereTheirConditionsSay) {
    struct Case {
        const char* what;
        std::function<void()> set;
        int tiles, devils;
    };
    const Case cases[] = {
        {"under the cover at 800", [] { CinematicClock = 800.0; }, 0, 1},
        {"very high contrast", [] { GameSettings.contrastMode = 2; }, 0, 1},
        {"a scene after the intro", [] { CinematicActive = 0; }, 0, 1},
        {"the devils have not risen", [] { IntroEffects.devilTimer = 0.0; }, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set();
        const std::vector<Quad> quads = Frame();
        EXPECT_EQ(PictureTiles(quads), c.tiles) << c.what;
        EXPECT_EQ(CountSlot(quads, kDevilSheetSlot), c.devils) << c.what;
        EXPECT_EQ(CountSlot(quads, kSparkSlot), 1) << c.what;
        TearDown();
    }
}

// The intro's car stands on the ground at the foot of the picture, beside
// the hero's start, not in the canvas's corner.
TEST_F(IntroFrameTest, TheSceneStandsOnTheGround) {
    SetUpIntroScene();
    CinematicClock = 1300.0;
    const std::vector<Quad> quads = Frame();
    ScriptedSceneActive = 0;
    auto body = std::find_if(quads.begin(), quads.end(),
                             [](const Quad& q) { return q.slot < 0 && q.x1 - q.x0 == 120.0; });
    ASSERT_NE(body, quads.end());
    EXPECT_GT(body->x0, 0.0);
    EXPECT_GT(body->y0, 500.0) << "the car stands at the foot of the picture";
    EXPECT_LT(body->x1, 220.0) << "left of the hero's start";
    for (const Quad& q : quads) EXPECT_FALSE(q.slot < 0 && q.x0 < 10.0 && q.y0 < 10.0) << "a block in the corner";
}

// Every line the scenes speak has its bubble picture on the four pages of
// the bubble sheet, each cell apart from the others and holding the line's
// words without its speaker's name.
TEST(DialogueBubbleCellTest, EveryLineHasItsOwnCellWithItsWords) {
    std::vector<const BubbleCell*> cells;
    auto check = [&](const SceneCommand& c) {
        if ((c.opcode != 8 && c.opcode != 9 && c.opcode != 26) || !c.text) return;
        const BubbleCell* cell = DialogueBubbleCell(c.sample);
        ASSERT_NE(cell, nullptr) << c.text;
        std::string words;
        for (int r = 0; r < cell->rows; r++) words += (r ? " " : "") + std::string(cell->row[r]);
        EXPECT_EQ(words, std::strstr(c.text, ": ") + 2);
        EXPECT_EQ(cell->speaker, c.opcode == 8 ? 0 : (c.opcode == 9 ? 1 : 2));
        EXPECT_GE(cell->w, static_cast<int>(std::strlen(cell->row[0])) * kBubbleCharWidth);
        EXPECT_LE(cell->u + cell->w, kBubblePageSize);
        EXPECT_LE(cell->v + cell->h, kBubblePageSize);
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    };
    for (const SceneCommand& c : IntroScript) check(c);
    for (const auto& script : SceneScript)
        for (const SceneCommand& c : script) check(c);
    EXPECT_GT(cells.size(), 90u);
    for (size_t i = 0; i < cells.size(); i++)
        for (size_t j = i + 1; j < cells.size(); j++) {
            const BubbleCell &a = *cells[i], &b = *cells[j];
            const bool apart = a.page != b.page || a.u + a.w <= b.u || b.u + b.w <= a.u || a.v + a.h <= b.v ||
                               b.v + b.h <= a.v;
            EXPECT_TRUE(apart) << "cells " << i << " and " << j << " overlap";
        }
    EXPECT_EQ(DialogueBubbleCell(0), nullptr);
    EXPECT_EQ(DialogueBubbleCell(66), nullptr) << "no line has key 66";
}

// A bubble is its line's picture, cut from the bubble sheet at its cell's
// size, its tail reaching over its speaker's head.
TEST_F(IntroFrameTest, ABubbleIsItsLinesPictureOverItsSpeaker) {
    IntroEffects.devilTimer = 0.0;
    SceneActorRecord& actors = SceneActors[kIntroActor];
    actors.track[0].sheetLeft = actors.track[0].sheetRight = 16;
    actors.track[0].x = 220.0;
    actors.track[0].y = 400.0;
    DialogueBubbles[0] = DialogueBubble{2, 2, 0, 100.0};
    const BubbleCell* cell = DialogueBubbleCell(2);
    ASSERT_NE(cell, nullptr);
    const std::vector<Quad> quads = Frame();
    DialogueBubbles[0] = DialogueBubble{};
    actors.track[0] = SceneFigureTrack{};
    auto bubble = std::find_if(quads.begin(), quads.end(),
                               [&](const Quad& q) { return q.slot == kBubbleSheetSlot + cell->page; });
    ASSERT_NE(bubble, quads.end()) << "the bubble is not drawn from its sheet";
    EXPECT_EQ(bubble->u, cell->u);
    EXPECT_EQ(bubble->v, cell->v);
    EXPECT_DOUBLE_EQ(bubble->x1 - bubble->x0, cell->w);
    EXPECT_DOUBLE_EQ(bubble->y1 - bubble->y0, cell->h);
    // The tail's end (its bottom corner on the tail's side) is just over the
    // figure's head, which is drawn from x + 23, y + 6.
    const double tipX = cell->tailLeft ? bubble->x0 + 1.0 : bubble->x1 - 2.0;
    EXPECT_NEAR(tipX, 243.0, 1.0);
    EXPECT_NEAR(bubble->y1, 402.0, 1.0);
}

// The intro on very easy, played headless: once the devils rise they are
// drawn in the intro's frames until they are gone.
TEST(IntroRunTest, TheDevilsThatCarryTheDemonOffAreDrawn) {
    HarnessRunSetup setup;
    setup.difficulty = 0;
    setup.mode = HarnessMode::Intro;
    TestInput_Reset();
    HarnessStartRun(setup);
    int framesWithDevils = 0, framesFlying = 0;
    for (int i = 0; i < 20000 && CinematicActive; i++) {
        NameTextureSlotsForQuads();
        if (!HarnessFrame(16.7)) break;
        bool flying = false;
        for (const DevilRecord& d : Devils) flying = flying || d.active;
        if (!CinematicActive || IntroEffects.devilTimer == 0.0 || !flying) continue;
        framesFlying++;
        if (CountSlot(DrawnQuads(), kDevilSheetSlot) > 0) framesWithDevils++;
    }
    ASSERT_GT(framesFlying, 10) << "the devils rose during the intro";
    EXPECT_EQ(framesWithDevils, framesFlying);
    for (GLuint& name : TextureNames) name = 0;
}

}  // namespace
