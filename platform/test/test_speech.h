// Control of the test backend's speech engine: it speaks nothing, records
// every call and stays "speaking" until a test says the text has finished.
#pragma once

#include <string>
#include <vector>

// One text handed to the engine, with the parameters in force for it.
struct TestSpokenText {
    std::string text;
    int volume, rate, pitch;
};

// Back to the start: an engine that starts, default parameters, silent,
// nothing recorded.
void TestSpeech_Reset();
// Forgets what was recorded and ends the text being played; the engine and
// its parameters stay as they are.
void TestSpeech_ClearRecord();
// When false, Sys_SpeechStart fails (no synthesiser on the machine).
void TestSpeech_SetAvailable(bool available);
// When set, the next Sys_SpeechCancel reports the voice lost.
void TestSpeech_SetCancelFails(bool fails);
// Ends the text being played: the engine is silent afterwards.
void TestSpeech_FinishSpeaking();

int TestSpeech_StartCalls();
int TestSpeech_CancelCalls();
const std::vector<TestSpokenText>& TestSpeech_Spoken();
// The parameters set last.
int TestSpeech_Volume();
int TestSpeech_Rate();
int TestSpeech_Pitch();
