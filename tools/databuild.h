// The data builder's shared pieces: the list of entries that goes into the
// archive. The picture and sound halves each add their entries to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DataEntry {
    std::string name;           // at most 30 characters
    std::vector<uint8_t> data;  // the unpacked contents
    bool compress;              // stored as one zlib stream; sounds never are
};
using DataEntryList = std::vector<DataEntry>;

// Every picture the game loads, with the companion maps of modes 8 and 9.
// False (with the reason in *error) when an input such as a font is missing.
bool AddPictureEntries(DataEntryList& entries, std::string* error);
// Every sound and music entry, stored uncompressed.
bool AddSoundEntries(DataEntryList& entries, std::string* error);

// Writes the archive: header, compressed directory, entry data, in list
// order. Writes to a temporary file beside `path` and renames it into place.
bool WriteArchive(const std::string& path, const DataEntryList& entries, std::string* error);
// Prints name, stored size, unpacked size and compressed flag of each entry.
bool ListArchive(const std::string& path, std::string* error);
