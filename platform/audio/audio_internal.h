// Inside the audio library: the tables shared by its files. Everything here
// is guarded by AudioLibLock unless a comment says otherwise.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "platform/audio/audio_lib.h"

constexpr int kAudioRate = 44100;
constexpr int kMaxVoices = 4096;
constexpr int kMaxSamples = 1024;
constexpr int kMaxStreams = 64;
constexpr int kMaxPushStreams = 4;
constexpr int kMaxSyncs = 1024;
constexpr int kMaxPlaybacks = 256;
constexpr int kMixChunkFrames = 512;  // slides and syncs are resolved per chunk
constexpr int kStreamBufferFrames = 4096;

enum : uint8_t { VOICE_NONE = 0, VOICE_SAMPLE = 1, VOICE_STREAM = 2, VOICE_PUSH = 3 };

struct AudioSlide {
    bool active;
    bool stopAtEnd;  // a volume slide to -1
    float target;
    double remainingMs;
};

// One playback slot: a channel of a sample or a stream's channel.
struct AudioVoice {
    uint8_t kind;         // VOICE_NONE: slot not reserved
    uint8_t state;        // AUDIO_ACTIVE_*
    bool loop;
    int32_t owner;        // sample or stream index
    AudioHandle handle;   // the current channel handle (0: none handed out)
    double pos;           // position in source frames
    float volume;
    float pan;
    float freq;           // playback rate in Hz
    AudioSlide slides[3]; // by attribute - 1
};

// Where a file's bytes come from: a region of an open file or of memory.
struct AudioSource {
    int fd;               // -1 when reading memory
    const uint8_t* mem;
    uint64_t base;
    uint64_t length;
    uint64_t cursor;  // relative to base
};

struct AudioSample {
    AudioHandle handle;          // 0: free slot
    std::vector<int16_t> pcm;    // frames of `channels` interleaved values
    uint64_t frames;
    uint32_t channels;           // 1 or 2
    uint32_t rate;
    uint32_t flags;
    int32_t firstVoice;
    int32_t voiceCount;
};

struct AudioStream {
    bool used;
    int32_t voice;
    AudioSource source;
    OggVorbis_File vf;
    bool vfOpen;
    int channels;
    uint32_t rate;
    uint64_t totalFrames;
    std::vector<int16_t> buf;  // stereo frames [bufStart, bufStart + bufFrames)
    uint64_t bufStart;
    uint32_t bufFrames;
    uint64_t decodePos;        // source frame the decoder reads next
    bool failed;               // the decoder gave up: the stream ends
};

struct AudioSync {
    AudioHandle handle;  // 0: free slot
    AudioHandle channel;
    uint32_t type;
    uint64_t param;
    AudioSyncProc proc;
    void* user;
};

// A push stream: PCM handed over by AudioStreamPutData, queued until played.
// Its channel's position counts source frames from the stream's start (or
// from the last stop, which drops the queue).
struct AudioPushStream {
    bool used;
    int32_t voice;
    uint32_t rate;
    uint32_t channels;            // of the data handed over
    std::vector<int16_t> frames;  // stereo frames [start, start + frames.size() / 2)
    uint64_t start;
};

struct AudioState {
    bool started;
    uint32_t serial;  // handle generations
    AudioVoice voices[kMaxVoices];
    int32_t voicesReserved;
    AudioSample samples[kMaxSamples];
    AudioStream streams[kMaxStreams];
    AudioPushStream pushStreams[kMaxPushStreams];
    AudioSync syncs[kMaxSyncs];
};

extern std::mutex AudioLibLock;
extern AudioState AudioLib;

// Error code of the calling thread.
void AudioSetError(int32_t code);

// Handles: index in the low 12 bits, a generation above, bit 31 for samples,
// bit 30 for syncs.
AudioHandle AudioNewHandle(uint32_t kindBit, int32_t index);
AudioVoice* AudioFindVoice(AudioHandle h);
AudioSample* AudioFindSample(AudioHandle h);

// Bytes of 44100 Hz stereo 16-bit PCM for source frames at `rate`, and back.
uint64_t AudioFramesToBytes(uint64_t frames, uint32_t rate);
uint64_t AudioBytesToFrames(uint64_t bytes, uint32_t rate);
uint64_t AudioVoiceLength(const AudioVoice& v);  // in source frames
uint32_t AudioVoiceRate(const AudioVoice& v);

// Decoding (audio_decode.cpp).
bool AudioOpenSource(AudioSource* src, bool mem, const void* file, uint64_t offset, uint64_t length);
void AudioCloseSource(AudioSource* src);
// Decodes a whole file in its own channel count (1 or 2); returns an error
// code. A decode whose `cancel` flag is raised gives up (AUDIO_ERROR_INIT).
int32_t AudioDecodeAll(AudioSource* src, std::vector<int16_t>* pcm, uint64_t* frames, uint32_t* rate,
                       uint32_t* channels, const std::atomic<bool>* cancel = nullptr);
// A whole decode's outcome.
struct AudioDecoded {
    int32_t result;
    std::vector<int16_t> pcm;
    uint64_t frames;
    uint32_t rate;
    uint32_t channels;
};
// Takes the decoded copy of a region asked for by AudioSamplePrefetch,
// waiting for its worker if need be; false when the region was not asked for
// (or was taken already).
bool AudioTakePrefetched(const char* path, uint64_t offset, uint32_t length, AudioDecoded* out);
int32_t AudioStreamOpen(AudioStream* s);
void AudioStreamClose(AudioStream* s);
// Makes the buffer hold frame `f` and, unless f is the last frame, f + 1.
// Returns false when f lies past the stream's end or cannot be decoded.
bool AudioStreamFill(AudioStream* s, uint64_t f);

// Voices and syncs (audio_channels.cpp).
// Forgets the frames of a push stream's channel that have been played.
void AudioTrimPushStream(const AudioVoice& v);
void AudioResetVoice(AudioVoice* v);
void AudioStopVoice(AudioVoice* v);
void AudioRemoveChannelSyncs(AudioHandle channel);
void AudioClearTables();

// Output (audio_output.cpp).
bool AudioOpenOutput(int32_t device);
void AudioCloseOutput();
