#include "framework/audio.h"

double EffectsVolume;
double MusicVolume;
const double EffectsVolumeGains[4] = {0.0, 0.3, 0.6, 1.0};
const double MusicVolumeGains[4] = {0.0, 0.2, 0.45, 0.85};
int32_t AppliedEffectsLevel;
int32_t AppliedMusicLevel;

// Stand-ins until the audio engine lands.
bool LoadAudioLibrary() { return true; }
bool InitAudio() { return true; }
void ShutdownAudio() {}
