// The speech engine over espeak-ng, playing through espeak-ng's own audio
// output. espeak-ng synthesises and plays on its own thread: texts and
// parameter changes join one command queue in the order they are given, so a
// text is spoken behind the speech already playing and with the parameters
// set before it.
#include <espeak-ng/speak_lib.h>

#include <cstring>

#include "platform/speech.h"

namespace {

bool engineUp;     // all calls come from the main thread
bool engineFailed;  // the synthesiser could not start: it is not tried again

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

bool Sys_SpeechStart() {
    if (engineUp) return true;
    if (engineFailed) return false;
    engineFailed = true;
    if (espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0) <= 0) return false;
    espeak_VOICE wanted{};
    wanted.languages = "en";
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK && espeak_SetVoiceByName("en") != EE_OK) {
        espeak_Terminate();
        return false;
    }
    espeak_SetParameter(espeakVOLUME, 100, 0);
    espeak_SetParameter(espeakRATE, 175, 0);
    espeak_SetParameter(espeakPITCH, 50, 0);
    engineFailed = false;
    engineUp = true;
    return true;
}

void Sys_SpeechSetVolume(int volume) {
    if (engineUp) espeak_SetParameter(espeakVOLUME, Clamp(volume, 0, 200), 0);
}

void Sys_SpeechSetRate(int wordsPerMinute) {
    if (engineUp) espeak_SetParameter(espeakRATE, Clamp(wordsPerMinute, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
}

void Sys_SpeechSetPitch(int pitch) {
    if (engineUp) espeak_SetParameter(espeakPITCH, Clamp(pitch, 0, 100), 0);
}

bool Sys_SpeechSpeak(const char* utf8Text) {
    if (!engineUp || utf8Text == nullptr) return false;
    size_t size = std::strlen(utf8Text) + 1;
    return espeak_Synth(utf8Text, size, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) == EE_OK;
}

bool Sys_SpeechCancel() {
    if (!engineUp) return false;
    return espeak_Cancel() == EE_OK;
}

bool Sys_SpeechIsSpeaking() { return engineUp && espeak_IsPlaying() != 0; }
