// Real samples for tests of the game's sounds: an archive with one short
// tone, the audio engine on the library's no-sound output, and the chosen
// sound ids loaded from that tone. A test then reads which sample a channel
// plays and at what volume, pan and frequency, as the engine holds them.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/archive.h"
#include "framework/audio.h"
#include "framework/shell.h"
#include "framework/window.h"
#include "platform/audio/audio_lib.h"
#include "tests/archive_fixture.h"
#include "tests/ogg_fixture.h"

class SampleFixture {
public:
    static constexpr double kToneRate = 44100.0;

    // Opens the archive, starts the engine at full effects volume inside a
    // run, and loads every id from the tone.
    void Start(std::initializer_list<int> ids) {
        char cwd[4096];
        savedCwd = getcwd(cwd, sizeof cwd) ? cwd : ".";
        savedApi = BassApi;
        if (chdir(Folder().c_str()) != 0 || !OpenArchive()) {
            std::fprintf(stderr, "sample fixture: no archive\n");
            std::abort();
        }
        AudioSetClock(FixedClock);
        LoadAudioLibrary();
        BassApi.Init = NoSoundDevice;
        InitAudio();
        SetEffectsVolumeLevel(3);
        NoSoundFlag = 0;
        AudioPaused = 0;
        WindowInactive = 0;
        AppState = APP_IN_RUN;
        for (int id : ids) LoadSample(id, 4, 0, false, "tone.ogg");
        loaded.assign(ids.begin(), ids.end());
    }
    void Stop() {
        StopAllSamples();
        ShutdownAudio();
        BassApi = savedApi;
        AudioSetClock(nullptr);
        CloseArchive();
        if (chdir(savedCwd.c_str()) != 0) std::perror("chdir");
        AppState = APP_STARTUP;
        EffectsVolume = 0.0;
    }

    // The loaded sample that plays on the channel, -1 when none does.
    int SampleOf(uint32_t channel) const {
        for (int id : loaded) {
            AudioHandle channels[16];
            uint32_t n = AudioSampleGetChannels(SampleTable[id], channels);
            for (uint32_t i = 0; i < n && i < 16; i++)
                if (channels[i] == channel) return id;
        }
        return -1;
    }
    // Every channel now playing a loaded sample, with its sample id.
    std::vector<std::pair<int, uint32_t>> Playing() const {
        std::vector<std::pair<int, uint32_t>> out;
        for (int id : loaded) {
            AudioHandle channels[16];
            uint32_t n = AudioSampleGetChannels(SampleTable[id], channels);
            for (uint32_t i = 0; i < n && i < 16; i++) out.push_back({id, channels[i]});
        }
        return out;
    }
    static float Attribute(uint32_t channel, uint32_t attrib) {
        float v = -1;
        AudioChannelGetAttribute(channel, attrib, &v);
        return v;
    }
    // Volume before the effects gain, and the pitch as a frequency factor.
    static double Volume(uint32_t channel) { return Attribute(channel, AUDIO_ATTRIB_VOL) / EffectsVolume; }
    static double Pitch(uint32_t channel) { return Attribute(channel, AUDIO_ATTRIB_FREQ) / kToneRate; }
    static double Pan(uint32_t channel) { return Attribute(channel, AUDIO_ATTRIB_PAN) * 100.0; }

private:
    static double FixedClock() { return 0.0; }
    static bool NoSoundDevice(int32_t, uint32_t freq, uint32_t flags, void* window) {
        return AudioInit(AUDIO_DEVICE_NOSOUND, freq, flags, window);
    }
    static const std::string& Folder() {
        static const std::string& folder = *new std::string([] {
            FixtureArchive archive;
            archive.entries.push_back({"tone.ogg", ToneOgg(22050)});
            char tmpl[] = "/tmp/dropvale_samples_XXXXXX";
            std::string dir = mkdtemp(tmpl);
            mkdir((dir + "/Data").c_str(), 0700);
            std::vector<uint8_t> bytes = BuildFixtureArchive(archive);
            FILE* f = std::fopen((dir + "/Data/D001.dat").c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
            // Only the process that made it removes it: the child of an
            // exit test runs these handlers too.
            static const pid_t maker = getpid();
            std::atexit([] {
                if (getpid() != maker) return;
                unlink((Folder() + "/Data/D001.dat").c_str());
                rmdir((Folder() + "/Data").c_str());
                rmdir(Folder().c_str());
            });
            return dir;
        }());
        return folder;
    }

    std::string savedCwd;
    BassApiTable savedApi;
    std::vector<int> loaded;
};
