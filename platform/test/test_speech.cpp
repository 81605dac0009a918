// The test backend's speech engine: records instead of speaking.
#include "platform/test/test_speech.h"

#include "platform/speech.h"

namespace {

// The defaults here match the values Sys_SpeechStart and Sys_SpeechCancel put back: volume 100,
// rate 175, pitch 50.
struct TestSpeechEngine {
    bool available = true;
    bool cancelFails = false;
    bool started = false;
    bool speaking = false;
    int startCalls = 0;
    int cancelCalls = 0;
    int volume = 100, rate = 175, pitch = 50;
    std::vector<TestSpokenText> spoken;
};

TestSpeechEngine engine;

}  // namespace

void TestSpeech_Reset() { engine = TestSpeechEngine{}; }
// Keeps started, the parameters and both scripted flags, so a running engine goes on speaking with
// the same settings.
void TestSpeech_ClearRecord() {
    engine.spoken.clear();
    engine.startCalls = 0;
    engine.cancelCalls = 0;
    engine.speaking = false;
}
void TestSpeech_SetAvailable(bool available) { engine.available = available; }
void TestSpeech_SetCancelFails(bool fails) { engine.cancelFails = fails; }
void TestSpeech_FinishSpeaking() { engine.speaking = false; }
int TestSpeech_StartCalls() { return engine.startCalls; }
int TestSpeech_CancelCalls() { return engine.cancelCalls; }
const std::vector<TestSpokenText>& TestSpeech_Spoken() { return engine.spoken; }
int TestSpeech_Volume() { return engine.volume; }
int TestSpeech_Rate() { return engine.rate; }
int TestSpeech_Pitch() { return engine.pitch; }

// Every call is counted, failed ones included. Parameters are reset only on the first successful
// start, so a later start keeps what was set.
bool Sys_SpeechStart() {
    engine.startCalls++;
    if (!engine.available) return false;
    if (!engine.started) {
        engine.started = true;
        engine.volume = 100;
        engine.rate = 175;
        engine.pitch = 50;
    }
    return true;
}

// Before a successful start, the parameter setters change nothing.
void Sys_SpeechSetVolume(int volume) {
    if (engine.started) engine.volume = volume;
}

void Sys_SpeechSetRate(int wordsPerMinute) {
    if (engine.started) engine.rate = wordsPerMinute;
}

void Sys_SpeechSetPitch(int pitch) {
    if (engine.started) engine.pitch = pitch;
}

// Each entry carries the parameters in force at this call. Nothing is recorded for a null text or
// an engine that was never started.
bool Sys_SpeechSpeak(const char* utf8Text) {
    if (!engine.started || utf8Text == nullptr) return false;
    engine.spoken.push_back({utf8Text, engine.volume, engine.rate, engine.pitch});
    engine.speaking = true;
    return true;
}

// The count and the parameter reset happen even on an unstarted engine, which then returns false.
// With cancelFails set, the engine stops: later Speak calls fail until Start succeeds again.
bool Sys_SpeechCancel() {
    engine.cancelCalls++;
    engine.speaking = false;
    // Parameter changes still queued are dropped with the texts: the strictest
    // engine forgets them all.
    engine.volume = 100;
    engine.rate = 175;
    engine.pitch = 50;
    if (engine.cancelFails) {
        engine.started = false;
        return false;
    }
    return engine.started;
}

// Reports speaking only on a started engine.
bool Sys_SpeechIsSpeaking() { return engine.started && engine.speaking; }
