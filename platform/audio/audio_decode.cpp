// Reading Ogg Vorbis data in place from a region of a file or of memory, and
// decoding it: whole for samples, a buffer at a time for streams.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/audio/audio_internal.h"

namespace {

// A sample longer than this is refused (ten minutes at 44100 Hz): hostile
// data cannot make the decoder fill memory.
constexpr uint64_t kMaxSampleFrames = 44100ull * 600;
constexpr uint64_t kReserveFrames = 44100ull * 30;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 192000;

size_t SourceRead(void* ptr, size_t size, size_t nmemb, void* datasource) {
    AudioSource* src = static_cast<AudioSource*>(datasource);
    if (size == 0 || nmemb == 0) return 0;
    uint64_t want = uint64_t(size) * nmemb;
    uint64_t left = src->length - src->cursor;
    if (want > left) want = left;
    want -= want % size;
    size_t got = 0;
    if (src->mem) {
        memcpy(ptr, src->mem + src->base + src->cursor, want);
        got = size_t(want);
    } else {
        while (got < want) {
            ssize_t r = pread(src->fd, static_cast<uint8_t*>(ptr) + got, size_t(want - got),
                              off_t(src->base + src->cursor + got));
            if (r <= 0) break;
            got += size_t(r);
        }
    }
    src->cursor += got;
    return got / size;
}

int SourceSeek(void* datasource, ogg_int64_t offset, int whence) {
    AudioSource* src = static_cast<AudioSource*>(datasource);
    int64_t base = 0;
    if (whence == SEEK_CUR) base = int64_t(src->cursor);
    else if (whence == SEEK_END) base = int64_t(src->length);
    else if (whence != SEEK_SET) return -1;
    if (offset < -base || (offset > 0 && uint64_t(offset) > src->length - uint64_t(base))) return -1;
    src->cursor = uint64_t(base + offset);
    return 0;
}

long SourceTell(void* datasource) { return long(static_cast<AudioSource*>(datasource)->cursor); }

const ov_callbacks kCallbacks = {SourceRead, SourceSeek, nullptr, SourceTell};

bool FormatUsable(const vorbis_info* vi) {
    return vi && vi->channels >= 1 && vi->channels <= 2 && vi->rate >= long(kMinRate) && vi->rate <= long(kMaxRate);
}

// Appends `bytes` of decoded 16-bit data with `channels` channels as stereo
// frames at dst; returns the frame count.
uint32_t ToStereo(const int16_t* in, long bytes, int channels, int16_t* dst) {
    uint32_t frames = uint32_t(bytes / (2 * channels));
    for (uint32_t i = 0; i < frames; i++) {
        dst[2 * i] = in[i * channels];
        dst[2 * i + 1] = in[i * channels + (channels > 1 ? 1 : 0)];
    }
    return frames;
}

// The same for a mono result: a stereo link is mixed down.
uint32_t ToMono(const int16_t* in, long bytes, int channels, int16_t* dst) {
    uint32_t frames = uint32_t(bytes / (2 * channels));
    for (uint32_t i = 0; i < frames; i++)
        dst[i] = channels > 1 ? int16_t((int32_t(in[2 * i]) + int32_t(in[2 * i + 1])) / 2) : in[i];
    return frames;
}

}  // namespace

bool AudioOpenSource(AudioSource* src, bool mem, const void* file, uint64_t offset, uint64_t length) {
    *src = AudioSource{-1, nullptr, offset, length, 0};
    if (!file) return false;
    if (mem) {
        src->mem = static_cast<const uint8_t*>(file);
        return length > 0;
    }
    src->fd = open(static_cast<const char*>(file), O_RDONLY | O_CLOEXEC);
    if (src->fd < 0) return false;
    struct stat st;
    if (fstat(src->fd, &st) != 0 || uint64_t(st.st_size) <= offset) {
        AudioCloseSource(src);
        return false;
    }
    // A region running past the end of the file is cut to what is there.
    uint64_t avail = uint64_t(st.st_size) - offset;
    if (src->length == 0 || src->length > avail) src->length = avail;
    return true;
}

void AudioCloseSource(AudioSource* src) {
    if (src->fd >= 0) close(src->fd);
    src->fd = -1;
}

int32_t AudioDecodeAll(AudioSource* src, std::vector<int16_t>* pcm, uint64_t* frames, uint32_t* rate,
                       uint32_t* channels, const std::atomic<bool>* cancel) {
    OggVorbis_File vf;
    if (ov_open_callbacks(src, &vf, nullptr, 0, kCallbacks) < 0) return AUDIO_ERROR_FORMAT;
    const vorbis_info* vi = ov_info(&vf, -1);
    if (!FormatUsable(vi)) {
        ov_clear(&vf);
        return AUDIO_ERROR_FORMAT;
    }
    *rate = uint32_t(vi->rate);
    // Kept in the channel count of the file's first link: a mono sample
    // stays mono and the mixer spreads it to both sides.
    const int keep = vi->channels;
    pcm->clear();
    // The length the file claims is only a hint: hostile data may claim more
    // than it holds.
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) pcm->reserve(size_t(std::min<uint64_t>(uint64_t(total), kReserveFrames)) * size_t(keep));
    int16_t in[4096 * 2];
    int16_t out[2 * std::size(in)];  // mono doubles
    uint64_t count = 0;
    int32_t result = AUDIO_OK;
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            result = AUDIO_ERROR_INIT;
            break;
        }
        int link = 0;
        long got = ov_read(&vf, reinterpret_cast<char*>(in), sizeof(in), 0, 2, 1, &link);
        if (got == OV_HOLE) continue;
        if (got == 0) break;
        const vorbis_info* li = ov_info(&vf, link);
        if (got < 0 || !FormatUsable(li)) {
            result = AUDIO_ERROR_FORMAT;
            break;
        }
        uint32_t n = keep == 2 ? ToStereo(in, got, li->channels, out) : ToMono(in, got, li->channels, out);
        if (count + n > kMaxSampleFrames) {
            result = AUDIO_ERROR_MEMORY;
            break;
        }
        pcm->insert(pcm->end(), out, out + size_t(keep) * n);
        count += n;
    }
    ov_clear(&vf);
    if (result == AUDIO_OK && count == 0) result = AUDIO_ERROR_FORMAT;
    if (result != AUDIO_OK) {
        pcm->clear();
        pcm->shrink_to_fit();
        return result;
    }
    pcm->shrink_to_fit();
    *frames = count;
    *channels = uint32_t(keep);
    return AUDIO_OK;
}

int32_t AudioStreamOpen(AudioStream* s) {
    if (ov_open_callbacks(&s->source, &s->vf, nullptr, 0, kCallbacks) < 0) return AUDIO_ERROR_FORMAT;
    const vorbis_info* vi = ov_info(&s->vf, -1);
    ogg_int64_t total = ov_pcm_total(&s->vf, -1);
    if (!FormatUsable(vi) || total <= 0) {
        ov_clear(&s->vf);
        return AUDIO_ERROR_FORMAT;
    }
    s->vfOpen = true;
    s->channels = vi->channels;
    s->rate = uint32_t(vi->rate);
    s->totalFrames = uint64_t(total);
    s->buf.assign(size_t(kStreamBufferFrames) * 2, 0);
    s->bufStart = 0;
    s->bufFrames = 0;
    s->decodePos = 0;
    s->failed = false;
    return AUDIO_OK;
}

void AudioStreamClose(AudioStream* s) {
    if (s->vfOpen) ov_clear(&s->vf);
    s->vfOpen = false;
    AudioCloseSource(&s->source);
    s->buf.clear();
    s->buf.shrink_to_fit();
}

bool AudioStreamFill(AudioStream* s, uint64_t f) {
    if (f >= s->totalFrames || s->failed) return false;
    uint64_t bufEnd = s->bufStart + s->bufFrames;
    bool haveF = f >= s->bufStart && f < bufEnd;
    bool haveNext = f + 1 >= s->totalFrames || f + 1 < bufEnd;
    if (haveF && haveNext) return true;

    if (haveF && f + 1 == bufEnd && s->decodePos == bufEnd) {
        // Playing on: keep frame f as the first of the next buffer.
        s->buf[0] = s->buf[2 * (s->bufFrames - 1)];
        s->buf[1] = s->buf[2 * (s->bufFrames - 1) + 1];
        s->bufStart = f;
        s->bufFrames = 1;
    } else if (f == bufEnd && s->decodePos == bufEnd) {
        s->bufStart = f;
        s->bufFrames = 0;
    } else {
        if (ov_pcm_seek(&s->vf, ogg_int64_t(f)) != 0) {
            s->failed = true;
            s->totalFrames = f;
            return false;
        }
        s->decodePos = f;
        s->bufStart = f;
        s->bufFrames = 0;
    }

    int16_t in[2048 * 2];
    while (s->bufFrames < uint32_t(kStreamBufferFrames)) {
        int link = 0;
        long room = long(kStreamBufferFrames - s->bufFrames) * 2 * s->channels;
        long got = ov_read(&s->vf, reinterpret_cast<char*>(in), int(std::min<long>(room, sizeof(in))), 0, 2, 1, &link);
        if (got == OV_HOLE) continue;
        if (got == 0) break;
        const vorbis_info* li = ov_info(&s->vf, link);
        if (got < 0 || !FormatUsable(li)) {
            s->failed = true;
            break;
        }
        // A later link with more channels than the first could overrun the
        // buffer: decode no more than the room left.
        long frames = std::min<long>(got / (2 * li->channels), long(kStreamBufferFrames - s->bufFrames));
        uint32_t n = ToStereo(in, frames * 2 * li->channels, li->channels, &s->buf[2 * size_t(s->bufFrames)]);
        s->bufFrames += n;
        s->decodePos += n;
    }
    bufEnd = s->bufStart + s->bufFrames;
    if (bufEnd < s->totalFrames && (s->failed || s->bufFrames < uint32_t(kStreamBufferFrames))) {
        // The data ended early: the stream ends where the data did.
        s->totalFrames = bufEnd;
    }
    return f < bufEnd;
}
