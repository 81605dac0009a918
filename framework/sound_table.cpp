#include "framework/sound_table.h"

// Stand-ins until the sound table lands.
void ClearSoundGroupFlags() {}
void CountAssetsToLoad() {}
void LoadSoundTable(bool) {}
void UpdateLoopingSounds() {}
void ClearLoopingSoundSlots() {}
