// The three save files: settings, unlocks and progress, scores.
#pragma once

#include <cstdint>

// Stores the settings file, then the unlock file and the scores file.
void SaveAllFiles(bool flushRequest);
// Loads the settings file, then the unlock file and the scores file. True
// when the settings file loaded (even if it was then reset to defaults).
bool LoadAllFiles();
void SaveSettingsFile(bool flushRequest);
