// Mixer cost: CPU time to mix one second of output with 32 playing sample
// channels (half of them resampled, all panned) and one stream decoded on
// the fly. The CPU time per iteration, in ms, over 1000 ms is the share of
// one core the mixer takes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/audio_lib.h"
#include "tests/ogg_fixture.h"

namespace {

double Clock() { return 0; }

void MixOneSecond(benchmark::State& state) {
    AudioSetClock(Clock);
    if (!AudioInit(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr)) abort();
    std::vector<uint8_t> effect = ToneOgg(44100 * 2, 2, 44100, 330.0);
    std::vector<uint8_t> music = ToneOgg(44100 * 20, 2, 44100, 220.0);
    AudioHandle sample = AudioSampleLoad(true, effect.data(), 0, uint32_t(effect.size()), 32, AUDIO_SAMPLE_LOOP);
    for (int i = 0; i < 32; i++) {
        AudioHandle ch = AudioSampleGetChannel(sample, false);
        AudioChannelSetAttribute(ch, AUDIO_ATTRIB_VOL, 0.03f);
        AudioChannelSetAttribute(ch, AUDIO_ATTRIB_PAN, float(i - 16) / 16.0f);
        if (i % 2) AudioChannelSetAttribute(ch, AUDIO_ATTRIB_FREQ, 44100.0f * (1.0f + 0.01f * float(i)));
        AudioChannelSetPosition(ch, uint64_t(i) * 4000, AUDIO_POS_BYTE);
        AudioChannelPlay(ch, false);
    }
    AudioHandle stream = AudioStreamCreateFile(true, music.data(), 0, music.size(), AUDIO_SAMPLE_LOOP);
    AudioChannelSetAttribute(stream, AUDIO_ATTRIB_VOL, 0.5f);
    AudioChannelPlay(stream, false);

    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        for (int done = 0; done < 44100; done += 1024) AudioMixOutput(out.data(), std::min(1024, 44100 - done));
        benchmark::DoNotOptimize(out.data());
    }
    AudioFree();
    AudioSetClock(nullptr);
}
BENCHMARK(MixOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
