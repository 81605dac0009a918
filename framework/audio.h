// The audio engine over our audio library: the sample table (sound effects by
// sound id), the 14 music streams, the effects and music volumes, the global
// pause, fades and cross-fades, and the music syncs that end each stage when
// its section of the stage tune is over.
//
// Threads: the three sync callbacks run on the audio library's mixing thread.
// Everything they share with the main thread is either atomic
// (StageEndRequest, the volumes, NoSoundFlag, AudioPaused) or touched only
// under AudioEngineLock (the stream table, the sample table's handles),
// which every function here that uses those tables takes. The game's values
// they read (StageIndex, StageGoalReached, CinematicActive, AppState,
// WindowInactive) are single words, loaded atomically. The engine lock is
// never held while the library starts or stops its output.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "framework/sound_tables.h"  // MusicSectionStarts
#include "platform/audio/audio_lib.h"

// The library's entry points, in the order they are resolved.
struct BassApiTable {
    int32_t (*ErrorGetCode)();
    bool (*Init)(int32_t device, uint32_t freq, uint32_t flags, void* window);
    bool (*Free)();
    AudioHandle (*StreamCreateFile)(bool mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
    bool (*ChannelPlay)(AudioHandle channel, bool restart);
    AudioHandle (*SampleLoad)(bool mem, const void* file, uint64_t offset, uint32_t length, uint32_t maxPlaybacks,
                              uint32_t flags);
    AudioHandle (*SampleGetChannel)(AudioHandle sample, bool onlyNew);
    bool (*ChannelSetAttribute)(AudioHandle channel, uint32_t attrib, float value);
    bool (*SampleStop)(AudioHandle sample);
    bool (*ChannelPause)(AudioHandle channel);
    bool (*ChannelStop)(AudioHandle channel);
    AudioHandle (*ChannelSetSync)(AudioHandle channel, uint32_t type, uint64_t param, AudioSyncProc proc, void* user);
    uint32_t (*ChannelFlags)(AudioHandle channel, uint32_t flags, uint32_t mask);
    uint64_t (*ChannelGetPosition)(AudioHandle channel, uint32_t mode);
    uint64_t (*ChannelGetLength)(AudioHandle channel, uint32_t mode);
    bool (*ChannelGetAttribute)(AudioHandle channel, uint32_t attrib, float* value);
    uint32_t (*ChannelIsActive)(AudioHandle channel);
    bool (*ChannelSlideAttribute)(AudioHandle channel, uint32_t attrib, float value, uint32_t timeMs);
    bool (*ChannelRemoveSync)(AudioHandle channel, AudioHandle sync);
    bool (*ChannelSetPosition)(AudioHandle channel, uint64_t pos, uint32_t mode);
    uint32_t (*SampleGetChannels)(AudioHandle sample, AudioHandle* channels);
};
extern BassApiTable BassApi;
extern uint8_t AudioLibraryModule;  // the library's entry points are filled in

constexpr int kSampleSlots = 339;    // sound ids 1..337 are used
constexpr int kMusicStreamCount = 14;
constexpr int kLocatorPingSound = 109;
constexpr int kStageMusicStream = 1;  // the seven stage tunes one after the other

struct MusicStreamRecord {
    uint8_t loaded;
    uint8_t playing;
    uint8_t paused;
    uint8_t fading;
    float volumeFactor;  // 0 = none
    uint32_t handle;
};

extern std::recursive_mutex AudioEngineLock;
extern uint32_t SampleTable[kSampleSlots];
extern int32_t LargestMaxPlaybacks;
extern MusicStreamRecord MusicStreams[kMusicStreamCount];  // under AudioEngineLock

extern std::atomic<double> EffectsVolume;  // 0..1
extern std::atomic<double> MusicVolume;    // 0..1
extern const double EffectsVolumeGains[4];
extern const double MusicVolumeGains[4];
extern int32_t AppliedEffectsLevel;
extern int32_t AppliedMusicLevel;

// No device, or a sample or stream failed to open: sample plays, stops and
// queries return at once from then on, and music plays silently (so that
// its syncs still end the stages).
extern std::atomic<uint8_t> NoSoundFlag;
extern std::atomic<uint8_t> AudioPaused;  // all audio is paused
extern int32_t AudioErrorCode;            // the last audio failure
// The start-up found no sound device, so the game runs silent: the title
// tells the player once (ticket 16) and clears it. A sample or stream that
// fails later stays silent without a word.
extern uint8_t AudioStartupNotice;

extern const int64_t StageEndLeads[4][11];
extern int64_t MusicSection;  // byte length of the section started last

// The music syncs raise StageEndRequest (game/game_state.h, atomic) on the
// mixing thread; the game step reads it and the stage functions clear it.

bool LoadAudioLibrary();
bool InitAudio();
void ShutdownAudio();

// Starts decoding these archive entries ahead on worker threads, so that
// the loads that follow (in any order) only take the results; the end drops
// what no load took.
// `threads` is the number of workers when SampleDecodeThreads leaves it open.
void PrefetchSamples(const char* const* entryNames, int count, int threads = 0);
// Worker threads that decode ahead: 0 one per core but the caller's, -1
// none (every sample is decoded as it loads).
extern int32_t SampleDecodeThreads;
void EndSamplePrefetch();
bool SamplePrefetchRunning();
// Flags: 1 loop, 2 a new play takes over the playback with the lowest
// position when all are busy, 4 takes over the quietest.
bool LoadSample(int32_t soundId, int32_t maxPlaybacks, int32_t flags, bool updateLoadingScreen, const char* entryName);
bool LoadMusicStream(int32_t streamId, const char* entryName, bool loop);

// Pan -100..100, volume 0..1. Return the channel, 0 when nothing played.
uint32_t PlaySample(int32_t soundId, int32_t pan, double volume);
uint32_t PlaySamplePitched(int32_t soundId, int32_t pan, double volume, double pitch);
void SetChannelVolumePan(uint32_t channel, double volume, double pan);
void ScaleChannelFrequency(uint32_t channel, double factor);
bool IsChannelPlaying(uint32_t channel);
void StopChannel(uint32_t channel);
void StopSample(int32_t soundId);
void StopAllSamples();

void PlayStream(int32_t streamId, double volumeFactor, bool startPaused);
// track > 0: that stream; track -(n + 1): section n of the stage tune.
void PlayMusicTrack(int32_t track, bool mute);
void StopStream(int32_t streamId);
void StopAllStreams();
void FadeOutStream(int32_t streamId, int32_t milliseconds);
void FinishStreamFade(int32_t streamId);
void FadeOutAllStreams(int32_t milliseconds);
void CrossFadeToStream(double volumeFactor);
void SetStreamSpeed(int32_t streamId, double factor);
// Makes a loaded stream start again from its beginning whenever it ends.
void LoopStream(int32_t streamId);

void PauseAllAudio();
void ResumeAllAudio();
void PauseSampleChannels();
void ResumeSampleChannels();

// Places the stage-end syncs for the current difficulty and game speed.
void SetMusicSyncs();
void MusicEnvelopeSync(AudioHandle sync, AudioHandle channel, uint32_t data, void* user);
void MusicMarkerSync(AudioHandle sync, AudioHandle channel, uint32_t data, void* user);
void MusicEndSync(AudioHandle sync, AudioHandle channel, uint32_t data, void* user);

// Byte position of the stage tune in the current section, or -1.
int64_t GetMusicPosition();

void ApplyStreamVolumes();
void SetEffectsVolumeLevel(int32_t level);
void SetMusicVolumeLevel(int32_t level);
