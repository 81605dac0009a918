// The data builder: draws every picture and synthesises every sound of the
// game and packs them into the data archive.
//   dropvale_databuild <output archive>
//   dropvale_databuild --list <archive>
// (It also runs as its own helper that speaks one line; see voices.h.)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "tools/databuild.h"
#include "tools/voices.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: dropvale_databuild <output archive>\n"
                 "       dropvale_databuild --list <archive>\n");
    return 2;
}

bool CheckNames(const DataEntryList& entries, std::string* error) {
    std::set<std::string> seen;
    for (const DataEntry& e : entries) {
        if (e.name.empty() || e.name.size() > 30) {
            *error = "entry name \"" + e.name + "\" must have 1 to 30 characters";
            return false;
        }
        // The audio library reads sounds in place, so they stay uncompressed.
        if (e.compress && e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".ogg") == 0) {
            *error = "sound entry \"" + e.name + "\" must be stored uncompressed";
            return false;
        }
        if (!seen.insert(e.name).second) {
            *error = "entry \"" + e.name + "\" is added twice";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc == 3 && std::strcmp(argv[1], "--list") == 0) {
        if (ListArchive(argv[2], &error)) return 0;
        std::fprintf(stderr, "dropvale_databuild: %s\n", error.c_str());
        return 1;
    }
    if (argc == 6 && std::strcmp(argv[1], kSpeakOption) == 0)
        return SpeakLineProcess(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    if (argc != 2 || argv[1][0] == '-') return Usage();

    auto start = std::chrono::steady_clock::now();
    DataEntryList entries;
    bool ok = AddPictureEntries(entries, &error) && AddSoundEntries(entries, &error) &&
              CheckNames(entries, &error) && WriteArchive(argv[1], entries, &error);
    if (!ok) {
        std::fprintf(stderr, "dropvale_databuild: %s\n", error.c_str());
        return 1;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("wrote %s: %zu entries in %.1f s\n", argv[1], entries.size(), seconds);
    return 0;
}
