// Dropvale's audio library: a software mixer over SDL2 audio output at
// 44100 Hz, 16-bit stereo. Samples are Ogg Vorbis files decoded whole when
// they are loaded; streams are Ogg Vorbis files decoded while they play.
// Both are read in place from a region of a file (or of memory).
//
// Handles are 32-bit values; 0 is never a valid handle. A channel is one
// playback of a sample, or a stream. Positions and lengths are counted in
// bytes of the decoded 16-bit stereo PCM at 44100 Hz (4 bytes per frame).
//
// Threads: every entry point may be called from any thread. Mixing runs on
// the output's thread (SDL's audio thread, or the no-sound output's own
// thread); sync callbacks run there too, after a block is mixed and outside
// the mixer's lock, so they may call back into the library (even to stop the
// channel that fired), except AudioFree.
#pragma once

#include <cstdint>

typedef uint32_t AudioHandle;

// Sync callback: the sync's handle, the channel it is set on, data (0 for
// the sync types here) and the user value given to AudioChannelSetSync.
typedef void (*AudioSyncProc)(AudioHandle sync, AudioHandle channel, uint32_t data, void* user);

// Error codes (AudioErrorGetCode).
enum : int32_t {
    AUDIO_OK = 0,
    AUDIO_ERROR_MEMORY = 1,     // a table is full or memory ran out
    AUDIO_ERROR_FILEOPEN = 2,   // the file cannot be opened or read
    AUDIO_ERROR_DRIVER = 3,     // no output device can be opened
    AUDIO_ERROR_HANDLE = 5,     // not a valid handle
    AUDIO_ERROR_FORMAT = 6,     // not a supported Ogg Vorbis file
    AUDIO_ERROR_POSITION = 7,   // a position outside the channel
    AUDIO_ERROR_INIT = 8,       // the library is not started
    AUDIO_ERROR_ALREADY = 14,   // already started / already in that state
    AUDIO_ERROR_NOCHAN = 18,    // every playback of the sample is busy
    AUDIO_ERROR_ILLTYPE = 19,   // attribute or sync type not known
    AUDIO_ERROR_ILLPARAM = 20,  // a parameter out of range
    AUDIO_ERROR_DECODE = 21,    // the stream's data cannot be decoded
};

// Devices for AudioInit.
constexpr int32_t AUDIO_DEVICE_DEFAULT = -1;
constexpr int32_t AUDIO_DEVICE_NOSOUND = 0;

// Sample and stream flags.
constexpr uint32_t AUDIO_SAMPLE_LOOP = 0x4;          // loop the playback (samples and streams)
constexpr uint32_t AUDIO_SAMPLE_OVER_VOL = 0x10000;  // all busy: take over the quietest playback
constexpr uint32_t AUDIO_SAMPLE_OVER_POS = 0x20000;  // all busy: take over the one with the lowest position

// Channel states (AudioChannelIsActive).
constexpr uint32_t AUDIO_ACTIVE_STOPPED = 0;
constexpr uint32_t AUDIO_ACTIVE_PLAYING = 1;
constexpr uint32_t AUDIO_ACTIVE_PAUSED = 3;

// Channel attributes.
constexpr uint32_t AUDIO_ATTRIB_FREQ = 1;  // playback rate in Hz (0 = the file's own rate)
constexpr uint32_t AUDIO_ATTRIB_VOL = 2;   // 0..1; a slide to -1 stops the channel when it ends
constexpr uint32_t AUDIO_ATTRIB_PAN = 3;   // -1 (left) .. 1 (right)

// Position mode.
constexpr uint32_t AUDIO_POS_BYTE = 0;
constexpr uint64_t AUDIO_POS_ERROR = ~0ull;

// Sync types.
constexpr uint32_t AUDIO_SYNC_POS = 0;  // the playback passes the byte position given as param
constexpr uint32_t AUDIO_SYNC_END = 2;  // the playback reaches its end (also each time it loops)

// The 21 entry points.
bool AudioInit(int32_t device, uint32_t freq, uint32_t flags, void* window);
bool AudioFree();
int32_t AudioErrorGetCode();
// `file` is a path (mem false) or a pointer to the bytes (mem true; a stream
// keeps reading them, so they must outlive it). length 0 reads to the end of
// the file. Returns 0 on failure.
AudioHandle AudioSampleLoad(bool mem, const void* file, uint64_t offset, uint32_t length, uint32_t maxPlaybacks,
                            uint32_t flags);
// A channel of the sample: a free playback, or with onlyNew false and the
// sample's override flag, the playback taken over. 0 when all are busy.
AudioHandle AudioSampleGetChannel(AudioHandle sample, bool onlyNew);
// Writes the sample's playing and paused channels to `channels` (may be null)
// and returns their count; ~0u on error.
uint32_t AudioSampleGetChannels(AudioHandle sample, AudioHandle* channels);
bool AudioSampleStop(AudioHandle sample);
AudioHandle AudioStreamCreateFile(bool mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
bool AudioChannelPlay(AudioHandle channel, bool restart);
bool AudioChannelPause(AudioHandle channel);
bool AudioChannelStop(AudioHandle channel);
uint32_t AudioChannelIsActive(AudioHandle channel);
bool AudioChannelSetAttribute(AudioHandle channel, uint32_t attrib, float value);
bool AudioChannelGetAttribute(AudioHandle channel, uint32_t attrib, float* value);
bool AudioChannelSlideAttribute(AudioHandle channel, uint32_t attrib, float value, uint32_t timeMs);
bool AudioChannelSetPosition(AudioHandle channel, uint64_t pos, uint32_t mode);
uint64_t AudioChannelGetPosition(AudioHandle channel, uint32_t mode);
uint64_t AudioChannelGetLength(AudioHandle channel, uint32_t mode);
// Changes the channel's flags under `mask` (only AUDIO_SAMPLE_LOOP); returns
// the new flags, ~0u on error.
uint32_t AudioChannelFlags(AudioHandle channel, uint32_t flags, uint32_t mask);
AudioHandle AudioChannelSetSync(AudioHandle channel, uint32_t type, uint64_t param, AudioSyncProc proc, void* user);
bool AudioChannelRemoveSync(AudioHandle channel, AudioHandle sync);

// Push streams: a channel that plays 16-bit PCM (`channels` 1 or 2, at
// `freq` Hz) handed to it while it plays, as a voice synthesiser makes it.
// Playing with nothing queued, the channel waits silently for more; stopping
// it drops what is queued. Positions cannot be set.
AudioHandle AudioStreamCreatePush(uint32_t freq, uint32_t channels);
// Queues `bytes` of PCM (whole frames) on a push stream; with data null it
// only asks. Returns the bytes still queued and not yet played, ~0u on error.
uint32_t AudioStreamPutData(AudioHandle channel, const void* data, uint32_t bytes);

// Decoding ahead: starts up to `threads` worker threads that decode the
// given regions of the file at `path` as samples. A later AudioSampleLoad of
// one of these regions (same path, offset and length) takes the decoded copy,
// waiting for it if its decode is still running, and behaves exactly as if
// it had decoded the region itself. Starting a new batch, AudioFree and
// AudioSamplePrefetchCancel stop the workers and drop what was not taken.
struct AudioRegion {
    uint64_t offset;
    uint32_t length;
};
// `threads` 0 takes one worker per core but the caller's.
void AudioSamplePrefetch(const char* path, const AudioRegion* regions, int count, int threads);
// Waits at most `timeoutMs` for the region's decode; true once it has
// finished, or when the region was not asked for.
bool AudioSamplePrefetchWait(const char* path, uint64_t offset, uint32_t length, int timeoutMs);
void AudioSamplePrefetchCancel();
// True while a batch is on: started and neither cancelled nor replaced.
bool AudioSamplePrefetchActive();

// Mixes the next `frames` frames of output into `out` (interleaved stereo),
// or only advances every playing channel when `out` is null, then runs the
// syncs that fired. The output device calls it; tests may call it while the
// library runs on the no-sound device with a manual clock.
void AudioMixOutput(int16_t* out, int frames);

// The no-sound output's clock, in milliseconds. With a clock set (tests),
// the no-sound output starts no thread of its own and advances only when
// AudioPumpNoSound is called; null restores the monotonic clock and thread.
// Set it before AudioInit.
void AudioSetClock(double (*nowMs)());
// Advances the no-sound output to the clock's present time.
void AudioPumpNoSound();
// Tests: make the default device fail to open, as on a machine without one.
void AudioRefuseDevice(bool refuse);
