// The table of samples and streams and their loading.
#pragma once

void ClearSoundGroupFlags();
void CountAssetsToLoad();
void LoadSoundTable(bool withLoadingScreen);
