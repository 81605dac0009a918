// The table of samples and streams and their loading.
#pragma once

void ClearSoundGroupFlags();
void CountAssetsToLoad();
void LoadSoundTable(bool withLoadingScreen);

// Stand-ins until the looping sounds land.
void UpdateLoopingSounds();
void ClearLoopingSoundSlots();
