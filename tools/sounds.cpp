#include "tools/databuild.h"

// Stand-in until the sounds and music of the data builder land: no sound
// entries yet.
bool AddSoundEntries(DataEntryList&, std::string*) {
    return true;
}
