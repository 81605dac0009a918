// The value texts of the menu settings, by menu item id.
#include "framework/setting_texts.h"

#include <cstring>

#include "framework/options.h"
#include "framework/progress.h"
#include "framework/settings.h"

namespace {

// Eleven stages per difficulty, as the name table shows: the prologue at 0, episodes 1 to 6, the
// finale at 7, two epilogues and the coda at 10.
constexpr int kStageNames = 11;
// Difficulty indices 2 and 3 are the ones whose uncleared episodes and finale get a remark.
constexpr int kHard = 2;

// Spoken stage names by difficulty (very easy, easy, hard, very hard).
const char* const kStageNameTable[4][kStageNames] = {
    {"prologue: quessa's hot date", "episode 1: quessa has no prayer", "episode 2: tail in the crypt",
     "episode 3: bedrock blonde", "episode 4: mantle maiden", "episode 5: omg robots",
     "episode 6: through the gates", "finale: brimward quessa", "epilogue: the mall", "epilogue: the mall, hard",
     "coda: "},
    {"prologue: tobbin's wet date", "episode 1: tobbin goes to church", "episode 2: tales from the crypt",
     "episode 3: bedrock blues", "episode 4: mantle mayhem", "episode 5: into the core",
     "episode 6: through the gates", "finale: brimward tobbin", "epilogue: the game", "epilogue: the game, hard",
     "coda: "},
    {"prologue: tobbin's wet date", "episode 1: tobbin goes to church", "episode 2: tales from the crypt",
     "episode 3: bedrock blues", "episode 4: mantle mayhem", "episode 5: into the core",
     "episode 6: through the gates", "finale: brimward tobbin", "epilogue: void", "epilogue: void, hard",
     "coda: endless void"},
    {"prologue: quessa's hot date", "episode 1: quessa has no prayer", "episode 2: tail in the crypt",
     "episode 3: bedrock blonde", "episode 4: mantle maiden", "episode 5: omg robots!!!",
     "episode 6: through the gates", "finale: brimward quessa", "epilogue: heaven", "epilogue: heaven, hard",
     "coda: "},
};

const char* const kOffOn[] = {"off", "on"};
const char* const kNoYes[] = {"no", "yes"};
const char* const kLevels[] = {"off", "low", "medium", "high"};
const char* const kDifficulties[] = {"very easy", "easy", "hard", "very hard"};
const char* const kScanSpeeds[] = {"off", "very slow", "slow", "medium", "fast", "very fast"};
// Nine entries for controlSetting values 1 to 9, which is why SettingFirstValue gives 1 for item
// 18.
const char* const kControlsKeyboard[] = {"regular keyboard", "mouse", "choose on start",
                                         "reduced, full", "reduced, three keys", "reduced, two keys",
                                         "one switch, scheme 1", "one switch, scheme 2", "one switch, scheme 3"};
const char* const kControlsJoystick[] = {"keyboard or joystick", "mouse", "choose on start",
                                         "reduced, full", "reduced, three keys", "reduced, two keys",
                                         "one switch, scheme 1", "one switch, scheme 2", "one switch, scheme 3"};
// Eight entries, one for each speedIndex from 0 to 7.
const char* const kSpeeds[] = {"25 percent", "40 percent", "60 percent", "80 percent",
                               "100 percent", "125 percent", "150 percent", "200 percent"};
const char* const kContrast[] = {"regular", "high", "very high"};
const char* const kColors[] = {"regular", "black & white", "sepia", "alien", "valentine", "crystal", "verdant"};
const char* const kPitch[] = {"very low", "low", "medium", "high", "very high"};
const char* const kRate[] = {"very slow", "slow", "medium", "fast", "very fast"};
const char* const kTraps[] = {"all", "no break", "no hidden", "none"};
const char* const kMovers[] = {"all", "horizontal", "vertical", "none", "evil"};
const char* const kMonsters[] = {"all", "safe", "none", "vicky"};
const char* const kItems[] = {"all", "no death", "no bad", "none", "no good"};
const char* const kDebris[] = {"all", "safe", "none", "crazy"};
const char* const kBlend[] = {"outline", "mixed", "blocky"};
const char* const kHighScoreList[] = {"off", "smart", "full"};
const char* const kDamage[] = {"full", "half", "none", "double", "critical"};
const char* const kSpeechDetail[] = {"off", "brief", "detailed"};

// A value name table paired with its length, so callers can bound their index.
struct NameList {
    const char* const* names;
    int32_t count;
};

// Takes the count from the array type, so it cannot disagree with the table.
template <size_t N>
constexpr NameList List(const char* const (&names)[N]) {
    return {names, static_cast<int32_t>(N)};
}

// The names of an item's values, indexed from its first value.
NameList NamesOf(int32_t itemId) {
    // Item 8 and any unlisted id get an empty list with count 0, for which SettingValueName
    // returns nullptr.
    switch (itemId) {
        case 7: return List(kDifficulties);
        case 10:
        case 13:
        case 27:
        case 28:
        case 29:
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
        case 57:
        case 58: return List(kOffOn);
        case 15: return List(kScanSpeeds);
        case 16:
        case 17:
        case 31: return List(kLevels);
        // Item 18's texts depend on the joystick option; the two tables differ only in their first
        // entry.
        case 18: return FrameworkOption(OPT_JOYSTICK) == 0 ? List(kControlsKeyboard) : List(kControlsJoystick);
        case 21: return List(kSpeeds);
        case 25: return List(kContrast);
        case 26: return List(kColors);
        case 32: return List(kPitch);
        case 33: return List(kRate);
        case 35: return List(kTraps);
        case 36: return List(kMovers);
        case 37: return List(kMonsters);
        case 38: return List(kItems);
        case 39: return List(kDebris);
        case 43: return List(kBlend);
        case 45:
        case 46:
        case 48: return List(kNoYes);
        case 47: return List(kHighScoreList);
        case 49: return List(kDamage);
        case 51: return List(kSpeechDetail);
        default: return {nullptr, 0};
    }
}

// Appends after the current terminator and truncates so out stays terminated within size. For
// example, size 8 holding "abc" leaves room 4, so appending "medium" gives "abcm". A null text or
// zero size is ignored, as is a buffer with no terminator within size.
void Append(char* out, size_t size, const char* text) {
    if (!text || size == 0) return;
    size_t used = strnlen(out, size);
    if (used >= size) return;
    size_t room = size - 1 - used;
    size_t n = std::strlen(text);
    if (n > room) n = room;
    std::memcpy(out + used, text, n);
    out[used + n] = 0;
}

// Item 8: the stage name, and on hard and very hard a remark on episodes and
// the finale not yet cleared once the difficulty keeps track of them.
void AppendStageText(char* out, size_t size) {
    // An out-of-range difficulty or stage appends nothing at all.
    int32_t difficulty = GameSettings.difficultyIndex;
    if (difficulty < 0 || difficulty > 3) return;
    int32_t stage = GameSettings.stageSetting[difficulty];
    if (stage < 0 || stage >= kStageNames) return;
    Append(out, size, kStageNameTable[difficulty][stage]);
    // Only stages 1 to 7 carry cleared flags, indexed from stage 1. For example, very hard at
    // stage 3 checks stageClearedFlags[1][2].
    if (difficulty >= kHard && stage >= 1 && stage <= 7) {
        const ProgressBlockRecord& pb = ProgressBlock;
        // The remark appears only once this difficulty's tracking byte is set, so a difficulty not
        // yet tracked shows the bare name.
        if (pb.progressBytes[kStageClearedTrackingByte + difficulty] &&
            pb.stageClearedFlags[difficulty - kHard][stage - 1] == 0)
            Append(out, size, ". Not cleared.");
    }
}

}  // namespace

// Maps a menu item id to the 32-bit setting it edits, or nullptr when it has none. Item 8 masks
// the difficulty with 3, so even an out-of-range difficulty indexes stageSetting within bounds.
int32_t* MenuSettingField(int32_t itemId) {
    GameSettingsRecord& s = GameSettings;
    switch (itemId) {
        case 7: return &s.difficultyIndex;
        case 8: return &s.stageSetting[s.difficultyIndex & 3];
        case 10: return &s.fullScreenOn;
        case 13: return &s.onlineScoresOn;
        case 15: return &s.menuScanSetting;
        case 16: return &s.soundLevel;
        case 17: return &s.musicLevel;
        case 18: return &s.controlSettingMenuCopy;
        case 21: return &s.speedIndex;
        case 25: return &s.contrastMode;
        case 26: return &s.colorScheme;
        case 27: return &s.lightningOn;
        case 28: return &s.parallaxOn;
        case 29: return &s.hudOn;
        case 31: return &s.speechVolume;
        case 32: return &s.speechPitchLevel;
        case 33: return &s.speechRateLevel;
        case 35:
        case 36:
        case 37:
        case 38:
        // Items 35 to 39 map to game mode options 0 to 4 in order; item 49 maps to option 5.
        case 39: return &s.gameModeOptions[itemId - 35];
        case 49: return &s.gameModeOptions[5];
        case 43: return &s.blendMode;
        case 45: return &s.showPoints;
        case 46: return &s.showDistance;
        case 47: return &s.highScoreListMode;
        case 48: return &s.autoAdvance;
        case 51: return &s.speechDetailOptions;
        case 52: return &s.speechDetailItems;
        case 53: return &s.speechDetailMonsters;
        case 54: return &s.speechDetailTraps;
        case 55: return &s.speechDetailPing;
        case 56: return &s.speechDetailHealth;
        case 57: return &s.speechDetailScore;
        case 58: return &s.speechDetailProgress;
        default: return nullptr;
    }
}

// Only item 18 starts at 1, matching the 1 to 9 range checked when controlSetting loads.
int32_t SettingFirstValue(int32_t itemId) { return itemId == 18 ? 1 : 0; }

// Item 8 has no name list, so its count is the number of stages.
int32_t SettingValueCount(int32_t itemId) { return itemId == 8 ? kStageNames : NamesOf(itemId).count; }

const char* SettingValueName(int32_t itemId, int32_t value) {
    NameList list = NamesOf(itemId);
    // For example, item 18 with value 3 gives index 2, the "choose on start" entry.
    int32_t index = value - SettingFirstValue(itemId);
    return index >= 0 && index < list.count ? list.names[index] : nullptr;
}

void AppendSettingValueText(char* out, size_t size, int32_t itemId) {
    // Ids with no field append nothing. Item 8 takes its text from the stage table rather than a
    // name list. A value without a name appends nothing, because Append ignores a null text.
    const int32_t* field = MenuSettingField(itemId);
    if (field == nullptr) return;
    if (itemId == 8)
        AppendStageText(out, size);
    else
        Append(out, size, SettingValueName(itemId, *field));
}
