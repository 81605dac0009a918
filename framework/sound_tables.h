// The table of every sample and music stream the game loads, by group.
// The data builder reads the same table to know which sounds to make.
#pragma once

#include <cstdint>

enum SoundRowCondition : uint8_t {
    SOUND_ALWAYS = 0,
    SOUND_IF_EMPTY = 1,               // shared with another group: only if its slot is still empty
    SOUND_UNTIL_HEAVEN = 2,           // only while Heaven is locked
    SOUND_UNTIL_HEAVEN_IF_EMPTY = 3,  // both of the above
};

// Sample flags.
enum : uint8_t {
    SAMPLE_LOOP = 1,
    SAMPLE_OVERRIDE_POSITION = 2,  // a new play takes the playback with the lowest position
    SAMPLE_OVERRIDE_VOLUME = 4,    // a new play takes the quietest playback
};

struct SoundRow {
    int16_t soundId;
    const char* entry;
    uint8_t maxPlaybacks;
    uint8_t flags;
    SoundRowCondition condition;
};

struct StreamRow {
    int16_t streamId;
    const char* entry;
    uint8_t loop;
};

enum SoundGroupIndex {
    SOUND_GROUP_BASE,
    SOUND_GROUP_VOICE,
    SOUND_GROUP_MALL,
    SOUND_GROUP_MALL_EXTRA,
    SOUND_GROUP_CREDITS,
    SOUND_GROUP_GAME,
    SOUND_GROUP_VOID,
    SOUND_GROUP_HEAVEN,
    SOUND_GROUP_ALPS,
    SOUND_GROUP_CHAOS,
    SOUND_GROUP_TEASER,
    SOUND_GROUP_COUNT
};

struct SoundGroupTable {
    const SoundRow* rows;
    int rowCount;
    const StreamRow* streams;
    int streamCount;
};

extern const SoundGroupTable SoundGroups[SOUND_GROUP_COUNT];

// Byte positions (decoded 16-bit stereo at 44100 Hz) in the stage music
// stream where stage tune n begins; the last entry is the stream's length.
extern const int64_t MusicSectionStarts[8];
