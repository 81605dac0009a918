#include <thread>

#include "tools/databuild.h"
#include "tools/sound_build.h"

// Every sample and stream of the sound table, stored uncompressed so that the
// game's audio library can read them in place.
bool AddSoundEntries(DataEntryList& entries, std::string* error) {
    unsigned threads = std::thread::hardware_concurrency();
    std::vector<BuiltSound> sounds = BuildAllSounds(threads ? static_cast<int>(threads) : 2);
    for (BuiltSound& s : sounds) {
        if (s.ogg.empty()) {
            *error = "no sound could be made for " + s.name;
            return false;
        }
        entries.push_back(DataEntry{s.name, std::move(s.ogg), false});
    }
    return true;
}
