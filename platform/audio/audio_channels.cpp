// The library's tables and the entry points that load, play and control
// samples, streams and their channels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_internal.h"

// Guards AudioLib. Every entry point below holds it while it reads or changes the tables; sample
// loading and stream creation let it go while they open and decode, so the mixer keeps running
// meanwhile.
std::mutex AudioLibLock;
AudioState AudioLib;

namespace {

// Each thread sees only the code left by its own last call, which AudioErrorGetCode returns.
thread_local int32_t LastError = AUDIO_OK;

// A handle packs a kind bit (bit 31 for a sample, bit 30 for a sync, neither for a channel), an
// 18-bit serial in bits 12 to 29, and a 12-bit table index in the low bits.
constexpr uint32_t kSampleBit = 0x80000000u;
constexpr uint32_t kSyncBit = 0x40000000u;
constexpr uint32_t kIndexMask = 0xfffu;
constexpr uint32_t kSerialMask = 0x3ffffu;

// Fails with `code` (the caller returns what failure means for it).
template <typename T>
T Fail(int32_t code, T result) {
    // Fail does not return early by itself; the caller returns the result it gets back.
    AudioSetError(code);
    return result;
}

// Resets the error to AUDIO_OK, so a failure from an earlier call on the same thread is not
// reported for a call that worked.
template <typename T>
T Succeed(T result) {
    AudioSetError(AUDIO_OK);
    return result;
}

// Reserves `count` consecutive voice slots; -1 when the table is full.
int32_t ReserveVoices(int32_t count) {
    // Voice slots are handed out from a running count, for example 10 reserved and count 4 returns
    // 10 and moves the count to 14. Only AudioClearTables sets the count back to zero.
    if (AudioLib.voicesReserved + count > kMaxVoices) return -1;
    int32_t first = AudioLib.voicesReserved;
    AudioLib.voicesReserved += count;
    return first;
}

// Leaves the voice stopped at frame 0 with full volume, centre pan, the source's own rate and no
// slides. The caller sets kind, owner and handle.
void StartVoice(AudioVoice* v, uint32_t rate, bool loop) {
    v->state = AUDIO_ACTIVE_STOPPED;
    v->pos = 0;
    v->volume = 1.0f;
    v->pan = 0.0f;
    v->freq = float(rate);
    v->loop = loop;
    for (AudioSlide& s : v->slides) s = AudioSlide{};
}

// A frequency of zero or below means the source's own rate, so 0 on a 22050 Hz sample gives 22050,
// and 50 becomes 100. Volume is kept in 0..1, and any other attribute in -1..1.
float ClampAttribute(uint32_t attrib, float value, const AudioVoice& v) {
    switch (attrib) {
        case AUDIO_ATTRIB_FREQ:
            if (value <= 0.0f) return float(AudioVoiceRate(v));
            return std::clamp(value, 100.0f, 200000.0f);
        case AUDIO_ATTRIB_VOL:
            return std::clamp(value, 0.0f, 1.0f);
        default:
            return std::clamp(value, -1.0f, 1.0f);
    }
}

// Callers report a null result as AUDIO_ERROR_ILLTYPE before they touch slides[attrib - 1], so
// only the attributes mapped here reach that index.
float* AttributeOf(AudioVoice* v, uint32_t attrib) {
    switch (attrib) {
        case AUDIO_ATTRIB_FREQ: return &v->freq;
        case AUDIO_ATTRIB_VOL: return &v->volume;
        case AUDIO_ATTRIB_PAN: return &v->pan;
        default: return nullptr;
    }
}

// Looks a channel up for an entry point; sets the error when it fails.
AudioVoice* Channel(AudioHandle h) {
    // The caller must already hold AudioLibLock. A lookup that succeeds leaves the error as it is
    // until the caller reports success.
    if (!AudioLib.started) return Fail<AudioVoice*>(AUDIO_ERROR_INIT, nullptr);
    AudioVoice* v = AudioFindVoice(h);
    if (!v) return Fail<AudioVoice*>(AUDIO_ERROR_HANDLE, nullptr);
    return v;
}

}  // namespace

void AudioSetError(int32_t code) { LastError = code; }

int32_t AudioErrorGetCode() { return LastError; }

AudioHandle AudioNewHandle(uint32_t kindBit, int32_t index) {
    // The serial advances modulo 2^18 and skips zero, so a reused slot gets a new handle and old
    // copies stop matching. A channel handle (no kind bit) at index 0 therefore never becomes 0,
    // which means no handle. For example, 0x3ffff wraps to 0 and is moved to 1.
    AudioLib.serial = (AudioLib.serial + 1) & kSerialMask;
    if (AudioLib.serial == 0) AudioLib.serial = 1;
    // For example, a sample at index 5 with serial 3 gives 0x80000000 | 0x3000 | 5 = 0x80003005.
    return kindBit | (AudioLib.serial << 12) | uint32_t(index);
}

AudioVoice* AudioFindVoice(AudioHandle h) {
    // Zero and handles carrying either kind bit are never channels. Only an exact match with the
    // stored handle counts, so a handle from before the slot was handed out again is refused.
    if (h == 0 || (h & (kSampleBit | kSyncBit))) return nullptr;
    AudioVoice* v = &AudioLib.voices[h & kIndexMask];
    return (v->kind != VOICE_NONE && v->handle == h) ? v : nullptr;
}

AudioSample* AudioFindSample(AudioHandle h) {
    // The sample bit must be set and the sync bit clear.
    if ((h & (kSampleBit | kSyncBit)) != kSampleBit) return nullptr;
    uint32_t index = h & kIndexMask;
    if (index >= uint32_t(kMaxSamples)) return nullptr;
    AudioSample* s = &AudioLib.samples[index];
    return s->handle == h ? s : nullptr;
}

uint64_t AudioFramesToBytes(uint64_t frames, uint32_t rate) {
    // Byte positions count 16-bit stereo frames (4 bytes) at the output rate, and a rate of 0 is
    // taken as the output rate. With a source at half of kAudioRate, 1000 source frames give 2000
    // output frames, which is 8000 bytes.
    if (rate == uint32_t(kAudioRate) || rate == 0) return frames * 4;
    return frames * kAudioRate / rate * 4;
}

uint64_t AudioBytesToFrames(uint64_t bytes, uint32_t rate) {
    // The inverse, truncating: with the same half-rate source, 8000 bytes give 2000 output frames
    // and then 1000 source frames.
    if (rate == uint32_t(kAudioRate) || rate == 0) return bytes / 4;
    return bytes / 4 * rate / kAudioRate;
}

// The length is in source frames. A push stream's queue holds two int16 values per frame, and
// start is the frame number of its first entry, so its length is the last frame queued.
uint64_t AudioVoiceLength(const AudioVoice& v) {
    if (v.kind == VOICE_SAMPLE) return AudioLib.samples[v.owner].frames;
    if (v.kind == VOICE_STREAM) return AudioLib.streams[v.owner].totalFrames;
    if (v.kind == VOICE_PUSH) {
        const AudioPushStream& p = AudioLib.pushStreams[v.owner];
        return p.start + p.frames.size() / 2;
    }
    return 0;
}

uint32_t AudioVoiceRate(const AudioVoice& v) {
    if (v.kind == VOICE_SAMPLE) return AudioLib.samples[v.owner].rate;
    if (v.kind == VOICE_STREAM) return AudioLib.streams[v.owner].rate;
    if (v.kind == VOICE_PUSH) return AudioLib.pushStreams[v.owner].rate;
    return kAudioRate;
}

void AudioStopVoice(AudioVoice* v) {
    v->state = AUDIO_ACTIVE_STOPPED;
    for (AudioSlide& s : v->slides) s = AudioSlide{};
    // A sample's playback starts over; a stream keeps its place; a push
    // stream forgets what was queued.
    if (v->kind == VOICE_SAMPLE) v->pos = 0;
    if (v->kind == VOICE_PUSH) {
        AudioPushStream& p = AudioLib.pushStreams[v->owner];
        p.frames.clear();
        p.start = 0;
        v->pos = 0;
    }
}

// played counts frames behind v.pos that are still held in the queue. For example, with start 0,
// pos 5000 and 8000 frames queued, 5000 is at least 4096 and 10000 is at least 8000, so 10000
// values are erased and start becomes 5000.
void AudioTrimPushStream(const AudioVoice& v) {
    AudioPushStream& p = AudioLib.pushStreams[v.owner];
    uint64_t played = uint64_t(v.pos) > p.start ? uint64_t(v.pos) - p.start : 0;
    // Compacted once the played part is large, so that the cost stays small
    // per frame.
    if (played < 4096 || played * 2 < p.frames.size() / 2) return;
    p.frames.erase(p.frames.begin(), p.frames.begin() + ptrdiff_t(played * 2));
    p.start += played;
}

// Called before a voice takes a new handle, so that syncs set on its old handle do not fire on the
// new playback.
void AudioRemoveChannelSyncs(AudioHandle channel) {
    for (AudioSync& s : AudioLib.syncs)
        if (s.handle && s.channel == channel) s = AudioSync{};
}

// Streams are closed before their slots are freed, so their decoders and files are released.
void AudioClearTables() {
    for (AudioStream& s : AudioLib.streams) {
        if (s.used) AudioStreamClose(&s);
        s.used = false;
    }
    for (AudioPushStream& p : AudioLib.pushStreams) p = AudioPushStream{};
    for (AudioSample& s : AudioLib.samples) {
        s.handle = 0;
        s.pcm.clear();
        s.pcm.shrink_to_fit();
    }
    for (AudioVoice& v : AudioLib.voices) v = AudioVoice{};
    for (AudioSync& s : AudioLib.syncs) s = AudioSync{};
    AudioLib.voicesReserved = 0;
}

// ---------------------------------------------------------------------------
// Samples
// ---------------------------------------------------------------------------

AudioHandle AudioSampleLoad(bool mem, const void* file, uint64_t offset, uint32_t length, uint32_t maxPlaybacks,
                            uint32_t flags) {
    {
        // This lock covers only the started check and is dropped before decoding.
        std::lock_guard<std::mutex> lock(AudioLibLock);
        if (!AudioLib.started) return Fail<AudioHandle>(AUDIO_ERROR_INIT, 0);
    }
    // Each playback reserves its own voice slot, so the count is bounded.
    if (maxPlaybacks < 1 || maxPlaybacks > uint32_t(kMaxPlaybacks)) return Fail<AudioHandle>(AUDIO_ERROR_ILLPARAM, 0);

    // Decode outside the lock: the mixer keeps playing meanwhile. A region
    // decoded ahead is taken as it is.
    AudioDecoded d{};
    if (mem || !AudioTakePrefetched(static_cast<const char*>(file), offset, length, &d)) {
        AudioSource src;
        if (!AudioOpenSource(&src, mem, file, offset, length)) return Fail<AudioHandle>(AUDIO_ERROR_FILEOPEN, 0);
        d.result = AudioDecodeAll(&src, &d.pcm, &d.frames, &d.rate, &d.channels);
        AudioCloseSource(&src);
    }
    if (d.result != AUDIO_OK) return Fail<AudioHandle>(d.result, 0);

    std::lock_guard<std::mutex> lock(AudioLibLock);
    // Checked again because the library may have been shut down while the lock was free; the
    // decoded data is then dropped with d.
    if (!AudioLib.started) return Fail<AudioHandle>(AUDIO_ERROR_INIT, 0);
    int32_t index = -1;
    // A handle of 0 marks a free sample slot.
    for (int32_t i = 0; i < kMaxSamples && index < 0; i++)
        if (AudioLib.samples[i].handle == 0) index = i;
    if (index < 0) return Fail<AudioHandle>(AUDIO_ERROR_MEMORY, 0);
    // When this fails, the sample slot found above is still free, because its handle has not been
    // set yet.
    int32_t first = ReserveVoices(int32_t(maxPlaybacks));
    if (first < 0) return Fail<AudioHandle>(AUDIO_ERROR_MEMORY, 0);

    AudioSample& s = AudioLib.samples[index];
    s.pcm = std::move(d.pcm);
    s.frames = d.frames;
    s.channels = d.channels;
    s.rate = d.rate;
    s.flags = flags;
    s.firstVoice = first;
    s.voiceCount = int32_t(maxPlaybacks);
    // The handle is set only after every field is filled, and it is what marks the slot as taken.
    s.handle = AudioNewHandle(kSampleBit, index);
    // Each reserved voice gets its kind and owner but keeps handle 0, so it is not a channel until
    // AudioSampleGetChannel hands it out.
    for (int32_t i = 0; i < s.voiceCount; i++) {
        AudioVoice& v = AudioLib.voices[first + i];
        v = AudioVoice{};
        v.kind = VOICE_SAMPLE;
        v.owner = index;
    }
    return Succeed(s.handle);
}

AudioHandle AudioSampleGetChannel(AudioHandle sample, bool onlyNew) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    if (!AudioLib.started) return Fail<AudioHandle>(AUDIO_ERROR_INIT, 0);
    AudioSample* s = AudioFindSample(sample);
    if (!s) return Fail<AudioHandle>(AUDIO_ERROR_HANDLE, 0);
    AudioVoice* pick = nullptr;
    for (int32_t i = 0; i < s->voiceCount && !pick; i++) {
        AudioVoice* v = &AudioLib.voices[s->firstVoice + i];
        // A voice never handed out, or one that is stopped, is taken first. A paused voice counts
        // as busy.
        if (v->handle == 0 || v->state == AUDIO_ACTIVE_STOPPED) pick = v;
    }
    if (!pick) {
        // Every playback is busy: take one over when the sample allows it.
        bool byPos = (s->flags & AUDIO_SAMPLE_OVER_POS) != 0;
        bool byVol = (s->flags & AUDIO_SAMPLE_OVER_VOL) != 0;
        if (onlyNew || (!byPos && !byVol)) return Fail<AudioHandle>(AUDIO_ERROR_NOCHAN, 0);
        for (int32_t i = 0; i < s->voiceCount; i++) {
            AudioVoice* v = &AudioLib.voices[s->firstVoice + i];
            // With AUDIO_SAMPLE_OVER_POS, the voice least far into the sample is taken; otherwise
            // the quietest one is. On a tie the earlier voice is kept because of the strict
            // comparison.
            if (!pick || (byPos ? v->pos < pick->pos : v->volume < pick->volume)) pick = v;
        }
        AudioStopVoice(pick);
    }
    // Giving the voice a new handle means the previous holder's handle no longer finds it.
    if (pick->handle) AudioRemoveChannelSyncs(pick->handle);
    // The channel starts stopped, and AudioChannelPlay must be called to hear it.
    StartVoice(pick, s->rate, (s->flags & AUDIO_SAMPLE_LOOP) != 0);
    pick->handle = AudioNewHandle(0, int32_t(pick - AudioLib.voices));
    return Succeed(pick->handle);
}

uint32_t AudioSampleGetChannels(AudioHandle sample, AudioHandle* channels) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    if (!AudioLib.started) return Fail<uint32_t>(AUDIO_ERROR_INIT, ~0u);
    AudioSample* s = AudioFindSample(sample);
    if (!s) return Fail<uint32_t>(AUDIO_ERROR_HANDLE, ~0u);
    uint32_t count = 0;
    for (int32_t i = 0; i < s->voiceCount; i++) {
        const AudioVoice& v = AudioLib.voices[s->firstVoice + i];
        if (v.handle && v.state != AUDIO_ACTIVE_STOPPED) {
            // channels may be null to get only the count; otherwise it needs room for the sample's
            // full playback count. Playing and paused voices are counted.
            if (channels) channels[count] = v.handle;
            count++;
        }
    }
    return Succeed(count);
}

bool AudioSampleStop(AudioHandle sample) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    if (!AudioLib.started) return Fail(AUDIO_ERROR_INIT, false);
    AudioSample* s = AudioFindSample(sample);
    if (!s) return Fail(AUDIO_ERROR_HANDLE, false);
    // The channels are stopped but keep their handles.
    for (int32_t i = 0; i < s->voiceCount; i++) AudioStopVoice(&AudioLib.voices[s->firstVoice + i]);
    return Succeed(true);
}

// ---------------------------------------------------------------------------
// Streams
// ---------------------------------------------------------------------------

AudioHandle AudioStreamCreateFile(bool mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags) {
    AudioStream* s = nullptr;
    {
        std::lock_guard<std::mutex> lock(AudioLibLock);
        if (!AudioLib.started) return Fail<AudioHandle>(AUDIO_ERROR_INIT, 0);
        for (int32_t i = 0; i < kMaxStreams && !s; i++)
            if (!AudioLib.streams[i].used) s = &AudioLib.streams[i];
        if (!s) return Fail<AudioHandle>(AUDIO_ERROR_MEMORY, 0);
        // The slot is taken but has no voice yet, so the mixer leaves it
        // alone while the headers are read outside the lock.
        s->used = true;
        s->voice = -1;
    }
    // This stays the result when the source cannot be opened.
    int32_t result = AUDIO_ERROR_FILEOPEN;
    if (AudioOpenSource(&s->source, mem, file, offset, length)) {
        result = AudioStreamOpen(s);
        // On success the open source stays with the stream until AudioStreamClose.
        if (result != AUDIO_OK) AudioCloseSource(&s->source);
    }
    std::lock_guard<std::mutex> lock(AudioLibLock);
    // A voice is reserved only once the headers were read.
    int32_t voice = result == AUDIO_OK ? ReserveVoices(1) : -1;
    if (voice < 0) {
        if (result == AUDIO_OK) {
            // Releases the decoder and source that AudioStreamOpen kept open.
            AudioStreamClose(s);
            result = AUDIO_ERROR_MEMORY;
        }
        // The stream slot is freed on every failure path.
        s->used = false;
        return Fail<AudioHandle>(result, 0);
    }
    s->voice = voice;
    AudioVoice& v = AudioLib.voices[voice];
    v = AudioVoice{};
    v.kind = VOICE_STREAM;
    v.owner = int32_t(s - AudioLib.streams);
    StartVoice(&v, s->rate, (flags & AUDIO_SAMPLE_LOOP) != 0);
    v.handle = AudioNewHandle(0, voice);
    return Succeed(v.handle);
}

AudioHandle AudioStreamCreatePush(uint32_t freq, uint32_t channels) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    if (!AudioLib.started) return Fail<AudioHandle>(AUDIO_ERROR_INIT, 0);
    // These are the same frequency bounds that ClampAttribute applies to the frequency attribute.
    if (freq < 100 || freq > 200000 || channels < 1 || channels > 2) return Fail<AudioHandle>(AUDIO_ERROR_ILLPARAM, 0);
    AudioPushStream* p = nullptr;
    for (int32_t i = 0; i < kMaxPushStreams && !p; i++)
        if (!AudioLib.pushStreams[i].used) p = &AudioLib.pushStreams[i];
    if (!p) return Fail<AudioHandle>(AUDIO_ERROR_MEMORY, 0);
    int32_t voice = ReserveVoices(1);
    if (voice < 0) return Fail<AudioHandle>(AUDIO_ERROR_MEMORY, 0);
    *p = AudioPushStream{true, voice, freq, channels, {}, 0};
    AudioVoice& v = AudioLib.voices[voice];
    v = AudioVoice{};
    v.kind = VOICE_PUSH;
    v.owner = int32_t(p - AudioLib.pushStreams);
    StartVoice(&v, freq, false);
    v.handle = AudioNewHandle(0, voice);
    return Succeed(v.handle);
}

uint32_t AudioStreamPutData(AudioHandle channel, const void* data, uint32_t bytes) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return ~0u;
    if (v->kind != VOICE_PUSH) return Fail(AUDIO_ERROR_HANDLE, ~0u);
    AudioPushStream& p = AudioLib.pushStreams[v->owner];
    uint32_t frameBytes = 2 * p.channels;
    // Null data or zero bytes only asks how much is still queued.
    if (data && bytes > 0) {
        // Only whole frames are taken: for stereo, 4 bytes per frame, so 6 bytes are refused.
        if (bytes % frameBytes != 0) return Fail(AUDIO_ERROR_ILLPARAM, ~0u);
        const int16_t* in = static_cast<const int16_t*>(data);
        size_t frames = bytes / frameBytes;
        size_t at = p.frames.size();
        p.frames.resize(at + 2 * frames);
        for (size_t i = 0; i < frames; i++) {
            // The queue always holds stereo pairs. For mono input both indexes point at in[i], so
            // the sample is duplicated; for stereo they point at in[2i] and in[2i+1].
            p.frames[at + 2 * i] = in[i * p.channels];
            p.frames[at + 2 * i + 1] = in[i * p.channels + p.channels - 1];
        }
    }
    uint64_t end = p.start + p.frames.size() / 2;
    // The count starts from the play position, or from the queue start when the position is
    // earlier.
    uint64_t played = uint64_t(v->pos) > p.start ? uint64_t(v->pos) : p.start;
    // For example, mono with start 0, 1000 frames queued and pos 400 gives 600 frames, which is
    // 1200 bytes in the caller's format.
    uint64_t queued = (end > played ? end - played : 0) * frameBytes;
    // Capped at 0xfffffffe so that a success can never equal the ~0u failure value.
    return Succeed<uint32_t>(queued > 0xfffffffeu ? 0xfffffffeu : uint32_t(queued));
}

// ---------------------------------------------------------------------------
// Channels
// ---------------------------------------------------------------------------

bool AudioChannelPlay(AudioHandle channel, bool restart) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return false;
    // A channel that is stopped or paused mid-way carries on from its position; one at or past its
    // end starts over.
    if (restart || v->pos >= double(AudioVoiceLength(*v))) v->pos = 0;
    v->state = AUDIO_ACTIVE_PLAYING;
    return Succeed(true);
}

bool AudioChannelPause(AudioHandle channel) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return false;
    // Both a paused and a stopped channel give AUDIO_ERROR_ALREADY.
    if (v->state != AUDIO_ACTIVE_PLAYING) return Fail(AUDIO_ERROR_ALREADY, false);
    v->state = AUDIO_ACTIVE_PAUSED;
    return Succeed(true);
}

bool AudioChannelStop(AudioHandle channel) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return false;
    AudioStopVoice(v);
    return Succeed(true);
}

uint32_t AudioChannelIsActive(AudioHandle channel) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    // A bad handle also returns AUDIO_ACTIVE_STOPPED; only the error code tells the two cases
    // apart.
    if (!v) return AUDIO_ACTIVE_STOPPED;
    return Succeed<uint32_t>(v->state);
}

bool AudioChannelSetAttribute(AudioHandle channel, uint32_t attrib, float value) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return false;
    float* a = AttributeOf(v, attrib);
    if (!a || std::isnan(value)) return Fail(AUDIO_ERROR_ILLTYPE, false);
    *a = ClampAttribute(attrib, value, *v);
    // Setting a value directly cancels any slide running on that attribute.
    v->slides[attrib - 1] = AudioSlide{};
    return Succeed(true);
}

bool AudioChannelGetAttribute(AudioHandle channel, uint32_t attrib, float* value) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return false;
    float* a = AttributeOf(v, attrib);
    if (!a || !value) return Fail(AUDIO_ERROR_ILLTYPE, false);
    *value = *a;
    return Succeed(true);
}

bool AudioChannelSlideAttribute(AudioHandle channel, uint32_t attrib, float value, uint32_t timeMs) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return false;
    float* a = AttributeOf(v, attrib);
    if (!a || std::isnan(value)) return Fail(AUDIO_ERROR_ILLTYPE, false);
    AudioSlide& s = v->slides[attrib - 1];
    // A negative volume target means fading to silence and then stopping the channel.
    s.stopAtEnd = attrib == AUDIO_ATTRIB_VOL && value < 0.0f;
    s.target = s.stopAtEnd ? 0.0f : ClampAttribute(attrib, value, *v);
    s.remainingMs = double(timeMs);
    s.active = true;
    // A time of zero applies the target at once and leaves no slide running.
    if (timeMs == 0) {
        *a = s.target;
        if (s.stopAtEnd) AudioStopVoice(v);
        s = AudioSlide{};
    }
    return Succeed(true);
}

bool AudioChannelSetPosition(AudioHandle channel, uint64_t pos, uint32_t mode) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return false;
    if (mode != AUDIO_POS_BYTE || v->kind == VOICE_PUSH) return Fail(AUDIO_ERROR_ILLTYPE, false);
    // The position is in output-rate bytes and is turned into source frames; a frame at or past
    // the length is refused.
    uint64_t frame = AudioBytesToFrames(pos, AudioVoiceRate(*v));
    if (frame >= AudioVoiceLength(*v)) return Fail(AUDIO_ERROR_POSITION, false);
    v->pos = double(frame);
    return Succeed(true);
}

uint64_t AudioChannelGetPosition(AudioHandle channel, uint32_t mode) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return AUDIO_POS_ERROR;
    if (mode != AUDIO_POS_BYTE) return Fail(AUDIO_ERROR_ILLTYPE, AUDIO_POS_ERROR);
    // The play position is truncated to a whole frame before conversion.
    return Succeed(AudioFramesToBytes(uint64_t(v->pos), AudioVoiceRate(*v)));
}

uint64_t AudioChannelGetLength(AudioHandle channel, uint32_t mode) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return AUDIO_POS_ERROR;
    if (mode != AUDIO_POS_BYTE) return Fail(AUDIO_ERROR_ILLTYPE, AUDIO_POS_ERROR);
    return Succeed(AudioFramesToBytes(AudioVoiceLength(*v), AudioVoiceRate(*v)));
}

uint32_t AudioChannelFlags(AudioHandle channel, uint32_t flags, uint32_t mask) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return ~0u;
    // Only the loop flag is handled. The mask chooses whether it changes, and the current setting
    // is returned either way.
    if (mask & AUDIO_SAMPLE_LOOP) v->loop = (flags & AUDIO_SAMPLE_LOOP) != 0;
    return Succeed<uint32_t>(v->loop ? AUDIO_SAMPLE_LOOP : 0);
}

AudioHandle AudioChannelSetSync(AudioHandle channel, uint32_t type, uint64_t param, AudioSyncProc proc, void* user) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioVoice* v = Channel(channel);
    if (!v) return 0;
    if (type != AUDIO_SYNC_POS && type != AUDIO_SYNC_END) return Fail<AudioHandle>(AUDIO_ERROR_ILLTYPE, 0);
    if (!proc) return Fail<AudioHandle>(AUDIO_ERROR_ILLPARAM, 0);
    // The sync takes the first free slot, and its handle carries kSyncBit with that slot's index.
    for (int32_t i = 0; i < kMaxSyncs; i++) {
        AudioSync& s = AudioLib.syncs[i];
        if (s.handle) continue;
        s = AudioSync{AudioNewHandle(kSyncBit, i), channel, type, param, proc, user};
        return Succeed(s.handle);
    }
    return Fail<AudioHandle>(AUDIO_ERROR_MEMORY, 0);
}

bool AudioChannelRemoveSync(AudioHandle channel, AudioHandle sync) {
    std::lock_guard<std::mutex> lock(AudioLibLock);
    if (!Channel(channel)) return false;
    // The sync must be a sync handle within the table and must belong to this channel, so one
    // channel cannot remove another channel's sync.
    if ((sync & (kSampleBit | kSyncBit)) == kSyncBit && (sync & kIndexMask) < uint32_t(kMaxSyncs)) {
        AudioSync& s = AudioLib.syncs[sync & kIndexMask];
        if (s.handle == sync && s.channel == channel) {
            s = AudioSync{};
            return Succeed(true);
        }
    }
    return Fail(AUDIO_ERROR_HANDLE, false);
}
