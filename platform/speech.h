// The speech engine of the platform layer: one voice that speaks UTF-8
// texts asynchronously, each queued behind the speech already in progress.
//
// The real backend drives espeak-ng and plays its voice through the game's
// audio library; the test backend records every call (see
// platform/test/test_speech.h). Parameters are in the engine's own
// units and hold for every text spoken after they are set.
#pragma once

// Starts the engine and its voice; true once the voice can speak (a second
// call on a running voice returns true at once). False when no synthesiser
// can be started: speech then stays silent.
bool Sys_SpeechStart();

// Volume 0..200 (100 normal), rate in words per minute 80..450 (175 normal),
// pitch 0..100 (50 normal).
void Sys_SpeechSetVolume(int volume);
void Sys_SpeechSetRate(int wordsPerMinute);
void Sys_SpeechSetPitch(int pitch);

// Queues one text behind what is being spoken and returns at once.
// The text is spoken as plain text: no markup in it is interpreted.
bool Sys_SpeechSpeak(const char* utf8Text);

// Cuts the voice off and drops everything queued, parameter changes not yet
// in force included: set the parameters again afterwards. False when the
// voice was lost and cannot speak any more.
bool Sys_SpeechCancel();

// True while any queued text has not finished playing; never waits.
bool Sys_SpeechIsSpeaking();
