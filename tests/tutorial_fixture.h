// Shared set-up of the tutorial selector, award stars and tutorial script
// tests: the front end on the tutorial selector, speech off, no key held,
// keys as the control scheme, and helpers to hold keys, read speech and
// turn the voice on.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/clock.h"
#include "frontend/tutorial/tutorial_selector.h"
#include "game/scenes/awards.h"
#include "tests/front_end_reset.h"
#include "tests/spoken_texts.h"

class TutorialFixture : public ::testing::Test {
protected:
    static void ResetShared() {
        ResetFrontEndShared();
        ButtonPressRequest = 0;
        TutorialChosen = 0;
        LastPointerX = LastPointerY = 0;
        AwardsScreenCursor = 0;
        AwardScreenPage = 0;
        AwardSpeechPosition = 0;
        NewStarsSpeechPosition = 0;
    }
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
        AppState = APP_FRONT_END;
        InFrontEnd = 1;
        FrontEndScreen = SCREEN_TUTORIAL_SELECTOR;
        PointerInsideWindow(false);
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    static void TurnSpeechOn() { ASSERT_TRUE(TurnTestSpeechOn()); }
    // What was spoken since the last call; the voice falls silent after it.
    static std::vector<std::string> Spoken() {
        std::vector<std::string> texts = TakeSpokenTexts();
        TestSpeech_FinishSpeaking();
        return texts;
    }
    // Holds a key for one step of `step`, then lets it go with the latches
    // and the repeat cleared as the front-end step clears them.
    template <typename Step>
    static bool PressKey(int32_t virtualKey, Step step) {
        TestInput_SetKeyDown(virtualKey, true);
        bool chosen = step(1.0);
        TestInput_SetKeyDown(virtualKey, false);
        ClearKeyLatches();
        return chosen;
    }
    static void PointAt(int x, int y) {
        PointerInsideWindow(true);
        LastPointerX = x;
        LastPointerY = y;
    }
};
