// The audio engine over our audio library.
#pragma once

#include <cstdint>

extern double EffectsVolume;
extern double MusicVolume;
extern const double EffectsVolumeGains[4];
extern const double MusicVolumeGains[4];
extern int32_t AppliedEffectsLevel;
extern int32_t AppliedMusicLevel;

bool LoadAudioLibrary();
bool InitAudio();
void ShutdownAudio();

// Stand-ins until the audio engine lands.
extern uint8_t NoSoundFlag;  // no device, or a sample or stream failed to open
uint32_t PlaySample(int soundId, int pan, double volume);
uint32_t PlaySamplePitched(int soundId, int pan, double volume, double pitch);
bool IsChannelPlaying(uint32_t channel);
void StopSample(int soundId);
void PlayStream(int streamId, double volumeFactor, bool startPaused);
void SetStreamSpeed(int streamId, double factor);
void SetMusicSyncs();
