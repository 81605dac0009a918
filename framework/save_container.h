// The save-file container: the shared serialisation buffer, the on-disk
// format (13-byte masked header, scrambled zlib payload, weighted checksum),
// the ".dat"/".dab" pair and the three save locations with their fallbacks.
//
// A file's serialiser writes its fields into `SaveBuffer` from the start,
// leaving `SaveCursor` after the last byte; its parser reads them back from
// the start. All multi-byte fields are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

constexpr uint32_t kSaveBufferSize = 300000;
constexpr int kSaveHeaderSize = 13;

// Save locations.
enum SaveLocation {
    SAVE_LOCATION_SHARED = 1,   // the all-users data folder
    SAVE_LOCATION_USER = 2,     // the per-user data folder
    SAVE_LOCATION_PROGRAM = 3,  // the program's folder (current directory)
};

extern uint8_t SaveBuffer[kSaveBufferSize];
extern uint32_t SaveCursor;  // offset of the next byte to write or read

// Set once a save failed in all three locations; no save is tried after.
extern uint8_t SavingDisabled;
// What the last load met: 0 nothing to report, 1 restored from the backup,
// 2 a corrupt copy was met and not replaced.
extern int32_t SaveLoadStatus;
// Fields that failed their range check during the current parse.
extern int32_t SaveRangeFaults;

bool WriteSaveFile(const char* name, uint8_t formatVersion, int location, bool flushRequest);
bool SaveWithFallback(const char* name, uint8_t formatVersion, int preferredLocation, bool flushRequest);
// 0 read, 1 cannot be read, 2 corrupt.
int ReadSaveFile(const char* path, uint8_t* formatVersion, uint32_t* uncompressedLength);
// A file's parser: reads the payload in `SaveBuffer` by the format version
// and checks it against the header's uncompressed length. False when the
// payload is rejected (an unknown version, a wrong length, 3 or more faulty
// fields): the record then holds its defaults and the copy counts as corrupt.
using SavePayloadParser = bool (*)(uint8_t formatVersion, uint32_t uncompressedLength);

// With a parser, a copy is loaded only once its payload is accepted.
bool LoadSaveFileAt(int location, const char* name, int fileNumber, uint8_t* formatVersion,
                    uint32_t* uncompressedLength, SavePayloadParser parse = nullptr);
uint32_t PackFileTime(time_t fileTime);
// folder nullptr: the current directory.
uint32_t GetSaveFileStamp(const char* folder, const char* name, const char* extension);
bool LoadNewestSaveFile(const char* name, int fileNumber, int preferredLocation, uint8_t* formatVersion,
                        uint32_t* uncompressedLength, SavePayloadParser parse = nullptr);

// The common frame of the three file loaders. LoadSaveFile loads and parses
// the newest copy whose payload is accepted, a rejected ".dat" falling back
// to its ".dab" as a corrupt one does (a ".dat" that did not load is then
// never rotated over the backup that did). When none loads it queues the
// no-usable-copy ticket (only when a corrupt copy was met) and returns
// false: the caller then takes its defaults. AcceptParsedPayload is the
// parsers' common check of the length and the fault count.
bool LoadSaveFile(const char* name, int fileNumber, int preferredLocation, uint8_t noCopyTicket,
                  SavePayloadParser parse);
bool AcceptParsedPayload(uint32_t uncompressedLength);

// Field transfer. One layout function per file serves both directions: with
// `SaveIoLoading` clear every call appends the field at `SaveCursor`, with it
// set every call reads the field there. Reads past the buffer give 0 and
// writes past it are dropped (and fail the save); the cursor still advances,
// so a length check catches both.
extern bool SaveIoLoading;
void SaveIoBegin(bool loading);
bool SaveIoOverflowed();
void IoU8(uint8_t& v);
void IoU16(uint16_t& v);
void IoU32(uint32_t& v);
void IoI32(int32_t& v);
void IoBytes(void* data, size_t count);
// A 32-bit field that must lie in lo..hi (compared as signed); out of range
// on load it takes `defaultValue` and counts one fault.
void IoRanged(int32_t& v, int32_t lo, int32_t hi, int32_t defaultValue);
// A double kept as a 32-bit whole number (truncated on save).
void IoDoubleAsU32(double& v);

// Test hook: the n-th file operation of the following saves fails (0 = the
// next one); -1 (the default) lets every operation succeed. Operations are
// creating the temporary file, each write, flushing, closing and each rename.
extern int SaveIoFailCountdown;
