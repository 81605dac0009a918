// The tutorial scripts on the tutorial clock: the lines shown and spoken in
// order, the slots, steps whose times run backwards, the labels and the
// very-high-contrast wording.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_services.h"
#include "frontend/front_end_state.h"
#include "frontend/tutorial/tutorial_script.h"
#include "frontend/tutorial/tutorial_state.h"
#include "frontend/frontend.h"
#include "frontend/title.h"
#include "frontend/front_end_frame.h"
#include "frontend/screen_entries.h"
#include "frontend/tutorial/tutorial_selector.h"
#include "game/game_state.h"
#include "game/hazards/falling_debris.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"
#include "game/run/screen_fades.h"
#include "game/run/stage_start.h"
#include "game/scenes/ending_gates.h"
#include "game/world/platform_record.h"
#include "platform/sys_input.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"
#include "scores/score_blocks.h"

namespace {

class TutorialScriptTest : public ::testing::Test {
protected:
    // A demo run of the tutorial with speech on, as the selector starts it.
    static void StartTutorial(int script, int contrast = 0) {
        HarnessRunSetup setup;
        setup.mode = HarnessMode::Demo;
        HarnessStartRun(setup);
        GameSettings.contrastMode = contrast;
        GameSettings.speechOn = 1;
        GameSettings.speechVolume = 3;
        ASSERT_TRUE(InitSpeech());
        TestSpeech_ClearRecord();
        // The tutorial's script is chosen before its stage starts, which
        // lays the script's own layout.
        ResetTutorialRun(script);
        StartStage(START_PLAIN);
        TutorialFinished = 0;
    }
    // Runs the game in frames of `ms` until the script has ended; returns
    // every spoken text. The scripted hero stays in the field until the
    // closing passage's fade has covered the run: his fall never ends, and he
    // never drops out of the bottom of the view (which puts him back above
    // the top, where he is squeezed).
    static std::vector<std::string> RunToEnd(double ms = 16.0) {
        std::vector<std::string> spoken;
        bool reported = false;
        double lastY = HeroState.y;
        for (int frame = 0; frame < 80000 && !TutorialFinished; frame++) {
            if (!HarnessFrame(ms)) ADD_FAILURE() << "the run ended at frame " << frame;
            const bool covered = TutorialHoldsCamera();
            const bool droppedOut = lastY > 300.0 && HeroState.y < 0.0;
            if ((GameOverFlag || droppedOut) && !covered && !reported) {
                reported = true;
                ADD_FAILURE() << (GameOverFlag ? "the hero's fall is over" : "the hero dropped out of the view")
                              << " at tutorial clock " << TutorialRunState.clock << ", step "
                              << TutorialRunState.stepCounter << ", " << ms << " ms a frame";
            }
            lastY = HeroState.y;
            for (const TestSpokenText& t : TestSpeech_Spoken()) spoken.push_back(t.text);
            TestSpeech_ClearRecord();
            TestSpeech_FinishSpeaking();
        }
        return spoken;
    }
    // True when the texts appear in this order among the spoken ones.
    static bool InOrder(const std::vector<std::string>& spoken, const std::vector<std::string>& texts) {
        auto at = spoken.begin();
        for (const std::string& t : texts) {
            at = std::find(at, spoken.end(), t);
            if (at == spoken.end()) return false;
            ++at;
        }
        return true;
    }
    void TearDown() override {
        TestInput_Reset();
        GameSettings.speechOn = 0;
        DemoRunActive = 0;
        TutorialFinished = 0;
        FrontEndScreen = 0;
    }
    // Runs frames until the script has run the step.
    static void RunToStep(int32_t step) {
        for (int frame = 0; frame < 20000 && TutorialRunState.stepCounter < step; frame++)
            if (!HarnessFrame(16.0)) ADD_FAILURE() << "the run ended at frame " << frame;
    }
};

// The selector starts a tutorial with its screen fade full; the run lets it
// fall, and with it the dark field over the tutorial's frame, and starts the
// tutorial's music.
TEST_F(TutorialScriptTest, TheOpeningFadeFallsAndUncoversTheRun) {
    StartTutorial(0);
    ASSERT_EQ(StartTutorialRun(0), 3);
    ASSERT_EQ(ScreenFade.state, 2);
    ASSERT_DOUBLE_EQ(ScreenFade.level, 1.0);
    HarnessFrames(150, 16.0);
    EXPECT_EQ(ScreenFade.state, 0) << "the field of the tutorial's frame stays dark";
    EXPECT_DOUBLE_EQ(ScreenFade.level, 0.0);
}

// The camera follows the fall until the tutorial's fade has all but covered
// the run, and then stands still.
TEST_F(TutorialScriptTest, TheCameraStopsOnceTheTutorialFadeIsFull) {
    StartTutorial(0);
    HarnessFrames(120, 16.0);
    ASSERT_EQ(GameOverFlag, 0);
    TutorialRunState.fade = 0.99;
    double before = StageScroll.viewDepth;
    HarnessFrames(10, 16.0);
    EXPECT_GT(StageScroll.viewDepth, before) << "the view still moves while the fade rises";
    TutorialRunState.fade = 0.995;
    before = StageScroll.viewDepth;
    HarnessFrames(10, 16.0);
    EXPECT_DOUBLE_EQ(StageScroll.viewDepth, before);
}

// Every start of a tutorial's stage holds the camera for 100 units, so the
// first platforms stand still a moment before the fall gets going.
TEST_F(TutorialScriptTest, EachStartHoldsTheCameraAWhile) {
    StartTutorial(0);
    while (TutorialRunState.clock < 95.0) HarnessFrame(16.0);
    EXPECT_EQ(StageScroll.viewDepth, 0.0);
    HarnessFrames(20, 16.0);
    EXPECT_GT(StageScroll.viewDepth, 0.0);
    while (TutorialRunState.stepCounter < 27) HarnessFrame(16.0);  // restart 0
    const double restartedAt = TutorialRunState.clock;
    while (TutorialRunState.clock < restartedAt + 95.0) HarnessFrame(16.0);
    EXPECT_EQ(StageScroll.viewDepth, 0.0);
}

// The demo's scroll kind is its script's until a restart: the basics open
// at half the demo pace, a restart goes on at the demo pace, and the closing
// passage of scoring (the restart of layout 3) at the stage's own speed.
TEST_F(TutorialScriptTest, EachScriptScrollsByItsKind) {
    struct Case {
        int script;
        int32_t step;
        int kind;
    };
    for (const Case& c : {Case{0, 26, 1}, Case{0, 27, 0}, Case{0, 32, 0}, Case{1, 89, 0}, Case{1, 90, 0},
                          Case{2, 122, 2}, Case{2, 123, 3}}) {
        StartTutorial(c.script);
        while (TutorialRunState.stepCounter < c.step) AdvanceTutorialScript(1.0);
        EXPECT_EQ(TutorialDemoKind(), c.kind) << "script " << c.script << " step " << c.step;
    }
}

// A line near the hero leans to his half of the canvas.
TEST_F(TutorialScriptTest, LinesLeanToTheHerosSide) {
    StartTutorial(0);
    HeroState.x = 200.0;
    while (TutorialRunState.stepCounter < 2) AdvanceTutorialScript(1.0);
    EXPECT_EQ(TutorialTextSide, kTutorialTextLeft);
    HeroState.x = 500.0;
    while (TutorialRunState.stepCounter < 4) AdvanceTutorialScript(1.0);
    EXPECT_EQ(TutorialTextSide, kTutorialTextRight);
}

// The two "Debris" labels follow the pieces falling in the first two debris
// slots and keep their depth once a piece is gone.
TEST_F(TutorialScriptTest, DebrisLabelsFollowTheFallingPieces) {
    StartTutorial(0);
    ClearFallingDebris();
    for (int slot = 0; slot < 2; slot++) {
        FallingDebris[slot].active = 1;
        FallingDebris[slot].x = 300.0 + 100.0 * slot;
        FallingDebris[slot].y = 50.0 + 20.0 * slot;
    }
    StageScroll.viewDepth = 1000.0;
    AddFloatingText(420, 300, 350, 3, 1600.0, 60.0, "Debris");
    AddFloatingText(420, 300, 500, 4, 1500.0, 60.0, "Debris");
    EXPECT_DOUBLE_EQ(FloatingTexts[0].targetDepth, 1150.0);
    EXPECT_DOUBLE_EQ(FloatingTexts[1].targetDepth, 1170.0);
    FallingDebris[0].y += 40.0;
    FallingDebris[1].active = 0;
    UpdateFloatingTexts(1.0);
    EXPECT_DOUBLE_EQ(FloatingTexts[0].targetDepth, 1190.0);
    EXPECT_DOUBLE_EQ(FloatingTexts[1].targetDepth, 1170.0);
    ClearFallingDebris();
}

// Each script has its own layout: the platforms its labels and item steps
// name stand where the words point.
TEST_F(TutorialScriptTest, EachScriptLaysThePlatformsItsWordsName) {
    StartTutorial(0);
    while (TutorialRunState.stepCounter < 32) AdvanceTutorialScript(1.0);  // restart 1
    const PlatformRecord& trap = PlatformTable[5];
    EXPECT_EQ(trap.flags, PlatformSpikes);
    EXPECT_LE(trap.x, 305.0) << "the \"Trap\" label points at it";
    EXPECT_GE(trap.x + trap.width, 305.0);
    EXPECT_NEAR(trap.depth, 1280.0, 30.0);
    const PlatformRecord& monster = PlatformTable[6];
    EXPECT_NEAR(monster.x + monster.monsterOffset - 5.0, 480.0, 20.0) << "under the \"Monster\" label";
    EXPECT_NEAR(monster.depth, 1420.0, 30.0);
    EXPECT_LT(trap.x + trap.width, monster.x) << "the trap left of the monster";

    StartTutorial(1);
    while (TutorialRunState.stepCounter < 1) AdvanceTutorialScript(1.0);  // items 0
    for (int row : {20, 21, 22}) EXPECT_EQ(PlatformTable[row].flags, PlatformSpikes) << row;

    StartTutorial(2);
    while (TutorialRunState.stepCounter < 1) AdvanceTutorialScript(1.0);  // items 1
    EXPECT_EQ(PlatformTable[23].flags, PlatformSpikes);
    // While the script tells that narrower platforms score more, they narrow.
    for (int row = 8; row < 12; row++) EXPECT_GE(PlatformTable[row].width, PlatformTable[row + 1].width) << row;
    EXPECT_EQ(PlatformTable[12].width, 40);
}

// Leaving a tutorial before its end takes the player back to the selector.
TEST_F(TutorialScriptTest, LeavingEarlyReturnsToTheSelector) {
    StartTutorial(0);
    HarnessFrames(100, 16.0);
    TestInput_SetKeyDown(VK_ESCAPE, true);
    HarnessFrame(16.0);
    TestInput_SetKeyDown(VK_ESCAPE, false);
    ASSERT_EQ(ExitUnderWay, 1);
    EXPECT_LT(HarnessFrames(200, 16.0), 200) << "the exit fade ends the run";
    StartTitle();
    EXPECT_EQ(FrontEndScreen, SCREEN_TUTORIAL_SELECTOR);
}

// Lesson after lesson (played to its end or left early) the selector comes
// back on the lesson just played and names it, the lesson's exit fade falls
// back over it, and every way back (escape, the "back" row, a click on
// "back") leads to the menus.
TEST_F(TutorialScriptTest, TheSelectorComesBackOnTheLessonPlayedAndEveryWayBackLeadsToTheMenus) {
    StartTutorial(0);
    RunSubmitSummary.pending = 0;  // no name owed by a run before
    StartTitle();
    ASSERT_EQ(FrontEndScreen, SCREEN_MENUS);
    auto press = [](int32_t key) {
        FrontEndStep(1.0);  // the latches of an earlier press let go
        TestInput_SetKeyDown(key, true);
        FrontEndStep(1.0);
        TestInput_SetKeyDown(key, false);
    };
    // Front-end steps until the screen changes or a run is asked for.
    auto stepUntilLeft = [](int32_t screen) {
        for (int i = 0; i < 400; i++) {
            if (FrontEndStep(1.0) == 3) return 3;
            if (FrontEndScreen != screen) return 1;
        }
        return 0;
    };
    enum Way { ESCAPE, BACK_ROW, CLICK_ON_BACK };
    for (int lesson : {0, 1, 2}) {
        SCOPED_TRACE(lesson);
        EnterTutorialScreen(1);  // the menus' tutorial entry
        for (int i = 0; i < lesson; i++) press(VK_DOWN);
        press(VK_RETURN);
        ASSERT_EQ(stepUntilLeft(SCREEN_TUTORIAL_SELECTOR), 3) << "the lesson does not start";
        BeginGameRun();
        ASSERT_EQ(TutorialScriptIndex(), lesson);
        TestSpeech_ClearRecord();
        if (lesson == 0) {
            RunToEnd();  // played to its end
        } else {
            HarnessFrames(100, 16.0);  // left early
            TestInput_SetKeyDown(VK_ESCAPE, true);
            HarnessFrame(16.0);
            TestInput_SetKeyDown(VK_ESCAPE, false);
        }
        ASSERT_EQ(TutorialFinished, 1);
        HarnessFrames(30, 16.0);  // the exit fade ends the run
        StartTitle();
        ASSERT_EQ(FrontEndScreen, SCREEN_TUTORIAL_SELECTOR);
        EXPECT_EQ(NameEntryState.selected, lesson);
        const std::string named = std::string("Select tutorial: ") + TutorialRowName(lesson) + " is selected";
        std::vector<std::string> spoken;
        for (const TestSpokenText& t : TestSpeech_Spoken()) spoken.push_back(t.text);
        EXPECT_TRUE(InOrder(spoken, {named}));
        for (int i = 0; i < 20; i++) FrontEndStep(1.0);
        EXPECT_EQ(TutorialFinished, 0) << "the lesson's exit fade has fallen back";

        switch (lesson) {
            case ESCAPE: press(VK_ESCAPE); break;
            case BACK_ROW:
                for (int i = lesson; i < 3; i++) press(VK_DOWN);
                ASSERT_EQ(NameEntryState.selected, 3);
                press(VK_RETURN);
                break;
            case CLICK_ON_BACK: {
                SysEvent click{};
                click.type = SYS_EVENT_BUTTON_DOWN;
                click.button = SYS_BUTTON_LEFT;
                click.x = 400;
                click.y = 320;
                TestInput_QueueEvent(click);
                break;
            }
        }
        EXPECT_EQ(stepUntilLeft(SCREEN_TUTORIAL_SELECTOR), 1);
        EXPECT_EQ(FrontEndScreen, SCREEN_MENUS) << "way back " << lesson;
    }
}

// The HUD stands whole through the lessons; as the closing passage's box
// fades in, its halves slide apart and down, a pixel a unit, and stop where
// they stand after the intro.
TEST_F(TutorialScriptTest, TheHudSlidesApartForTheClosingPassage) {
    StartTutorial(0);
    const int32_t fadeStep = 84;
    ASSERT_EQ(TutorialScriptTable[0][fadeStep].opcode, OP_FADE);
    RunToStep(fadeStep - 1);
    for (double g : EndingGates) EXPECT_EQ(g, 0.0);
    while (TutorialRunState.stepCounter < fadeStep) AdvanceTutorialScript(1.0);
    for (int unit = 1; unit < 50; unit++) AdvanceTutorialScript(1.0);
    EXPECT_NEAR(EndingGates[0], -50.0, 1e-9);
    EXPECT_NEAR(EndingGates[1], 93.0, 1e-9);
    EXPECT_NEAR(EndingGates[2], 50.0, 1e-9);
    EXPECT_NEAR(EndingGates[3], 93.0, 1e-9);
    for (int unit = 0; unit < 200; unit++) AdvanceTutorialScript(1.0);
    const double apart[4] = {-100.0, 186.0, 100.0, 186.0};
    for (int i = 0; i < 4; i++) EXPECT_NEAR(EndingGates[i], apart[i], 1e-9) << i;
}

TEST_F(TutorialScriptTest, TheBasicsRunsToItsEnd) {
    StartTutorial(0);
    std::vector<std::string> spoken = RunToEnd();
    ASSERT_EQ(TutorialFinished, 1) << "the end step sets the selector to come back";
    EXPECT_EQ(ExitFade.state, 1);
    EXPECT_DOUBLE_EQ(ExitFade.rate, 0.1);
    EXPECT_GT(TutorialRunState.clock, 6150.0) << "the end runs once the last line's time has passed";
    EXPECT_LT(TutorialRunState.clock, 6152.0);
    EXPECT_TRUE(InOrder(spoken, {"You are Tobbin the Quarterback", "and you are about to fall.",
                                 "Don't be too slow...", "or too fast.", "This red bar represents your health. ",
                                 "Your fall will take you through seven stages before...", "safety?"}));
    EXPECT_EQ(std::count(spoken.begin(), spoken.end(), "You are Tobbin the Quarterback"), 1);
    for (const TutorialTextSlot& slot : TutorialTextSlots) EXPECT_EQ(slot.active, 0) << "every line was hidden";

    // After the end the stay step holds the script in place.
    int32_t step = TutorialRunState.stepCounter;
    for (int i = 0; i < 5; i++) RunTutorialScript();
    EXPECT_EQ(TutorialRunState.stepCounter, step);

    // The tutorial fades out inside its box; once full the fade falls back,
    // which ends the box and the finished tutorial's hold on the front end.
    EXPECT_EQ(ExitFadeBoxed, 1);
    for (int i = 0; i < 40 && ExitFade.state != 0; i++) UpdateFade(&ExitFade, 1.0);
    EXPECT_EQ(ExitFade.state, 0);
    EXPECT_EQ(ExitFadeBoxed, 0);
    EXPECT_EQ(TutorialFinished, 0);
}

TEST_F(TutorialScriptTest, ItemsAndScoringRunToTheirEnds) {
    StartTutorial(1);
    std::vector<std::string> items = RunToEnd();
    EXPECT_EQ(TutorialFinished, 1);
    EXPECT_TRUE(InOrder(items, {"There are many items", "Food and drink restore your health a little",
                                "instant death.", "you'll have to discover on your own."}));

    StartTutorial(2);
    std::vector<std::string> scoring = RunToEnd();
    EXPECT_EQ(TutorialFinished, 1);
    EXPECT_TRUE(InOrder(scoring, {"This number here is your score.", "You have four ways to score points:",
                                  "Land on platforms...", "pick up items...", "Yeah... good luck with that."}));
}

// A tutorial run takes whole steps only, as many as the frame owes (at most
// ten), and carries the rest over: whatever time a player's machine takes
// for a frame, every lesson plays to its closing passage with the hero in
// the field. Each starts as the selector starts it.
TEST_F(TutorialScriptTest, EveryLessonKeepsTheHeroInTheFieldAtAnyFrameTime) {
    for (int script = 0; script < 3; script++) {
        for (double ms : {5.0, 33.0, 50.0, 200.0}) {
            HarnessRunSetup setup;
            setup.mode = HarnessMode::Demo;
            setup.tutorial = script;
            HarnessStartRun(setup);
            TutorialFinished = 0;  // the last lesson's exit fade has fallen back
            ASSERT_EQ(TutorialScriptIndex(), script);
            RunToEnd(ms);
            EXPECT_EQ(TutorialFinished, 1) << "script " << script << ", " << ms << " ms a frame";
            EXPECT_GT(TutorialRunState.clock, 6000.0) << "the lesson ran to its end";
            EXPECT_GT(HeroState.health, 0.0) << "script " << script << ", " << ms << " ms a frame";
        }
    }
}

TEST_F(TutorialScriptTest, LinesShowInTheirSlotsUntilHidden) {
    StartTutorial(0);
    while (TutorialRunState.stepCounter < 2) AdvanceTutorialScript(1.0);
    EXPECT_EQ(TutorialTextSlots[0].active, 1);
    EXPECT_STREQ(TutorialTextSlots[0].text, "You are Tobbin the Quarterback");
    EXPECT_GT(TutorialTextSlots[0].shownAt, 100.0) << "a step runs once the time of the one before has passed";
    EXPECT_LT(TutorialTextSlots[0].shownAt, 102.0);
    while (TutorialRunState.stepCounter < 5) AdvanceTutorialScript(1.0);
    EXPECT_EQ(TutorialTextSlots[0].active, 0);
    EXPECT_EQ(TutorialTextSlots[1].active, 1);
}

TEST_F(TutorialScriptTest, LateStepsRunBackToBack) {
    StartTutorial(2);
    while (TutorialRunState.stepCounter < 10) AdvanceTutorialScript(1.0);
    EXPECT_TRUE(TutorialShowsPoints()) << "step 10 lets the demo score";
    double clock = TutorialRunState.clock;
    while (TutorialRunState.stepCounter < 11) AdvanceTutorialScript(1.0);
    EXPECT_GT(TutorialRunState.clock, 500.0) << "step 11 waits for the time of step 10";
    double at11 = TutorialRunState.clock;
    AdvanceTutorialScript(1.0);
    EXPECT_EQ(TutorialRunState.stepCounter, 12) << "step 11's time has passed: step 12 follows at once";
    EXPECT_EQ(TutorialDemo.direction, 1) << "step 12 holds steering left";
    EXPECT_DOUBLE_EQ(TutorialDemo.time, 25.0);
    EXPECT_LT(at11 - clock, 51.0);
}

TEST_F(TutorialScriptTest, AFourthLabelIsNotShown) {
    StartTutorial(0);
    AddFloatingText(1, 2, 3, 0, 100.0, 50.0, "One");
    AddFloatingText(1, 2, 3, 0, 100.0, 50.0, "Two");
    AddFloatingText(1, 2, 3, 0, 100.0, 50.0, "A label too long to fit");
    AddFloatingText(1, 2, 3, 0, 100.0, 50.0, "Four");
    EXPECT_STREQ(FloatingTexts[0].text, "One");
    EXPECT_STREQ(FloatingTexts[2].text, "A label too lon") << "cut to 15 characters";
    for (const FloatingText& f : FloatingTexts) EXPECT_STRNE(f.text, "Four");
    EXPECT_GT(FloatingTexts[0].textWidth, 0.0);

    UpdateFloatingTexts(49.0);
    EXPECT_EQ(FloatingTexts[0].active, 1);
    UpdateFloatingTexts(1.0);
    EXPECT_EQ(FloatingTexts[0].active, 0) << "a label ends with its lifetime";
    AddFloatingText(1, 2, 3, 0, 100.0, 50.0, "Four");
    EXPECT_STREQ(FloatingTexts[0].text, "Four");
}

TEST_F(TutorialScriptTest, VeryHighContrastUsesTheAlternatesAndSlotThree) {
    StartTutorial(2, 2);
    while (TutorialRunState.stepCounter < 4) AdvanceTutorialScript(1.0);
    EXPECT_STREQ(TutorialTextSlots[3].text, "The white squares to your right represent your score.");
    EXPECT_EQ(TestSpeech_Spoken().back().text, "The white squares to your right represent your score.");
    while (TutorialRunState.stepCounter < 132) AdvanceTutorialScript(1.0);
    EXPECT_EQ(TutorialTextSlots[3].active, 1) << "a closing line in slot 6 shows in slot 3";
    EXPECT_STREQ(TutorialTextSlots[3].text, "Completing a level scores a good number of points.");
    EXPECT_EQ(TutorialTextSlots[6].active, 0);
    while (TutorialRunState.stepCounter < 133) AdvanceTutorialScript(1.0);
    EXPECT_EQ(TutorialTextSlots[3].active, 0) << "and is hidden from there";
}

}  // namespace
