#include "framework/speech.h"

#include "framework/settings.h"

uint8_t SpeechSwitchOffPending;

bool SpeechOn() { return GameSettings.speechOn != 0; }

// Stand-ins until speech lands: no voice, nothing spoken.
bool SpeechVoiceReady() { return false; }
void InitSpeech() {}
void ApplySpeechSettings() {}
void ClearSpeechQueue() {}
void ClearSpeechMute() {}
void QueueSpeech(int, const char*) {}
void FlushSpeechQueue() {}
