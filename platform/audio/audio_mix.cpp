// The mixer: renders every playing channel into the output a chunk at a
// time, advances slides, and collects the syncs that fire, which run after
// the chunk outside the lock.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_internal.h"

namespace {

struct FiredSync {
    AudioHandle sync;
    AudioHandle channel;
    AudioSyncProc proc;
    void* user;
};

// Filled under the lock, run after it; only the mixing thread uses them
// (AudioMixOutput is never entered twice at once: see MixLock).
FiredSync Fired[kMaxSyncs];
int FiredCount;
std::mutex MixLock;

void Fire(const AudioSync& s) {
    for (int i = 0; i < FiredCount; i++)
        if (Fired[i].sync == s.handle) return;
    if (FiredCount < kMaxSyncs) Fired[FiredCount++] = FiredSync{s.handle, s.channel, s.proc, s.user};
}

void FirePositionSyncs(AudioHandle channel, uint64_t fromByte, uint64_t toByte) {
    if (toByte <= fromByte) return;
    for (const AudioSync& s : AudioLib.syncs)
        if (s.handle && s.channel == channel && s.type == AUDIO_SYNC_POS && s.param >= fromByte && s.param < toByte)
            Fire(s);
}

void FireEndSyncs(AudioHandle channel) {
    for (const AudioSync& s : AudioLib.syncs)
        if (s.handle && s.channel == channel && s.type == AUDIO_SYNC_END) Fire(s);
}

// Moves the channel's slides on by `ms`; returns true when a slide to -1
// has ended (the channel stops after this chunk).
bool AdvanceSlides(AudioVoice* v, double ms) {
    bool stop = false;
    float* values[3] = {&v->freq, &v->volume, &v->pan};
    for (int a = 0; a < 3; a++) {
        AudioSlide& s = v->slides[a];
        if (!s.active) continue;
        if (s.remainingMs <= ms) {
            *values[a] = s.target;
            stop = stop || s.stopAtEnd;
            s = AudioSlide{};
        } else {
            *values[a] += float((s.target - *values[a]) * (ms / s.remainingMs));
            s.remainingMs -= ms;
        }
    }
    return stop;
}

// Left and right gains of a volume and a pan (a balance for stereo sources).
void Gains(float vol, float pan, float* left, float* right) {
    *left = vol * (pan > 0.0f ? 1.0f - pan : 1.0f);
    *right = vol * (pan < 0.0f ? 1.0f + pan : 1.0f);
}

struct Ramp {
    float left, right, dLeft, dRight;  // gains at the chunk's first frame, change per frame
};

// Renders `count` frames of `src` (frames [srcStart, srcEnd) of `ch`
// interleaved values: 2 stereo, 1 mono, played on both sides) from the
// channel's position onwards into acc; stops early when the position needs a
// frame past safeEnd - 1. Returns the frames rendered.
int RenderFrom(AudioVoice* v, float* acc, int count, int outIndex, const Ramp& g, double step, const int16_t* src,
               uint64_t srcStart, uint64_t srcEnd, uint64_t safeEnd, int ch = 2) {
    const int right = ch > 1 ? 1 : 0;
    int j = 0;
    double pos = v->pos;
    if (step == 1.0 && pos == std::floor(pos)) {
        uint64_t i = uint64_t(pos);
        int n = int(std::min<uint64_t>(uint64_t(count), safeEnd > i ? safeEnd - i : 0));
        const int16_t* p = src + size_t(ch) * (i - srcStart);
        float gl = g.left + g.dLeft * float(outIndex), gr = g.right + g.dRight * float(outIndex);
        for (; j < n; j++) {
            acc[2 * j] += float(p[ch * j]) * gl;
            acc[2 * j + 1] += float(p[ch * j + right]) * gr;
            gl += g.dLeft;
            gr += g.dRight;
        }
        v->pos = pos + n;
        return n;
    }
    for (; j < count; j++) {
        uint64_t i = uint64_t(pos);
        if (i >= safeEnd) break;
        float frac = float(pos - double(i));
        const int16_t* a = src + size_t(ch) * (i - srcStart);
        const int16_t* b = (i + 1 < srcEnd) ? a + ch : a;
        float l = float(a[0]) + (float(b[0]) - float(a[0])) * frac;
        float r = float(a[right]) + (float(b[right]) - float(a[right])) * frac;
        float k = float(outIndex + j);
        acc[2 * j] += l * (g.left + g.dLeft * k);
        acc[2 * j + 1] += r * (g.right + g.dRight * k);
        pos += step;
    }
    v->pos = pos;
    return j;
}

// Renders up to `count` frames, never past the channel's end.
int RenderVoice(AudioVoice* v, float* acc, int count, int outIndex, const Ramp& g, double step) {
    if (v->kind == VOICE_SAMPLE) {
        const AudioSample& s = AudioLib.samples[v->owner];
        return RenderFrom(v, acc, count, outIndex, g, step, s.pcm.data(), 0, s.frames, s.frames,
                          int(s.channels));
    }
    if (v->kind == VOICE_PUSH) {
        const AudioPushStream& p = AudioLib.pushStreams[v->owner];
        uint64_t end = p.start + p.frames.size() / 2;
        return RenderFrom(v, acc, count, outIndex, g, step, p.frames.data(), p.start, end, end);
    }
    AudioStream& s = AudioLib.streams[v->owner];
    int done = 0;
    while (done < count) {
        if (!AudioStreamFill(&s, uint64_t(v->pos))) break;
        uint64_t bufEnd = s.bufStart + s.bufFrames;
        uint64_t safeEnd = bufEnd >= s.totalFrames ? bufEnd : bufEnd - 1;
        int n = RenderFrom(v, acc + 2 * done, count - done, outIndex + done, g, step, s.buf.data(), s.bufStart, bufEnd,
                           safeEnd);
        if (n == 0) break;
        done += n;
    }
    return done;
}

// Plays one channel for a chunk of n frames (acc null: only advances it).
void MixVoice(AudioVoice* v, float* acc, int n) {
    float vol0 = v->volume, pan0 = v->pan;
    bool stopAfter = AdvanceSlides(v, n * 1000.0 / kAudioRate);
    Ramp g;
    float l1, r1;
    Gains(vol0, pan0, &g.left, &g.right);
    Gains(v->volume, v->pan, &l1, &r1);
    g.dLeft = (l1 - g.left) / float(n);
    g.dRight = (r1 - g.right) / float(n);
    double step = double(v->freq) / kAudioRate;
    uint32_t rate = AudioVoiceRate(*v);

    int done = 0;
    while (done < n && v->state == AUDIO_ACTIVE_PLAYING) {
        uint64_t length = AudioVoiceLength(*v);
        if (v->pos >= double(length)) {
            if (v->kind == VOICE_PUSH) break;  // waits for more data
            FireEndSyncs(v->handle);
            if (v->loop && length > 0) {
                v->pos = std::fmod(v->pos, double(length));
                continue;
            }
            v->state = AUDIO_ACTIVE_STOPPED;
            if (v->kind == VOICE_SAMPLE) v->pos = 0;
            break;
        }
        double start = v->pos;
        int k = int(std::min<double>(n - done, std::ceil((double(length) - start) / step)));
        k = std::max(k, 1);
        if (acc) {
            k = RenderVoice(v, acc + 2 * done, k, done, g, step);
            // A stream that can no longer be decoded has ended where it failed.
            if (k == 0) v->pos = double(AudioVoiceLength(*v));
        } else {
            v->pos = start + k * step;
        }
        FirePositionSyncs(v->handle, AudioFramesToBytes(uint64_t(start), rate), AudioFramesToBytes(uint64_t(v->pos), rate));
        done += k;
    }
    if (v->kind == VOICE_PUSH) AudioTrimPushStream(*v);
    if (stopAfter) AudioStopVoice(v);
}

void MixChunk(int16_t* out, int n) {
    float acc[kMixChunkFrames * 2];
    std::lock_guard<std::mutex> lock(AudioLibLock);
    if (out) memset(acc, 0, sizeof(float) * 2 * size_t(n));
    if (AudioLib.started) {
        for (int32_t i = 0; i < AudioLib.voicesReserved; i++) {
            AudioVoice* v = &AudioLib.voices[i];
            if (v->handle && v->state == AUDIO_ACTIVE_PLAYING) MixVoice(v, out ? acc : nullptr, n);
        }
    }
    if (out)
        for (int i = 0; i < 2 * n; i++) out[i] = int16_t(std::clamp(acc[i], -32768.0f, 32767.0f));
}

// Runs the syncs collected for the last chunk, each unless it was removed
// meanwhile (by an earlier callback, or another thread).
void RunFiredSyncs() {
    for (int i = 0; i < FiredCount; i++) {
        const FiredSync& f = Fired[i];
        {
            std::lock_guard<std::mutex> lock(AudioLibLock);
            const AudioSync& s = AudioLib.syncs[f.sync & 0xfff];
            if (s.handle != f.sync) continue;
        }
        f.proc(f.sync, f.channel, 0, f.user);
    }
    FiredCount = 0;
}

}  // namespace

void AudioMixOutput(int16_t* out, int frames) {
    std::lock_guard<std::mutex> mixing(MixLock);
    for (int done = 0; done < frames;) {
        int n = std::min(frames - done, kMixChunkFrames);
        MixChunk(out ? out + 2 * done : nullptr, n);
        RunFiredSyncs();
        done += n;
    }
}
