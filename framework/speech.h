// Speech output and the speech queue.
#pragma once

#include <cstdint>

extern uint8_t SpeechSwitchOffPending;  // the status hotkey announced the switch-off

bool SpeechOn();
bool SpeechVoiceReady();
void InitSpeech();
void ApplySpeechSettings();
void ClearSpeechQueue();
void ClearSpeechMute();
void QueueSpeech(int kind, const char* text);
void FlushSpeechQueue();
