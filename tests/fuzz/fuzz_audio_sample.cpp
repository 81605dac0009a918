// Loading a sample and a stream from hostile bytes: the decoder must fail
// cleanly or give something that plays to its end.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/audio_lib.h"
#include "tests/ogg_fixture.h"

namespace {
double Clock() { return 0; }
}  // namespace

extern "C" size_t LLVMFuzzerSeedInput(size_t index, uint8_t* out, size_t max) {
    std::vector<uint8_t> seed;
    if (index == 0) seed = ToneOgg(2000, 1, 44100);
    else if (index == 1) seed = ToneOgg(3000, 2, 22050, 1000.0);
    else if (index == 2) {
        // Two streams chained one after the other.
        seed = ToneOgg(1500, 2, 44100, 300.0);
        std::vector<uint8_t> second = EncodeOgg(std::vector<float>(3000, 0.25f), 2, 44100, 0.0f, 5678);
        seed.insert(seed.end(), second.begin(), second.end());
    } else return 0;
    if (seed.size() > max) return 0;
    memcpy(out, seed.data(), seed.size());
    return seed.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AudioSetClock(Clock);
    if (!AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr)) __builtin_trap();
    static int16_t out[4096 * 2];
    AudioHandle sample = AudioSampleLoad(true, data, 0, uint32_t(size), 2, AUDIO_SAMPLE_LOOP);
    if (sample) {
        AudioHandle ch = AudioSampleGetChannel(sample, false);
        AudioChannelSetAttribute(ch, AUDIO_ATTRIB_FREQ, 30000.0f);
        AudioChannelPlay(ch, false);
        AudioMixOutput(out, 4096);
    } else if (AudioErrorGetCode() == AUDIO_OK) {
        __builtin_trap();  // a failure must say why
    }
    AudioHandle stream = AudioStreamCreateFile(true, data, 0, size, 0);
    if (stream) {
        uint64_t length = AudioChannelGetLength(stream, AUDIO_POS_BYTE);
        AudioChannelSetPosition(stream, length / 2, AUDIO_POS_BYTE);
        AudioChannelPlay(stream, false);
        // The stream never plays past its length (it may end earlier, where
        // its data fails).
        for (int i = 0; i < 64 && AudioChannelIsActive(stream) == AUDIO_ACTIVE_PLAYING; i++) AudioMixOutput(out, 4096);
        uint64_t pos = AudioChannelGetPosition(stream, AUDIO_POS_BYTE);
        if (pos == AUDIO_POS_ERROR || pos > length) __builtin_trap();
    }
    AudioFree();
    return 0;
}
