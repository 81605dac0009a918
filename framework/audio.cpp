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

uint8_t NoSoundFlag;
uint32_t PlaySample(int, int, double) { return 0; }
uint32_t PlaySamplePitched(int, int, double, double) { return 0; }
bool IsChannelPlaying(uint32_t) { return false; }
void StopSample(int) {}
void PlayStream(int, double, bool) {}
void SetStreamSpeed(int, double) {}
void SetMusicSyncs() {}
