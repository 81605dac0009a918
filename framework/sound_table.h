// Loading the sound table: every group of samples and streams whose time
// has come, and the number of loading steps the loading bar counts to.
#pragma once

#include <cstdint>

#include "framework/sound_tables.h"

// One byte per group: 0 not yet loaded, 1 loaded.
extern uint8_t SoundGroupLoaded[SOUND_GROUP_COUNT];

void ClearSoundGroupFlags();
// Loading steps of the sample groups not loaded yet: one per sample a load
// would take now.
int32_t SoundStepsToLoad();
void CountAssetsToLoad();
// Starts decoding the samples the next LoadSoundTable loads on worker
// threads (LoadSoundTable starts it itself when nobody did).
void PrefetchDueSamples(int threads = 0);
void LoadSoundTable(bool withLoadingScreen);
