// Shared set-up of the tutorial selector, award stars and tutorial script
// tests: the front end on the tutorial selector, speech off, no key held,
// keys as the control scheme, and helpers to hold keys, read speech and
// turn the voice on.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/input.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "frontend/tutorial/tutorial_selector.h"
#include "game/game_state.h"
#include "game/scenes/awards.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"

class TutorialFixture : public ::testing::Test {
protected:
    static void ResetShared() {
        TestSys_Reset();
        TestSpeech_Reset();
        TestInput_Reset();
        GameSettings = GameSettingsRecord{};
        GameSettings.controlSetting = 1;
        ProgressBlock = ProgressBlockRecord{};
        AppState = APP_STARTUP;
        InFrontEnd = 0;
        FrontEndScreen = 0;
        ScreenLeaving = 0;
        ScreenFade = FadeRecord{};
        ExitFade = FadeRecord{};
        PendingFrontEndAction = 0;
        NameEntryState = NameEntryRecord{};
        std::memset(KeyLatches, 0, sizeof KeyLatches);
        LeftActionLatch = RightActionLatch = 0;
        FrontEndKeyRepeat = 0.0;
        ButtonPressRequest = 0;
        TutorialChosen = 0;
        PointerFlags = PointerFlagsRecord{};
        LastPointerX = LastPointerY = 0;
        AwardsScreenCursor = 0;
        AwardScreenPage = 0;
        AwardSpeechPosition = 0;
        NewStarsSpeechPosition = 0;
        DemoRunActive = CinematicActive = 0;
        SpeechVoice = SpeechVoiceRecord{};
        SpeechMuted = 0;
        SpeechSwitchOffPending = 0;
        ClearSpeechQueue();
    }
    void SetUp() override {
        ResetShared();
        InitGameTimer(true);
        AppState = APP_FRONT_END;
        InFrontEnd = 1;
        FrontEndScreen = SCREEN_TUTORIAL_SELECTOR;
    }
    void TearDown() override {
        ShutdownGameTimer();
        ResetShared();
    }

    static void TurnSpeechOn() {
        GameSettings.speechVolume = 3;
        GameSettings.speechPitchLevel = 2;
        GameSettings.speechRateLevel = 2;
        GameSettings.speechOn = 1;
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        TestSpeech_ClearRecord();
    }
    // What was spoken since the last call; the voice falls silent after it.
    static std::vector<std::string> Spoken() {
        std::vector<std::string> texts;
        for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
        TestSpeech_ClearRecord();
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
        std::memset(KeyLatches, 0, sizeof KeyLatches);
        LeftActionLatch = RightActionLatch = 0;
        FrontEndKeyRepeat = 0.0;
        return chosen;
    }
    static void PointAt(int x, int y) {
        PointerFlags.cursorShown = 1;
        LastPointerX = x;
        LastPointerY = y;
    }
};
