// Shared set-up of the tests that drive a screen inside the whole front end
// on the test backend: default settings with speech on and no ticket over
// the screens, the front end at rest, and every spoken text in a speech log
// the test reads back.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_state.h"
#include "frontend/frontend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "tests/front_end_reset.h"
#include "tests/save_test_support.h"

class FrontEndScreenTest : public SaveFilesTest {
protected:
    std::string logPath;

    void SetUp() override {
        SaveFilesTest::SetUp();
        InitGameTimer(true);
        TestInput_Reset();
        TestSpeech_Reset();
        InitDefaultSettings();
        GameSettings.ticketHiddenMasks[0] = 0xffffffffu;  // no ticket opens over the screens
        GameSettings.ticketHiddenMasks[1] = 0xffffffffu;
        GameSettings.controlSetting = 1;
        GameSettings.speechOn = 1;
        GameSettings.speechVolume = 2;
        ResetProgressRecord();
        // No picture load owed by an earlier test's colour change, and the
        // colours in force are the settings' own.
        TextureReloadPending = 0;
        AppliedContrastMode = GameSettings.contrastMode;
        AppliedColorScheme = GameSettings.colorScheme;
        AppState = APP_FRONT_END;
        // No window, whatever a run before left: the settings' full screen
        // would otherwise re-create one and load its loading picture.
        GraphicsReady = 0;
        ResetFrontEndBlock();
        PointerInsideWindow(false);  // as the title leaves it: keys in charge
        InFrontEnd = 1;
        ClearSpeechQueue();
        ASSERT_TRUE(InitSpeech());
        ApplySpeechSettings();
        logPath = root + "/speech.log";
        setenv(kSpeechLogVariable, logPath.c_str(), 1);
    }
    void TearDown() override {
        unsetenv(kSpeechLogVariable);
        ShutdownGameTimer();
        ResetFrontEndBlock();
        ResetProgressRecord();
        GameSettings = GameSettingsRecord{};
        SpeechVoice = SpeechVoiceRecord{};
        TestSpeech_Reset();
        TestInput_Reset();
        SaveFilesTest::TearDown();
    }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : LogLines())
            if (line == text) return true;
        return false;
    }
};
