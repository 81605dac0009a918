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
#include "game/game_state.h"
#include "game/run/screen_fades.h"
#include "platform/test/test_speech.h"
#include "tests/run_harness.h"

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
        ResetTutorialRun(script);
        TutorialFinished = 0;
    }
    // Runs the game until the script has ended; returns every spoken text.
    static std::vector<std::string> RunToEnd() {
        std::vector<std::string> spoken;
        for (int frame = 0; frame < 20000 && !TutorialFinished; frame++) {
            if (!HarnessFrame(16.0)) ADD_FAILURE() << "the run ended at frame " << frame;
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
        GameSettings.speechOn = 0;
        DemoRunActive = 0;
    }
};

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
