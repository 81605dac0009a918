// The tutorial selector and the award stars inside the whole front end, on
// the test backend, with every spoken text in the speech log: the screen
// switches enter them, a chosen tutorial starts its run and the script
// speaks its first line; the award stars read their first line.
#include "frontend/front_end_frame.h"
#include "frontend/title.h"
#include "frontend/tutorial/tutorial_state.h"
#include "game/run/game_frame.h"
#include "tests/front_end_screen_fixture.h"
#include "tests/tutorial_fixture.h"

namespace {

class TutorialScreensTest : public FrontEndScreenTest {
protected:
    void SetUp() override {
        FrontEndScreenTest::SetUp();
        GameSettings.menuScanSpeed = 0;
    }
    void TearDown() override {
        DemoRunActive = 0;
        AppState = APP_STARTUP;
        FrontEndScreenTest::TearDown();
    }

    // Front-end steps with the voice finishing each text at once; the
    // result of the last one (3 starts a run).
    static int32_t Steps(int count) {
        int32_t r = 1;
        for (int i = 0; i < count && r == 1; i++) {
            r = FrontEndStep(1.0);
            TestSpeech_FinishSpeaking();
        }
        return r;
    }
    static void EnterBy(uint8_t action, int32_t screen) {
        StartExitFade(action);
        for (int i = 0; i < 60 && FrontEndScreen != screen; i++) Steps(1);
    }
};

TEST_F(TutorialScreensTest, ChoosingTheBasicsStartsItsRunAndScript) {
    EnterBy(ACTION_TUTORIAL_SELECTOR, SCREEN_TUTORIAL_SELECTOR);
    ASSERT_EQ(FrontEndScreen, SCREEN_TUTORIAL_SELECTOR);
    EXPECT_TRUE(Logged("Select tutorial: the basics is selected"));
    Steps(60);

    TestInput_SetKeyDown(VK_DOWN, true);
    Steps(1);
    TestInput_SetKeyDown(VK_DOWN, false);
    Steps(1);
    EXPECT_EQ(LogLines().back(), "items");
    TestInput_SetKeyDown(VK_UP, true);
    Steps(1);
    TestInput_SetKeyDown(VK_UP, false);
    Steps(20);
    EXPECT_EQ(LogLines().back(), "the basics");

    TestInput_SetKeyDown(VK_SPACE, true);
    int32_t r = Steps(200);
    TestInput_SetKeyDown(VK_SPACE, false);
    ASSERT_EQ(r, 3) << "the chosen tutorial starts a run once the screen has faded";
    EXPECT_EQ(DemoRunActive, 1);
    EXPECT_EQ(TutorialRunState.scriptIndex, 0);

    AppState = APP_RUN_START;
    BeginGameRun();
    AppState = APP_IN_RUN;
    for (int frame = 0; frame < 400 && !Logged("You are Tobbin the Quarterback"); frame++) {
        TestSys_AdvanceMs(16.0);
        ASSERT_TRUE(GameFrame());
        TestSpeech_FinishSpeaking();
    }
    EXPECT_TRUE(Logged("You are Tobbin the Quarterback"));
}

TEST_F(TutorialScreensTest, AwardStarsReadTheirFirstLine) {
    EnterBy(ACTION_AWARD_STARS, SCREEN_AWARD_STARS);
    ASSERT_EQ(FrontEndScreen, SCREEN_AWARD_STARS);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"You have no new stars."});

    // Down jumps to the second page, which is read from its first line.
    TestInput_SetKeyDown(VK_DOWN, true);
    Steps(1);
    TestInput_SetKeyDown(VK_DOWN, false);
    Steps(2);
    ASSERT_GE(LogLines().size(), 2u);
    EXPECT_EQ(LogLines()[1].rfind("Accumulated score.", 0), 0u) << LogLines()[1];
    EXPECT_EQ(AwardScreenPage, 1);

    // A choice goes back to the menus.
    TestInput_SetKeyDown(VK_RETURN, true);
    Steps(1);
    TestInput_SetKeyDown(VK_RETURN, false);
    EXPECT_EQ(ScreenLeaving, 1);
    for (int i = 0; i < 100 && FrontEndScreen != SCREEN_MENUS; i++) Steps(1);
    EXPECT_EQ(FrontEndScreen, SCREEN_MENUS);
}

}  // namespace
