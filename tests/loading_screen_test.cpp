// The loading screen against the recording GL backend and the scripted
// clock: progress, the bar's place, the pump's frame budget, the fade-out
// and a quit while loading.
#include "framework/loading_screen.h"

#include <gtest/gtest.h>

#include "framework/clock.h"
#include "framework/settings.h"
#include "framework/textures.h"
#include "framework/window.h"
#include "platform/qgl.h"
#include "platform/test/test_backend.h"
#include "tests/recorded_calls.h"

namespace {

int CountCalls(int fn) {
    int n = 0;
    for (const QglCall& c : QGL_RecordedCalls()) n += c.fn == fn;
    return n;
}

class LoadingScreenTest : public ::testing::Test {
   protected:
    void SetUp() override {
        TestSys_Reset();
        QGL_InitRecording();
        FontListBase = 0;  // lists of an earlier context are gone with it
        GameSettings = GameSettingsRecord{};
        LoadingScreen = LoadingScreenRecord{};
        LoadingTotal = 0;
        InitGameTimer(true);
    }
    void TearDown() override { ShutdownGameTimer(); }
};

TEST_F(LoadingScreenTest, ProgressFillsTheBarTowardsTheTotal) {
    AdvanceLoadingProgress(2);
    EXPECT_EQ(LoadingScreen.barWidth, 0);  // no total: the bar stays empty
    LoadingTotal = 40;
    AdvanceLoadingProgress(2);
    AdvanceLoadingProgress(1);
    EXPECT_EQ(LoadingScreen.barWidth, 7);  // 3 of 40: nothing counted while there was no total
    AdvanceLoadingProgress(100);
    EXPECT_EQ(LoadingScreen.barWidth, 100);
}

TEST_F(LoadingScreenTest, BarRisesForEachCaptionLine) {
    struct {
        int scheme, contrast;
        double y0;
    } cases[] = {{0, 0, 10}, {3, 0, 32}, {0, 2, 32}, {6, 1, 54}};
    for (auto c : cases) {
        SCOPED_TRACE(c.y0);
        GameSettings.colorScheme = c.scheme;
        GameSettings.contrastMode = c.contrast;
        QGL_ClearRecording();
        DrawLoadingBar();
        // The frame quad comes first: its corners at y0 and y0 + 7.
        std::vector<std::string> v = Recorded({QGL_glVertex2d});
        ASSERT_GE(v.size(), 4u);
        EXPECT_EQ(v[0], "glVertex2d 349 " + std::to_string(int(c.y0) + 7));
        EXPECT_EQ(v[2], "glVertex2d 451 " + std::to_string(int(c.y0)));
    }
}

TEST_F(LoadingScreenTest, PumpDrawsOneFramePer30MsAndCatchesUpAtMost180) {
    PumpWhileLoading(true);  // the first frame
    EXPECT_EQ(CountCalls(QGL_glClear), 1);
    QGL_ClearRecording();
    TestSys_AdvanceMs(25);
    EXPECT_FALSE(PumpWhileLoading(false));
    EXPECT_EQ(CountCalls(QGL_glClear), 0);
    TestSys_AdvanceMs(15);  // 40 ms since the last frame
    PumpWhileLoading(false);
    EXPECT_EQ(CountCalls(QGL_glClear), 1);
    QGL_ClearRecording();
    TestSys_AdvanceMs(5000);  // a long stall: at most 180 ms are caught up
    PumpWhileLoading(false);
    EXPECT_EQ(CountCalls(QGL_glClear), 5);
}

TEST_F(LoadingScreenTest, FadeOutEndsFifteenFramesAfterTheLastFlag) {
    DrawLoadingScreen(true, false, true);
    int frames = 0;
    bool ended = DrawLoadingScreen(false, true, true);
    for (frames = 1; !ended && frames < 100; frames++) ended = DrawLoadingScreen(false, false, true);
    EXPECT_TRUE(ended);
    EXPECT_EQ(frames, 15);
    // Once over, a frame draws nothing more.
    QGL_ClearRecording();
    EXPECT_TRUE(DrawLoadingScreen(false, false, true));
    EXPECT_EQ(CountCalls(QGL_glBegin), 0);
}

TEST_F(LoadingScreenTest, FontListsCutTheSheetIntoGlyphCells) {
    QGL_ClearRecording();
    BuildFontDisplayLists();
    EXPECT_NE(FontListBase, 0u);
    EXPECT_EQ(CountCalls(QGL_glNewList), 270);
    // Glyph 19 (column 1, row 1): its cell and font 0's advance of 7.
    std::vector<std::string> coords = Recorded({QGL_glTexCoord2d});
    std::vector<std::string> moves = Recorded({QGL_glTranslated});
    char expected[64];
    std::snprintf(expected, sizeof expected, "glTexCoord2d %.9g %.9g", 14.0 / 256, 17.0 / 256);
    EXPECT_EQ(coords[19 * 4], expected);
    EXPECT_EQ(moves[19], "glTranslated 7 0 0");
    BuildFontDisplayLists();  // once per context
    EXPECT_EQ(CountCalls(QGL_glGenLists), 1);
    DeleteFontDisplayLists();
}

using LoadingScreenDeathTest = LoadingScreenTest;

TEST_F(LoadingScreenDeathTest, QuitWhileLoadingTakesTheImmediateExit) {
    TestSys_RaiseQuitSignal();
    EXPECT_EXIT(PumpWhileLoading(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
