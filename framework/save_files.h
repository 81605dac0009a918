// The three save files: settings, unlocks and progress, scores.
#pragma once

#include <cstdint>

// Stores the settings file, then the unlock file and the scores file.
void SaveAllFiles(bool flushRequest);
// Loads the settings file, then the unlock file and the scores file. True
// when the settings file loaded (even if it was then reset to defaults).
bool LoadAllFiles();
void SaveSettingsFile(bool flushRequest);

// The settings payload: written into SaveBuffer (cursor after it), or parsed
// from SaveBuffer with its range checks; false and the defaults when it is
// not usable (the loader then tries the backup and tells the player).
void SerialiseSettings();
bool ParseSettingsPayload(uint8_t version, uint32_t length);
