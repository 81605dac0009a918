// Starting and stopping the library, and its two outputs: an SDL2 audio
// device, or the no-sound output, which plays nothing but moves every
// playing channel on in real time so that positions advance and syncs fire.
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include <SDL.h>

#include "platform/audio/audio_internal.h"
#include "platform/thread_affinity.h"

namespace {

SDL_AudioDeviceID Device;
std::atomic<bool> RefuseDevice{false};

// The no-sound output. PumpLock guards its counters.
double (*ClockFn)() = nullptr;
std::mutex PumpLock;
bool NoSoundRunning;
double NoSoundStartMs;
uint64_t NoSoundFrames;
std::thread NoSoundThread;
std::atomic<bool> NoSoundStop{false};
constexpr int kNoSoundPeriodMs = 10;
// How far the no-sound thread catches up after it could not run for a while
// (a loaded machine). Like a sound card, it does not play what it missed:
// a sound started meanwhile would otherwise be played from before it began,
// and a short one would be over the moment it started.
constexpr double kNoSoundMostBehindMs = 50.0;

double MonotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

double NowMs() { return ClockFn ? ClockFn() : MonotonicMs(); }

// Mixes up to the clock's present time; the thread gives up what lies
// further behind than it may catch up.
void PumpNoSound(bool fromThread) {
    std::lock_guard<std::mutex> lock(PumpLock);
    if (!NoSoundRunning) return;
    double now = NowMs();
    double mixedMs = double(NoSoundFrames) * 1000.0 / kAudioRate;
    if (fromThread && now - NoSoundStartMs - mixedMs > kNoSoundMostBehindMs)
        NoSoundStartMs = now - mixedMs - kNoSoundMostBehindMs;
    double elapsed = now - NoSoundStartMs;
    uint64_t target = elapsed > 0 ? uint64_t(elapsed * kAudioRate / 1000.0) : 0;
    while (NoSoundFrames < target) {
        int n = int(std::min<uint64_t>(target - NoSoundFrames, 4096));
        AudioMixOutput(nullptr, n);
        NoSoundFrames += uint64_t(n);
    }
}

void DeviceCallback(void*, Uint8* stream, int len) { AudioMixOutput(reinterpret_cast<int16_t*>(stream), len / 4); }

bool OpenDevice() {
    if (RefuseDevice) return false;
    // The device's mixing thread is SDL's: it starts here.
    UnpinnedThreadStart unpinned;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = DeviceCallback;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to whatever the hardware takes.
    Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (Device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(Device, 0);
    return true;
}

void StartNoSound() {
    {
        std::lock_guard<std::mutex> lock(PumpLock);
        NoSoundRunning = true;
        NoSoundStartMs = NowMs();
        NoSoundFrames = 0;
    }
    if (ClockFn) return;
    NoSoundStop = false;
    UnpinnedThreadStart unpinned;
    NoSoundThread = std::thread([] {
        while (!NoSoundStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kNoSoundPeriodMs));
            PumpNoSound(true);
        }
    });
}

}  // namespace

bool AudioOpenOutput(int32_t device) {
    if (device == AUDIO_DEVICE_NOSOUND) {
        StartNoSound();
        return true;
    }
    return OpenDevice();
}

void AudioCloseOutput() {
    if (Device) {
        SDL_CloseAudioDevice(Device);  // waits for a callback in progress
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Device = 0;
    }
    if (NoSoundThread.joinable()) {
        NoSoundStop = true;
        NoSoundThread.join();
    }
    std::lock_guard<std::mutex> lock(PumpLock);
    NoSoundRunning = false;
}

void AudioPumpNoSound() { PumpNoSound(false); }

void AudioSetClock(double (*nowMs)()) { ClockFn = nowMs; }

void AudioRefuseDevice(bool refuse) { RefuseDevice = refuse; }

bool AudioInit(int32_t device, uint32_t freq, uint32_t flags, void* window) {
    if (device < AUDIO_DEVICE_DEFAULT) {
        AudioSetError(AUDIO_ERROR_ILLPARAM);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(AudioLibLock);
        if (AudioLib.started) {
            AudioSetError(AUDIO_ERROR_ALREADY);
            return false;
        }
        AudioClearTables();
        AudioLib.started = true;
    }
    // Output is always 44100 Hz stereo; the window is not needed here.
    if (!AudioOpenOutput(device)) {
        std::lock_guard<std::mutex> lock(AudioLibLock);
        AudioLib.started = false;
        AudioSetError(AUDIO_ERROR_DRIVER);
        return false;
    }
    AudioSetError(AUDIO_OK);
    return true;
}

// Must not be called from a sync callback: it waits for the output to stop.
bool AudioFree() {
    AudioSamplePrefetchCancel();
    {
        std::lock_guard<std::mutex> lock(AudioLibLock);
        if (!AudioLib.started) {
            AudioSetError(AUDIO_ERROR_INIT);
            return false;
        }
    }
    AudioCloseOutput();
    std::lock_guard<std::mutex> lock(AudioLibLock);
    AudioClearTables();
    AudioLib.started = false;
    AudioSetError(AUDIO_OK);
    return true;
}
