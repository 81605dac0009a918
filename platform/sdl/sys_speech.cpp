// The speech engine over espeak-ng, heard through the game's audio library.
//
// espeak-ng synthesises on its own thread: texts and parameter changes join
// one command queue in the order they are given, so a text is spoken behind
// the speech already playing and with the parameters set before it. The
// samples it makes are handed to a push stream of the audio library and
// mixed with the game's sounds, so they play for as long as they last, on a
// device or on the library's no-sound output alike. Speech made before the
// library has started waits for it.
//
// espeak-ng is started once and never restarted: it cannot be initialised a
// second time safely.
#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/audio/audio_lib.h"
#include "platform/speech.h"
#include "platform/thread_affinity.h"

namespace {

// Everything is used from the main thread, except what sinkLock guards,
// which espeak-ng's thread also uses.
bool engineUp;
bool startFailed;  // the synthesiser could not start: it is not tried again
uint32_t sampleRate;

std::mutex sinkLock;            // taken before the audio library's own lock
AudioHandle voiceStream;        // the push stream the voice plays on
std::vector<int16_t> waiting;   // speech made before the library started
constexpr size_t kMostWaiting = 22050 * 60;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// With sinkLock held: the voice's stream, made when the library has started
// (again); 0 while it has not.
AudioHandle Stream() {
    if (voiceStream != 0 && AudioStreamPutData(voiceStream, nullptr, 0) != ~0u) return voiceStream;
    voiceStream = AudioStreamCreatePush(sampleRate, 1);
    if (voiceStream != 0 && !AudioChannelPlay(voiceStream, false)) voiceStream = 0;
    if (voiceStream != 0 && !waiting.empty()) {
        AudioStreamPutData(voiceStream, waiting.data(), uint32_t(waiting.size() * 2));
        waiting.clear();
    }
    return voiceStream;
}

// espeak-ng's thread hands over each piece of synthesised speech here.
int TakeSamples(short* samples, int count, espeak_EVENT*) {
    if (samples == nullptr || count <= 0) return 0;
    std::lock_guard<std::mutex> hold(sinkLock);
    if (AudioHandle stream = Stream())
        AudioStreamPutData(stream, samples, uint32_t(count) * 2);
    else if (waiting.size() + size_t(count) <= kMostWaiting)
        waiting.insert(waiting.end(), samples, samples + count);
    return 0;
}

}  // namespace

bool Sys_SpeechStart() {
    if (engineUp) return true;
    if (startFailed) return false;
    startFailed = true;
    int rate;
    {
        UnpinnedThreadStart unpinned;  // the synthesiser's thread starts here
        rate = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, 0, nullptr, 0);
    }
    if (rate <= 0) return false;
    espeak_VOICE english{};
    english.languages = "en";
    if (espeak_SetVoiceByProperties(&english) != EE_OK && espeak_SetVoiceByName("en") != EE_OK) {
        espeak_Terminate();
        return false;
    }
    sampleRate = uint32_t(rate);
    espeak_SetSynthCallback(TakeSamples);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    espeak_SetParameter(espeakRATE, 175, 0);
    espeak_SetParameter(espeakPITCH, 50, 0);
    startFailed = false;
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
    // Once this returns the synthesiser hands over nothing more.
    if (espeak_Cancel() != EE_OK) return false;
    std::lock_guard<std::mutex> hold(sinkLock);
    waiting.clear();
    if (AudioHandle stream = Stream()) {
        AudioChannelStop(stream);  // drops what was queued
        AudioChannelPlay(stream, false);
    }
    return true;
}

bool Sys_SpeechIsSpeaking() {
    if (!engineUp) return false;
    if (espeak_IsPlaying()) return true;
    std::lock_guard<std::mutex> hold(sinkLock);
    AudioHandle stream = Stream();
    uint32_t queued = stream != 0 ? AudioStreamPutData(stream, nullptr, 0) : 0;
    return queued != ~0u && queued > 0;
}
