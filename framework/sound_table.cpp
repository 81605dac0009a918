#include "framework/sound_table.h"

#include <cstring>
#include <vector>

#include "framework/audio.h"
#include "framework/loading_progress.h"
#include "framework/progress.h"
#include "framework/textures.h"
#include "game/game_state.h"

uint8_t SoundGroupLoaded[SOUND_GROUP_COUNT];

namespace {

// Unlock markers the groups wait for.
enum {
    MARKER_HEAVEN = 0,
    MARKER_VOID = 1,
    MARKER_MALL = 2,
    MARKER_GAME = 3,
    MARKER_MALL_EXTRA_OFF = 13,
    MARKER_CHAOS = 15,
    MARKER_ALPS = 16,
    MARKER_CREDITS = 19,
};

bool GroupDue(int group) {
    switch (group) {
        case SOUND_GROUP_BASE:
        case SOUND_GROUP_VOICE: return true;
        case SOUND_GROUP_MALL: return IsUnlocked(MARKER_MALL);
        case SOUND_GROUP_MALL_EXTRA: return MallExtraSet && !IsUnlocked(MARKER_MALL_EXTRA_OFF);
        case SOUND_GROUP_CREDITS: return IsUnlocked(MARKER_CREDITS);
        case SOUND_GROUP_GAME: return IsUnlocked(MARKER_GAME);
        case SOUND_GROUP_VOID: return IsUnlocked(MARKER_VOID);
        case SOUND_GROUP_HEAVEN: return IsUnlocked(MARKER_HEAVEN);
        case SOUND_GROUP_ALPS: return IsUnlocked(MARKER_ALPS);
        case SOUND_GROUP_CHAOS: return IsUnlocked(MARKER_CHAOS);
        case SOUND_GROUP_TEASER: {
            std::lock_guard<std::recursive_mutex> hold(AudioEngineLock);
            return !MusicStreams[11].loaded && IsUnlocked(MARKER_CHAOS);
        }
        default: return false;
    }
}

// A row loads when its conditions hold; `filled` tells which sample slots
// hold a sample already.
bool RowDue(const SoundRow& row, const bool* filled) {
    bool untilHeaven = row.condition == SOUND_UNTIL_HEAVEN || row.condition == SOUND_UNTIL_HEAVEN_IF_EMPTY;
    bool ifEmpty = row.condition == SOUND_IF_EMPTY || row.condition == SOUND_UNTIL_HEAVEN_IF_EMPTY;
    if (untilHeaven && IsUnlocked(MARKER_HEAVEN)) return false;
    if (ifEmpty && filled[row.soundId]) return false;
    return true;
}

// Goes through every group that is due and not loaded yet, in load order.
// Loading fills the tables; counting only follows what a load would do.
// Returns the number of samples loaded (or that a load would take).
// Counting may also list the entries a load would take, in load order.
int WalkDueGroups(bool load, bool withLoadingScreen, std::vector<const char*>* entries = nullptr) {
    bool filled[kSampleSlots];
    for (int i = 0; i < kSampleSlots; i++) filled[i] = SampleTable[i] != 0;
    int samples = 0;
    for (int g = 0; g < SOUND_GROUP_COUNT; g++) {
        if (SoundGroupLoaded[g] || !GroupDue(g)) continue;
        const SoundGroupTable& group = SoundGroups[g];
        for (int i = 0; i < group.rowCount; i++) {
            const SoundRow& row = group.rows[i];
            if (!RowDue(row, filled)) continue;
            samples++;
            if (load) {
                LoadSample(row.soundId, row.maxPlaybacks, row.flags, withLoadingScreen, row.entry);
                filled[row.soundId] = SampleTable[row.soundId] != 0;
            } else {
                filled[row.soundId] = true;
                if (entries) entries->push_back(row.entry);
            }
        }
        if (!load) continue;
        // Streams follow the samples of their group; the stage music comes
        // last in the base group.
        for (int i = 0; i < group.streamCount; i++)
            LoadMusicStream(group.streams[i].streamId, group.streams[i].entry, group.streams[i].loop != 0);
        SoundGroupLoaded[g] = 1;
    }
    return samples;
}

}  // namespace

void ClearSoundGroupFlags() { std::memset(SoundGroupLoaded, 0, sizeof SoundGroupLoaded); }

void PrefetchDueSamples(int threads) {
    std::vector<const char*> entries;
    WalkDueGroups(false, false, &entries);
    PrefetchSamples(entries.data(), int(entries.size()), threads);
}

void LoadSoundTable(bool withLoadingScreen) {
    // The samples are decoded ahead on worker threads while the table fills
    // in its own order (start-up begins that while the window opens).
    if (!SamplePrefetchRunning()) PrefetchDueSamples();
    WalkDueGroups(true, withLoadingScreen);
    EndSamplePrefetch();
}

int32_t SoundStepsToLoad() { return WalkDueGroups(false, false); }

void CountAssetsToLoad() { LoadingTotal = SoundStepsToLoad() + TextureStepsToLoad(); }
