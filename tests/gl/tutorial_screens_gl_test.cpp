// The tutorial selector and the award stars drawn on a real OpenGL context
// from the built game data: the heading, prompt, stars and progress bar
// come out of their sheets where the screens put them. With
// DROPVALE_SCREENSHOT_DIR set each frame is also written there
// (tutorial_selector.ppm, award_stars.ppm).
#include <vector>

#include "framework/progress.h"
#include "framework/texture_tables.h"
#include "frontend/award_stars.h"
#include "frontend/front_end_state.h"
#include "frontend/tutorial/tutorial_drawing.h"
#include "game/scenes/awards.h"
#include "render/text.h"
#include "tests/gl/canvas_context.h"

namespace {

class TutorialScreensGlTest : public CanvasContextTest {
protected:
    void SetUp() override {
        CanvasContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ProgressBlock = ProgressBlockRecord{};
        NameEntryState = NameEntryRecord{};
        const int n = kTextureFilterNearest, l = kTextureFilterLinear;
        LoadTextureCached("Alfabet2_tga.tga", TextureNames[kAlfabet2Slot], l, 2, kAlfabet2Slot);
        LoadTextureCached("Alfabet3_tga.tga", TextureNames[kAlfabet3Slot], l, 0, kAlfabet3Slot);
        LoadTextureCached("Indikator_tga.tga", TextureNames[68], l, 2, 68);
        LoadTextureStrip(256, "Greatscore_tga.tga", 257, 2, n, 8, 257);
        LoadTextureStrip(256, "Delrubriker_tga.tga", 222, 7, n, 2, 222);
    }
    void TearDown() override {
        ProgressBlock = ProgressBlockRecord{};
        NameEntryState = NameEntryRecord{};
        CanvasContextTest::TearDown();
    }

    template <typename Paint>
    static std::vector<uint8_t> Draw(Paint paint, const char* name) {
        SetClearColor(0, 0, 0, 1);
        qglClear(GL_COLOR_BUFFER_BIT);
        paint();
        return Frame(name);
    }
    // Lit pixels in a box (y from the top).
    static int Lit(const std::vector<uint8_t>& rgb, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                const uint8_t* p = At(rgb, x, y);
                n += p[0] + p[1] + p[2] > 60;
            }
        return n;
    }
};

// One test draws both screens: the texture cache keeps what it loaded for
// the one context of the process.
TEST_F(TutorialScreensGlTest, SelectorAndAwardStarsShowTheirPictures) {
    NameEntryState.selected = 0;
    std::vector<uint8_t> rgb = Draw(DrawTutorialSelector, "tutorial_selector");
    EXPECT_GT(Lit(rgb, 313, 150, 487, 180), 200) << "the heading";
    // The screen's frame, drawn over the selector, covers the rows above 150:
    // the heading has no ink there, so it shows whole.
    EXPECT_EQ(Lit(rgb, 313, 137, 487, 150), 0) << "the heading's top is cut by the frame";
    EXPECT_GT(Lit(rgb, 306, 366, 495, 392), 100) << "the prompt";
    EXPECT_GT(Lit(rgb, 330, 205, 470, 240), 100) << "the selected row";
    EXPECT_EQ(Lit(rgb, 0, 0, 300, 100), 0);

    ProgressBlock.awardCounters[7].count = 300;  // games played: one star, half way to the second
    rgb = Draw(DrawAwardsScreen, "award_stars");
    int top = 110 + 18;
    const uint8_t* gold = At(rgb, 471, top + 8);
    EXPECT_GT(gold[0], 180) << "a gold star in the first place";
    EXPECT_GT(gold[1], 120);
    EXPECT_LT(gold[2], 120);
    const uint8_t* empty = At(rgb, 513, top + 8);
    EXPECT_LT(empty[0] + empty[1] + empty[2], 200) << "the middle of the empty third place";
    const uint8_t* bar = At(rgb, 486, top + 6);
    EXPECT_GT(bar[1], 150) << "the bar's green start over the second place";
    EXPECT_GT(bar[1], bar[0]);
    EXPECT_GT(Lit(rgb, 175, top, 300, top + 12), 50) << "the title";
}

}  // namespace
