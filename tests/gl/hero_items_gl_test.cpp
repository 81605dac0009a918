// The hero, the items and the debris drawn on a real OpenGL context from the
// built game data: each shows up at its place in its own colours. With
// DROPVALE_SCREENSHOT_DIR set the frame is also written there
// (hero_items.ppm).
#include <cmath>
#include <vector>

#include "framework/texture_tables.h"
#include "game/game_state.h"
#include "game/hazards/debris_record.h"
#include "game/hero/hero.h"
#include "game/items/items.h"
#include "game/run/game_step.h"
#include "game/run/stage_progress.h"
#include "render/actors/hero.h"
#include "render/actors/items.h"
#include "render/stage/debris_pieces.h"
#include "tests/gl/canvas_context.h"

namespace {

class HeroItemsGlTest : public CanvasContextTest {
protected:
    void SetUp() override {
        CanvasContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int l = kTextureFilterLinear;
        LoadTextureStrip(128, "anim3_a.tga", 83, 13, l, 2, 83);
        LoadTextureStrip(128, "anim1_a.tga", 16, 13, l, 2, 16);
        LoadTextureStrip(256, "bonusar.tga", 114, 2, l, 2, 114);
        LoadTextureCached("Mat_itm_tga.tga", TextureNames[65], l, 2, 65);
        StageIndex = 0;
        DifficultyIndex = 1;
        HeroState = HeroStateRecord{};
        HeroState.health = 30.0;
        HeroScale = 1.0;
        HeroFacing = 1;
        HeroAnimFrame = 0;
        StageLight[0] = StageLight[1] = StageLight[2] = 1.0;
        GameStepState.pantingFrame = 4;
    }
    void TearDown() override {
        HeroState = HeroStateRecord{};
        CanvasContextTest::TearDown();
    }
    // Pixels of the box (canvas, y from the top) that are not the black
    // background, and those that pass `want`.
    template <typename Want>
    static int Count(const std::vector<uint8_t>& rgb, int x0, int y0, int x1, int y1, Want want) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                const uint8_t* p = At(rgb, x, y);
                n += want(p[0], p[1], p[2]);
            }
        return n;
    }
};

TEST_F(HeroItemsGlTest, HeroItemsAndDebrisShowInTheirColours) {
    qglClearColor(0, 0, 0, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
    HeroState.x = 100.0;
    HeroState.y = 100.0;
    DrawHero();
    ItemRecord star{};
    star.kind = ITEM_GOOD_EGG;
    star.x = 400.0;
    star.depth = 300.0;
    DrawItem(star, 0.0);
    ItemRecord aid = star;
    aid.kind = ITEM_HEART;
    aid.x = 600.0;
    DrawItem(aid, 0.0);
    DebrisRecord rock{};
    rock.kind = 9;
    rock.x = 400.0;
    rock.y = 500.0;
    rock.active = 1;
    DrawDebrisPiece(&rock, 0);
    const std::vector<uint8_t> rgb = Frame("hero_items");

    auto tunic = [](int r, int g, int b) { return r > 150 && r - g > 70 && r - b > 110; };
    auto gold = [](int r, int g, int b) { return r > 200 && g > 120 && b < 100; };
    auto red = [](int r, int g, int b) { return r > 180 && g < 80 && b < 90; };
    auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
    auto grey = [](int r, int g, int b) { return r > 80 && std::abs(r - g) < 40 && std::abs(g - b) < 40; };
    auto lit = [](int r, int g, int b) { return r + g + b > 60; };
    // The hero: his quad spans x 91..155 and rows 106..191.
    EXPECT_GT(Count(rgb, 91, 106, 155, 191, tunic), 150);
    EXPECT_EQ(Count(rgb, 160, 100, 380, 200, lit), 0) << "the hero spills out of his cell";
    EXPECT_GT(Count(rgb, 378, 278, 422, 322, gold), 150) << "no star";
    EXPECT_GT(Count(rgb, 578, 278, 622, 322, red), 40) << "no red cross";
    EXPECT_GT(Count(rgb, 578, 278, 622, 322, white), 150) << "no first-aid box";
    EXPECT_GT(Count(rgb, 368, 480, 432, 520, grey), 150) << "no rock";
}

}  // namespace
