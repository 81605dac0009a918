#include "framework/save_files.h"

// Stand-ins until the save files land.
bool LoadAllFiles() { return false; }
void SaveAllFiles(bool) {}
