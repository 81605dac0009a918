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
