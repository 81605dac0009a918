// The three save files: settings, unlocks and progress, scores.
#pragma once

#include <cstdint>

bool LoadAllFiles();
void SaveAllFiles(bool flush);
