/*
 * Drives the audio library through the BassApi table of entry points. Samples are decoded from
 * archive entries into SampleTable by sound id. Music streams in MusicStreams are opened on
 * archive entries and carry playing, paused and fading flags that the play, stop, fade and pause
 * calls keep in step with the library. InitAudio opens the output, falling back to the no-sound
 * device, and clears both tables; ShutdownAudio frees the output and clears them again. Stream
 * flags and sample and sync handles change under the recursive AudioEngineLock, which the mixing
 * thread's sync callbacks also take, so starting or freeing the output happens outside it.
 * Position syncs on the stage tune set its volume per section and raise StageEndRequest near each
 * section's end.
 */
#include "framework/audio.h"

#include <algorithm>
#include <vector>

#include "framework/archive.h"
#include "framework/loading_progress.h"
#include "framework/shell.h"
#include "framework/window.h"
#include "game/run/game_frame.h"
#include "game/game_state.h"

namespace {

// The linked library's entry points, in the order they are resolved.
constexpr BassApiTable kLinkedLibrary = {
    AudioErrorGetCode,
    AudioInit,
    AudioFree,
    AudioStreamCreateFile,
    AudioChannelPlay,
    AudioSampleLoad,
    AudioSampleGetChannel,
    AudioChannelSetAttribute,
    AudioSampleStop,
    AudioChannelPause,
    AudioChannelStop,
    AudioChannelSetSync,
    AudioChannelFlags,
    AudioChannelGetPosition,
    AudioChannelGetLength,
    AudioChannelGetAttribute,
    AudioChannelIsActive,
    AudioChannelSlideAttribute,
    AudioChannelRemoveSync,
    AudioChannelSetPosition,
    AudioSampleGetChannels,
};

// StreamVolume scales this stream by EffectsVolume instead of MusicVolume.
constexpr int kEffectsStream = 5;  // played at the effects volume
// CrossFadeToStream always fades into this stream.
constexpr int kCrossFadeStream = 9;
// MusicEndSync plays this stream once the stage tune ends, and it ignores a second end while this
// stream is still playing.
constexpr int kEndOfMusicStream = 13;
constexpr int kMaxListedChannels = 256;  // the library's limit of playbacks per sample

// Sync data: the section each sync stands for.
int32_t SectionValues[7];
// The handles are kept so that SetMusicSyncs can remove the old marker syncs before placing new
// ones.
AudioHandle MarkerSyncs[7];
AudioHandle EndSync;
// Stream 1's last position in its section; -1 when nothing was cached.
int64_t CachedMusicPosition = -1;

}  // namespace

// Filled from the start, so that a call made before the library is loaded
// (or after it is released) fails inside the library instead of crashing.
BassApiTable BassApi = kLinkedLibrary;
// Nonzero only between LoadAudioLibrary and ShutdownAudio; ShutdownAudio does nothing while it is
// 0.
uint8_t AudioLibraryModule;

// Recursive because locked functions call other locked ones: PlayStream calls FinishStreamFade and
// StopStream, and CrossFadeToStream calls FadeOutAllStreams and PlayStream, all on the same
// thread.
std::recursive_mutex AudioEngineLock;
// Library sample handle for each sound id; 0 marks an empty or failed slot.
uint32_t SampleTable[kSampleSlots];
// The largest maxPlaybacks passed to any LoadSample, so ListAndSet never reads more channels than
// any sample can have.
int32_t LargestMaxPlaybacks;
MusicStreamRecord MusicStreams[kMusicStreamCount];

std::atomic<double> EffectsVolume;
std::atomic<double> MusicVolume;
const double EffectsVolumeGains[4] = {0.0, 0.3, 0.6, 1.0};
const double MusicVolumeGains[4] = {0.0, 0.2, 0.45, 0.85};
// The last levels accepted by the setters; out-of-range levels leave them unchanged.
int32_t AppliedEffectsLevel;
int32_t AppliedMusicLevel;

std::atomic<uint8_t> NoSoundFlag;
uint8_t AudioStartupNotice;
std::atomic<uint8_t> AudioPaused;
// Offsets tell the failures apart: 200 + stream id when a stream cannot be created, 300 + stream
// id when its entry is missing, 400 + sound id when a sample's entry or id is bad.
int32_t AudioErrorCode;

// Byte lead before each section's end, indexed by clamped difficulty and then section, where the
// stage-end marker goes. SetMusicSyncs reads only the first 7 columns and scales the lead by the
// game speed.
const int64_t StageEndLeads[4][11] = {
    {1560000, 1560000, 1200000, 1200000, 1040000, 1040000, 500000, 1000000, 1000000, 1000000, 1000000},
    {1040000, 1040000, 1040000, 1040000, 780000, 780000, 500000, 1000000, 1000000, 1000000, 1000000},
    {1040000, 1040000, 780000, 780000, 625000, 625000, 500000, 1000000, 1000000, 1000000, 1000000},
    {780000, 780000, 625000, 625000, 518000, 518000, 500000, 1000000, 1000000, 1000000, 1000000},
};
// Set by PlayMusicTrack as the next section start minus this section's start.
int64_t MusicSection;

namespace {

using EngineLock = std::lock_guard<std::recursive_mutex>;

// Game values the sync callbacks read on the mixing thread; each is one
// aligned word, read atomically.
template <typename T>
T Shared(T& value) {
    // Relaxed load through atomic_ref: the mixing thread needs only an untorn value, not ordering
    // against other writes.
    return std::atomic_ref<T>(value).load(std::memory_order_relaxed);
}

// Stream ids run from 0 to 13; every stream function returns early on any other id.
bool ValidStream(int32_t id) { return id >= 0 && id < kMusicStreamCount; }

// Out-of-range ids read as an empty slot, so callers can test the id and the handle with one call.
AudioHandle SampleHandle(int32_t id) { return (id >= 0 && id < kSampleSlots) ? SampleTable[id] : 0; }

// A stream's volume: the music (or effects) volume times its factor when it
// has one; a negative factor is silence. Without sound it is always silent.
float StreamVolume(int32_t id) {
    // Silent output still runs, so the music syncs keep ending stages at volume 0.
    if (NoSoundFlag) return 0.0f;
    double gain = id == kEffectsStream ? EffectsVolume.load() : MusicVolume.load();
    double factor = MusicStreams[id].volumeFactor;
    // Example: music level 2 (0.45) with factor 0.4 gives 0.18. A factor of -1 gives -0.45, and
    // the max below turns that into 0.
    if (factor != 0.0) gain *= factor;
    return float(std::max(gain, 0.0));
}

// Leaves the sync handles and CachedMusicPosition alone; InitAudio and ShutdownAudio reset those
// themselves.
void ClearTables() {
    std::fill(std::begin(SampleTable), std::end(SampleTable), 0u);
    LargestMaxPlaybacks = 0;
    std::fill(std::begin(MusicStreams), std::end(MusicStreams), MusicStreamRecord{});
}

// From now on sample plays return at once and music runs silently.
void EnterNoSound() {
    // Playing streams are set to volume 0 at once, because StreamVolume now returns 0.
    NoSoundFlag = 1;
    ApplyStreamVolumes();
}

// Pauses playing sample channels or resumes paused ones, depending on the flag; channels in any
// other state are left alone.
void ListAndSet(bool pause) {
    EngineLock lock(AudioEngineLock);
    // The library's per-sample limit, so the list can never need more room than this.
    AudioHandle channels[kMaxListedChannels];
    for (int32_t id = 0; id < kSampleSlots; id++) {
        if (!SampleTable[id]) continue;
        uint32_t count = BassApi.SampleGetChannels(SampleTable[id], channels);
        // An all-ones count is the library's failure value, so that sample is skipped.
        if (count == ~0u) continue;
        // Example: LargestMaxPlaybacks 4 with a reported count of 6 visits only the first 4
        // channels.
        count = std::min<uint32_t>(count, uint32_t(std::min(LargestMaxPlaybacks, kMaxListedChannels)));
        for (uint32_t i = 0; i < count; i++) {
            uint32_t state = BassApi.ChannelIsActive(channels[i]);
            if (pause && state == AUDIO_ACTIVE_PLAYING) BassApi.ChannelPause(channels[i]);
            if (!pause && state == AUDIO_ACTIVE_PAUSED) BassApi.ChannelPlay(channels[i], false);
        }
    }
}

// The play conditions shared by both sample plays.
bool SamplePlayAllowed(int32_t id, bool pingExempt) {
    // The window and app state are written by the main thread, but they are read through Shared
    // like the callbacks' values.
    if (NoSoundFlag || Shared(WindowInactive)) return false;
    // With effects at level 0, only the locator ping can still play, and only through PlaySample.
    if (EffectsVolume == 0.0 && !(pingExempt && id == kLocatorPingSound)) return false;
    int32_t state = Shared(AppState);
    // The global pause blocks new samples only during a run; front-end sounds still play.
    if (AudioPaused && (state == APP_RUN_START || state == APP_IN_RUN)) return false;
    return SampleHandle(id) != 0;
}

// Callers must have passed SamplePlayAllowed first, which guarantees that id indexes a nonempty
// slot.
uint32_t StartSample(int32_t id, int32_t pan, double volume, double pitch) {
    // The locator ping always plays at full gain, so it stays audible even when effects are at 0.
    double gain = id == kLocatorPingSound ? 1.0 : EffectsVolume.load();
    // The library hands back a channel for the sample, or 0 when none is free, and then nothing
    // plays.
    AudioHandle channel = BassApi.SampleGetChannel(SampleTable[id], false);
    if (!channel) return 0;
    // Pitches within 0.1% of 1 skip the frequency calls. Example: pitch 1.5 on a 22050 Hz channel
    // sets 33075 Hz.
    if (pitch < 0.999 || pitch > 1.001) {
        float freq = 0;
        if (BassApi.ChannelGetAttribute(channel, AUDIO_ATTRIB_FREQ, &freq))
            BassApi.ChannelSetAttribute(channel, AUDIO_ATTRIB_FREQ, float(freq * pitch));
    }
    // Volume is clamped before the gain is applied. Example: volume 0.5 at effects level 2 gives
    // 0.5 × 0.6 = 0.3.
    BassApi.ChannelSetAttribute(channel, AUDIO_ATTRIB_VOL, float(std::clamp(volume, 0.0, 1.0) * gain));
    // Pan -100..100 becomes the library's -1..1. Example: 150 clamps to 100 and becomes 1.0.
    BassApi.ChannelSetAttribute(channel, AUDIO_ATTRIB_PAN, float(std::clamp(pan, -100, 100)) / 100.0f);
    BassApi.ChannelPlay(channel, false);
    return channel;
}

}  // namespace

// ---------------------------------------------------------------------------
// Library and device
// ---------------------------------------------------------------------------

// Our audio library is linked into the program, so loading it only fills in
// the table of entry points; nothing is loaded from a file.
bool LoadAudioLibrary() {
    // Restores the linked entry points in case ShutdownAudio or something else replaced them, then
    // marks the library loaded.
    BassApi = kLinkedLibrary;
    AudioLibraryModule = 1;
    return true;
}

bool InitAudio() {
    {
        EngineLock lock(AudioEngineLock);
        // The sync handles belong to the old output, so they are dropped before a new one starts.
        std::fill(std::begin(MarkerSyncs), std::end(MarkerSyncs), 0u);
        EndSync = 0;
        // Each sync gets the address of one of these as user data and reads its section from it,
        // so the array must stay fixed while syncs exist.
        for (int32_t n = 0; n < 7; n++) SectionValues[n] = n;
    }
    // Not under the engine lock: starting an output takes the lock the
    // output holds while its syncs (which take the engine lock) run.
    if (!BassApi.Init(AUDIO_DEVICE_DEFAULT, 44100, 0, nullptr)) {
        // No device: the no-sound output keeps time instead.
        if (!BassApi.Init(AUDIO_DEVICE_NOSOUND, 44100, 0, nullptr)) return false;
        // Set only after the fallback succeeds. From here on, sample plays return 0 and streams
        // play at volume 0.
        NoSoundFlag = 1;
    }
    EngineLock lock(AudioEngineLock);
    // Tables are cleared after the output starts, so no handle from an earlier output survives.
    ClearTables();
    return true;
}

void ShutdownAudio() {
    // Without this guard, a shutdown before LoadAudioLibrary or a second shutdown would call Free
    // again.
    if (!AudioLibraryModule) return;
    // Not under the engine lock: freeing waits for the mixing thread, whose
    // sync callbacks take that lock.
    BassApi.Free();
    EngineLock lock(AudioEngineLock);
    ClearTables();
    // GetMusicPosition returns -1 until the stage tune plays again.
    CachedMusicPosition = -1;
    AudioLibraryModule = 0;
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

int32_t SampleDecodeThreads;

void PrefetchSamples(const char* const* entryNames, int count, int threads) {
    // A negative setting turns prefetching off entirely.
    if (SampleDecodeThreads < 0) return;
    // A positive setting overrides the argument. Examples: setting 2 with argument 4 uses 2;
    // setting 0 with argument 4 uses 4; setting 0 with argument 0 passes 0.
    if (SampleDecodeThreads > 0 || threads <= 0) threads = SampleDecodeThreads;
    std::vector<AudioRegion> regions;
    for (int i = 0; i < count; i++) {
        uint32_t offset = ArchiveEntryOffset(entryNames[i]);
        uint32_t size = ArchiveEntrySize(entryNames[i]);
        // A missing entry reads as offset 0 or size 0, so it is left out; a real entry's offset is
        // at least 8 because the data follows the archive header.
        if (offset != 0 && size != 0) regions.push_back({offset, size});
    }
    AudioSamplePrefetch(kArchivePath, regions.data(), int(regions.size()), threads);
}

extern double PumpSpentMs;
void EndSamplePrefetch() { AudioSamplePrefetchCancel(); }
bool SamplePrefetchRunning() { return AudioSamplePrefetchActive(); }

// The sound id selects the SampleTable slot, and entryName selects the archive bytes to decode.
bool LoadSample(int32_t soundId, int32_t maxPlaybacks, int32_t flags, bool updateLoadingScreen, const char* entryName) {
    uint32_t offset = ArchiveEntryOffset(entryName);
    uint32_t size = ArchiveEntrySize(entryName);
    // Example: sound 12 whose entry is missing leaves AudioErrorCode 412 and switches all sound
    // off.
    if (offset == 0 || size == 0 || soundId < 0 || soundId >= kSampleSlots) {
        AudioErrorCode = soundId + 400;
        EnterNoSound();
        return false;
    }
    // Maps the game's flag bits 1, 2 and 4 onto the library's loop and two take-over flags; any
    // other bits are dropped.
    uint32_t libFlags = ((flags & 1) ? AUDIO_SAMPLE_LOOP : 0) | ((flags & 2) ? AUDIO_SAMPLE_OVER_POS : 0) |
                        ((flags & 4) ? AUDIO_SAMPLE_OVER_VOL : 0);
    // A sample decoded ahead may still be on its way: the loading screen
    // stays alive meanwhile.
    if (updateLoadingScreen)
        while (!AudioSamplePrefetchWait(kArchivePath, offset, size, 5)) PumpLoading(false);
    // Decoded outside the engine lock, which the mixing thread's syncs take.
    AudioHandle handle = BassApi.SampleLoad(false, kArchivePath, offset, size, uint32_t(maxPlaybacks), libFlags);
    {
        // Slot and maximum are written under the lock, because ListAndSet walks both.
        EngineLock lock(AudioEngineLock);
        LargestMaxPlaybacks = std::max(LargestMaxPlaybacks, maxPlaybacks);
        // Stored even when the load fails, so a failed load empties the slot.
        SampleTable[soundId] = handle;
    }
    if (!handle) {
        EnterNoSound();
        // A failed load still counts one loading step, even when the loading screen is not being
        // updated.
        ReportLoadingSteps(1);
        return false;
    }
    if (updateLoadingScreen) {
        PumpLoading(false);
        ReportLoadingSteps(1);
    }
    return true;
}

bool LoadMusicStream(int32_t streamId, const char* entryName, bool loop) {
    if (!ValidStream(streamId)) return false;
    {
        EngineLock lock(AudioEngineLock);
        // Cleared first, so a failed load leaves the stream marked not loaded with handle 0.
        MusicStreams[streamId] = MusicStreamRecord{};
    }
    uint32_t offset = ArchiveEntryOffset(entryName);
    uint32_t size = ArchiveEntrySize(entryName);
    if (offset == 0 || size == 0) {
        AudioErrorCode = streamId + 300;
        EnterNoSound();
        return false;
    }
    AudioHandle handle = BassApi.StreamCreateFile(false, kArchivePath, offset, size, loop ? AUDIO_SAMPLE_LOOP : 0);
    if (!handle) {
        AudioErrorCode = streamId + 200;
        EnterNoSound();
        return true;
    }
    EngineLock lock(AudioEngineLock);
    MusicStreamRecord& s = MusicStreams[streamId];
    s.handle = handle;
    s.loaded = 1;
    // Only the stage tune gets envelope syncs: one just past each of the seven section starts,
    // each passing its section number.
    if (streamId == kStageMusicStream) {
        for (int32_t n = 0; n < 7; n++)
            BassApi.ChannelSetSync(handle, AUDIO_SYNC_POS, uint64_t(MusicSectionStarts[n] + 1), MusicEnvelopeSync,
                                   &SectionValues[n]);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Samples
// ---------------------------------------------------------------------------

uint32_t PlaySample(int32_t soundId, int32_t pan, double volume) {
    // Only this path lets the locator ping through at effects level 0; PlaySamplePitched never
    // does.
    if (!SamplePlayAllowed(soundId, true)) return 0;
    return StartSample(soundId, pan, volume, 1.0);
}

uint32_t PlaySamplePitched(int32_t soundId, int32_t pan, double volume, double pitch) {
    if (!SamplePlayAllowed(soundId, false)) return 0;
    return StartSample(soundId, pan, volume, pitch);
}

void SetChannelVolumePan(uint32_t channel, double volume, double pan) {
    if (NoSoundFlag) return;
    BassApi.ChannelSetAttribute(channel, AUDIO_ATTRIB_PAN, float(std::clamp(pan, -100.0, 100.0) / 100.0));
    // Scaled by EffectsVolume with no ping exemption, unlike StartSample.
    BassApi.ChannelSetAttribute(channel, AUDIO_ATTRIB_VOL, float(std::clamp(volume, 0.0, 1.0) * EffectsVolume));
}

void ScaleChannelFrequency(uint32_t channel, double factor) {
    if (NoSoundFlag) return;
    float freq = 0;
    if (BassApi.ChannelGetAttribute(channel, AUDIO_ATTRIB_FREQ, &freq))
        BassApi.ChannelSetAttribute(channel, AUDIO_ATTRIB_FREQ, float(freq * factor));
}

// Returns false with no sound, so callers never wait on a channel.
bool IsChannelPlaying(uint32_t channel) {
    if (NoSoundFlag) return false;
    return BassApi.ChannelIsActive(channel) == AUDIO_ACTIVE_PLAYING;
}

void StopChannel(uint32_t channel) {
    if (!NoSoundFlag) BassApi.ChannelStop(channel);
}

void StopSample(int32_t soundId) {
    // Stops every playback of that sample, not a single channel.
    if (!NoSoundFlag && SampleHandle(soundId)) BassApi.SampleStop(SampleTable[soundId]);
}

void StopAllSamples() {
    if (NoSoundFlag) return;
    for (uint32_t handle : SampleTable)
        if (handle) BassApi.SampleStop(handle);
}

// ---------------------------------------------------------------------------
// Streams
// ---------------------------------------------------------------------------

void PlayStream(int32_t streamId, double volumeFactor, bool startPaused) {
    if (!ValidStream(streamId)) return;
    EngineLock lock(AudioEngineLock);
    MusicStreamRecord& s = MusicStreams[streamId];
    // A stream that is already playing is left as it is. A fading one is first settled and
    // stopped, so the play below restarts it from the beginning.
    if (s.playing && !s.fading) return;
    if (s.fading) {
        FinishStreamFade(streamId);
        StopStream(streamId);
    }
    s.volumeFactor = float(volumeFactor);
    // Restart is true, so the stream always starts from its beginning. With startPaused it starts
    // at volume 0.
    BassApi.ChannelSetAttribute(s.handle, AUDIO_ATTRIB_VOL, startPaused ? 0.0f : StreamVolume(streamId));
    if (BassApi.ChannelPlay(s.handle, true)) s.playing = 1;
    if (!startPaused) {
        if (!AudioPaused) return;
        // A play during the front end with the window active ends the global pause, so this stream
        // plays without pausing the rest.
        if (Shared(AppState) == APP_FRONT_END && !Shared(WindowInactive)) {
            AudioPaused = 0;
            return;
        }
    }
    // Reached when startPaused is set, or when audio is paused outside the active front end: the
    // new stream is paused along with everything else.
    PauseAllAudio();
}

void PlayMusicTrack(int32_t track, bool mute) {
    if (track == 0) return;
    if (track > 0) {
        PlayStream(track, 1.0, false);
        return;
    }
    // Example: track -1 is section 0 and track -7 is section 6; track -8 gives 7 and is rejected.
    int32_t n = -1 - track;
    if (n > 6) return;
    EngineLock lock(AudioEngineLock);
    MusicStreamRecord& s = MusicStreams[kStageMusicStream];
    if (s.playing && !s.fading) return;
    if (s.fading) StopStream(kStageMusicStream);
    // Later sections play louder. Example: section 0 gets 0.4 and section 6 gets 0.97.
    s.volumeFactor = float(n * 0.095 + 0.4);
    BassApi.ChannelSetAttribute(s.handle, AUDIO_ATTRIB_VOL, mute ? 0.0f : StreamVolume(kStageMusicStream));
    // Unlike PlayStream, the tune is not restarted; it jumps to the start of section n.
    BassApi.ChannelSetPosition(s.handle, uint64_t(MusicSectionStarts[n]), AUDIO_POS_BYTE);
    MusicSection = MusicSectionStarts[n + 1] - MusicSectionStarts[n];
    if (BassApi.ChannelPlay(s.handle, false)) s.playing = 1;
    // Paused or muted, the stream is paused first and only then raised to its real volume, so a
    // resume plays it at the right level.
    if (AudioPaused || mute) {
        PauseAllAudio();
        BassApi.ChannelSetAttribute(s.handle, AUDIO_ATTRIB_VOL, StreamVolume(kStageMusicStream));
    }
}

void FinishStreamFade(int32_t streamId) {
    if (!ValidStream(streamId)) return;
    EngineLock lock(AudioEngineLock);
    MusicStreamRecord& s = MusicStreams[streamId];
    if (!s.fading) return;
    // A short slide replaces the fade, so the stream no longer stops.
    if (s.volumeFactor != 0.0f) BassApi.ChannelSlideAttribute(s.handle, AUDIO_ATTRIB_VOL, StreamVolume(streamId), 1);
    s.fading = 0;
}

void StopStream(int32_t streamId) {
    if (!ValidStream(streamId)) return;
    EngineLock lock(AudioEngineLock);
    MusicStreamRecord& s = MusicStreams[streamId];
    if (!s.playing && !s.fading) return;
    // The fade is settled before the stop, so the fading flag is cleared as well.
    FinishStreamFade(streamId);
    BassApi.ChannelStop(s.handle);
    s.playing = 0;
    s.paused = 0;
}

void LoopStream(int32_t streamId) {
    if (!ValidStream(streamId) || NoSoundFlag) return;
    EngineLock lock(AudioEngineLock);
    const MusicStreamRecord& s = MusicStreams[streamId];
    // Sets only the loop bit; the mask keeps the channel's other flags.
    if (s.handle) BassApi.ChannelFlags(s.handle, AUDIO_SAMPLE_LOOP, AUDIO_SAMPLE_LOOP);
}

void StopAllStreams() {
    EngineLock lock(AudioEngineLock);
    for (int32_t id = 0; id < kMusicStreamCount; id++) {
        MusicStreamRecord& s = MusicStreams[id];
        if (s.playing || s.fading) {
            FinishStreamFade(id);
            BassApi.ChannelStop(s.handle);
        }
        s.playing = s.paused = s.fading = 0;
    }
    // Every stream is now stopped, so the global pause is cleared too.
    AudioPaused = 0;
}

void FadeOutStream(int32_t streamId, int32_t milliseconds) {
    if (!ValidStream(streamId)) return;
    EngineLock lock(AudioEngineLock);
    MusicStreamRecord& s = MusicStreams[streamId];
    if (!s.playing) return;
    // A paused stream would never move through a slide, so it is stopped at once.
    if (s.paused) {
        StopStream(streamId);
        return;
    }
    // A slide to -1 stops the stream when it ends. Playing is cleared now, so a later PlayStream
    // settles the fade and restarts the stream.
    BassApi.ChannelSlideAttribute(s.handle, AUDIO_ATTRIB_VOL, -1.0f, uint32_t(std::max(milliseconds, 0)));
    s.fading = 1;
    s.playing = 0;
}

void FadeOutAllStreams(int32_t milliseconds) {
    EngineLock lock(AudioEngineLock);
    for (int32_t id = 0; id < kMusicStreamCount; id++) {
        MusicStreamRecord& s = MusicStreams[id];
        if (!s.playing) continue;
        if (s.paused) {
            FinishStreamFade(id);
            BassApi.ChannelStop(s.handle);
            s.paused = 0;
        } else {
            BassApi.ChannelSlideAttribute(s.handle, AUDIO_ATTRIB_VOL, -1.0f, uint32_t(std::max(milliseconds, 0)));
            s.fading = 1;
        }
        s.playing = 0;
    }
}

void CrossFadeToStream(double volumeFactor) {
    EngineLock lock(AudioEngineLock);
    MusicStreamRecord& s = MusicStreams[kCrossFadeStream];
    // Only one cross-fade runs at a time: a call while stream 9 plays does nothing.
    if (s.playing) return;
    FadeOutAllStreams(1000);
    // Started silent (factor -1); the stream keeps the factor asked for, so
    // that later volume changes and fades use it rather than the silence.
    PlayStream(kCrossFadeStream, -1.0, false);
    // Set after PlayStream, so the slide below rises from silence to this factor's volume over one
    // second.
    s.volumeFactor = float(volumeFactor);
    BassApi.ChannelSlideAttribute(s.handle, AUDIO_ATTRIB_VOL, StreamVolume(kCrossFadeStream), 1000);
}

void SetStreamSpeed(int32_t streamId, double factor) {
    if (!ValidStream(streamId)) return;
    EngineLock lock(AudioEngineLock);
    // Sets an absolute frequency from 44100 Hz, the rate InitAudio opens. Example: factor 0.5 sets
    // 22050 Hz.
    BassApi.ChannelSetAttribute(MusicStreams[streamId].handle, AUDIO_ATTRIB_FREQ, float(44100.0 * factor));
}

// ---------------------------------------------------------------------------
// Pause and resume
// ---------------------------------------------------------------------------

void PauseAllAudio() {
    // Only streams that are playing and not yet paused are paused, so a second call changes
    // nothing.
    EngineLock lock(AudioEngineLock);
    for (MusicStreamRecord& s : MusicStreams) {
        if (!s.playing || s.paused) continue;
        BassApi.ChannelPause(s.handle);
        s.paused = 1;
    }
    PauseSampleChannels();
    AudioPaused = 1;
}

void ResumeAllAudio() {
    EngineLock lock(AudioEngineLock);
    for (MusicStreamRecord& s : MusicStreams) {
        if (s.playing && s.paused) BassApi.ChannelPlay(s.handle, false);
        // The paused flag is cleared on every stream, even one that is not playing.
        s.paused = 0;
    }
    ResumeSampleChannels();
    AudioPaused = 0;
}

void PauseSampleChannels() { ListAndSet(true); }

void ResumeSampleChannels() { ListAndSet(false); }

// ---------------------------------------------------------------------------
// Stage music
// ---------------------------------------------------------------------------

void SetMusicSyncs() {
    EngineLock lock(AudioEngineLock);
    AudioHandle stream = MusicStreams[kStageMusicStream].handle;
    // Old syncs are removed first, so repeated calls never stack markers on the stream.
    for (AudioHandle& sync : MarkerSyncs) {
        if (sync) BassApi.ChannelRemoveSync(stream, sync);
        sync = 0;
    }
    if (EndSync) BassApi.ChannelRemoveSync(stream, EndSync);
    EndSync = 0;
    int32_t difficulty = std::clamp(DifficultyIndex, 0, 3);
    double speed = GameSpeedFactors[std::clamp(SpeedIndex, 0, 7)];
    for (int32_t n = 0; n < 7; n++) {
        // Example: difficulty 0 at speed factor 1.0 places section 0's marker 1560000 bytes before
        // section 1 starts. A negative result is clamped to 0.
        int64_t pos = int64_t(double(MusicSectionStarts[n + 1]) - double(StageEndLeads[difficulty][n]) * speed);
        MarkerSyncs[n] = BassApi.ChannelSetSync(stream, AUDIO_SYNC_POS, uint64_t(std::max<int64_t>(pos, 0)),
                                                MusicMarkerSync, &SectionValues[n]);
    }
    EndSync = BassApi.ChannelSetSync(stream, AUDIO_SYNC_END, 0, MusicEndSync, nullptr);
}

void MusicMarkerSync(AudioHandle, AudioHandle, uint32_t, void* user) {
    int32_t section = *static_cast<const int32_t*>(user);
    // Raises the stage end only for the current stage's own section, and never while a cinematic
    // runs.
    if (section == Shared(StageIndex) && section < 7 && !Shared(CinematicActive)) StageEndRequest = 1;
}

void MusicEnvelopeSync(AudioHandle, AudioHandle, uint32_t, void* user) {
    int32_t section = *static_cast<const int32_t*>(user);
    EngineLock lock(AudioEngineLock);
    MusicStreamRecord& s = MusicStreams[kStageMusicStream];
    // Example: section 3 sets factor 0.7.
    s.volumeFactor = float(section * 0.1 + 0.4);
    BassApi.ChannelSetAttribute(s.handle, AUDIO_ATTRIB_VOL, StreamVolume(kStageMusicStream));
}

void MusicEndSync(AudioHandle, AudioHandle, uint32_t, void*) {
    EngineLock lock(AudioEngineLock);
    // Ignores the end if the end-of-music stream is already playing.
    if (MusicStreams[kEndOfMusicStream].playing) return;
    StopAllStreams();
    // Factor 0 means the end-of-music stream plays at the plain music volume.
    PlayStream(kEndOfMusicStream, 0.0, false);
    // The stage end is raised only if the goal was not reached.
    if (!Shared(StageGoalReached)) StageEndRequest = 1;
}

int64_t GetMusicPosition() {
    EngineLock lock(AudioEngineLock);
    const MusicStreamRecord& s = MusicStreams[kStageMusicStream];
    if (s.playing) {
        uint64_t raw = BassApi.ChannelGetPosition(s.handle, AUDIO_POS_BYTE);
        // Relative to the highest stage's section start. Example: raw 5000000 with start 4200000
        // gives 800000. A read error or a negative result becomes 0.
        int64_t pos = raw == AUDIO_POS_ERROR ? 0 : int64_t(raw) - MusicSectionStarts[std::clamp(HighestStage, 0, 7)];
        CachedMusicPosition = std::max<int64_t>(pos, 0);
        return CachedMusicPosition;
    }
    // When the tune is not playing, the last cached position is returned, unless the goal was
    // reached or nothing was ever cached.
    if (StageGoalReached || CachedMusicPosition < 0) return -1;
    return CachedMusicPosition;
}

// ---------------------------------------------------------------------------
// Volumes
// ---------------------------------------------------------------------------

void ApplyStreamVolumes() {
    EngineLock lock(AudioEngineLock);
    // Only playing streams are updated; other streams take their volume from StreamVolume when
    // they start.
    for (int32_t id = 0; id < kMusicStreamCount; id++)
        if (MusicStreams[id].playing) BassApi.ChannelSetAttribute(MusicStreams[id].handle, AUDIO_ATTRIB_VOL, StreamVolume(id));
}

void SetEffectsVolumeLevel(int32_t level) {
    // Only updates the volume value; playing streams change only when ApplyStreamVolumes runs.
    if (level < 0 || level >= 4) return;
    EffectsVolume = EffectsVolumeGains[level];
    AppliedEffectsLevel = level;
}

void SetMusicVolumeLevel(int32_t level) {
    // Example: level 2 sets music to 0.45, which StreamVolume then multiplies by each stream's
    // factor.
    if (level < 0 || level >= 4) return;
    MusicVolume = MusicVolumeGains[level];
    AppliedMusicLevel = level;
}
