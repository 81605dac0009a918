// The one-switch alphabet wheel drawn as the name-entry screen in the game's
// window on the real OpenGL backend with the built data: the key the
// stopped wheel offers at its pointer, at the top of the ring, shows over
// the dark band of the screen's frame. With DROPVALE_SCREENSHOT_DIR set the
// frame is also written there as name_entry_wheel.ppm.
#include <gtest/gtest.h>

#include <vector>

#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "frontend/menu_transition.h"
#include "frontend/name_entry/letter_board.h"
#include "scores/score_blocks.h"
#include "tests/gl/window_run.h"

namespace {

constexpr double kKeyAngle = 0.20268;

// Pixels of the box x0..x1, y0..y1 (canvas, from the top) brighter than the
// frame's dark red.
int Lit(const std::vector<uint8_t>& rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            const uint8_t* p = &rgb[(size_t(y) * 800 + x) * 3];
            n += p[0] + p[1] + p[2] > 150;
        }
    return n;
}

TEST(NameEntryWindowTest, TheWheelsKeyOnOfferShowsOverTheFramesBand) {
    if (!OpenRunWindow()) GTEST_SKIP() << "no display or no built data";
    const uint8_t inFrontEnd = InFrontEnd;
    const int32_t screen = FrontEndScreen;
    const FadeRecord fade = ScreenFade;
    InFrontEnd = 1;
    FrontEndScreen = SCREEN_NAME_ENTRY;
    ScreenFade = FadeRecord{};
    RunSubmitSummary = RunSubmitSummaryRecord{};
    RunSubmitSummary.localCount = 1;
    InitNameWheel();
    NameEntryState.phase = 1;
    // The switch stops the turning wheel just past the sixth key boundary:
    // the wheel settles there and offers d, e, f, g and h in turn.
    NameEntryState.wheelAngle = 6 * kKeyAngle + 0.05;
    WheelSwitchPressed = 1;
    ASSERT_TRUE(NameWheelStep());
    for (int i = 0; i < 200 && NameEntryState.newNameRow < 2; i++) NameWheelKeyStep(1.0);
    ASSERT_EQ(NameEntryState.newNameRow, 2);
    ASSERT_EQ(WheelKeyAt(0.0, 1), 5) << "f is on offer";

    DrawFrontEndScreen();
    const std::vector<uint8_t> rgb = ReadCanvas("name_entry_wheel");
    ASSERT_NEAR(NameEntryState.highlightColumn, 400.0, 0.5) << "f sits at the top of the ring";
    ASSERT_NEAR(NameEntryState.highlightRow, 130.0, 0.5);
    // The frame's band runs across y 110..150: the offered letter shows
    // there, the band beside it stays dark.
    EXPECT_GT(Lit(rgb, 388, 114, 412, 147), 60) << "the offered f is hidden behind the frame";
    EXPECT_EQ(Lit(rgb, 100, 114, 300, 147), 0) << "the band beside the wheel";

    NameEntryState = NameEntryRecord{};
    RunSubmitSummary = RunSubmitSummaryRecord{};
    ScreenFade = fade;
    FrontEndScreen = screen;
    InFrontEnd = inFrontEnd;
    CloseRunWindow();
}

}  // namespace
