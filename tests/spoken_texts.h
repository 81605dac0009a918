// The spoken log of the test backend's speech engine, for tests of what the
// game says.
#pragma once

#include <string>
#include <vector>

#include "framework/settings.h"
#include "framework/speech.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_speech.h"

// Flushes the speech queue until it has nothing more to say, letting each
// text end; returns what was spoken since the last call.
inline std::vector<std::string> SpeakPendingTexts(int flushes = 20) {
    for (int i = 0; i < flushes; i++) {
        TestSys_AdvanceMs(kSpeechFlushPeriodMs);
        FlushSpeechQueue(false);
        TestSpeech_FinishSpeaking();
    }
    std::vector<std::string> texts;
    for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
    TestSpeech_ClearRecord();
    return texts;
}

// Turns the spoken interface on at middle volume, pitch and rate, with the
// voice ready and nothing spoken yet; the detail settings are the caller's.
// False when the voice did not start.
inline bool TurnTestSpeechOn() {
    GameSettings.speechOn = 1;
    GameSettings.speechVolume = 3;
    GameSettings.speechPitchLevel = 2;
    GameSettings.speechRateLevel = 2;
    const bool started = InitSpeech();
    ApplySpeechSettings();
    TestSpeech_ClearRecord();
    return started;
}

// What the voice was handed since the last call.
inline std::vector<std::string> TakeSpokenTexts() {
    std::vector<std::string> texts;
    for (const TestSpokenText& t : TestSpeech_Spoken()) texts.push_back(t.text);
    TestSpeech_ClearRecord();
    return texts;
}
