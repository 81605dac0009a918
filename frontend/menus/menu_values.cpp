/*
 * Edits the setting values behind menu rows and builds the names and sentences spoken for them. An
 * edit starts with BeginEditMenuValue, which records the item, its slot and the field's current
 * value in MenuState. StepMenuValue writes each step straight into the settings field and applies
 * its side effects. ConfirmMenuValue keeps the result and announces it, while CommitMenuValue
 * writes the saved start value back. MenuValueChoices widens several ranges with unlock markers,
 * and the stage row is bounded by the highest stage the difficulty has reached.
 */
#include "frontend/menus/menu_values.h"

#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/setting_texts.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/menus/menu_model.h"
#include "game/game_state.h"
#include "game/hero/hud_eyes.h"
#include "game/hero/score_multiplier.h"
#include "game/items/holiday_theme.h"

namespace {

constexpr int32_t kNextValueSound = 22;
constexpr int32_t kPreviousValueSound = 23;
constexpr int32_t kMenuAmbienceSound = 10;
constexpr int kStageValues = 11;  // 0 prologue .. 10 the endless Void
// Control schemes from 7 up are the one-switch ones. FollowControlScheme turns scanning on when
// the controls move into them.
constexpr int32_t kOneSwitchScheme = 7;
constexpr int32_t kMediumScan = 3;

// Unlock markers that widen value ranges.
constexpr int kSpeed125Marker = 5;
constexpr int kSpeed150Marker = 6;
constexpr int kSpeed200Marker = 7;
constexpr int kExtraModesMarker = 4;
constexpr int kVickyMarker = 8;

// The game controls and the speed are spoken in the menus' own words.
const char* const kControlsKeyboard[] = {"regular keyboard",      "mouse",
                                         "choose on start",       "reduced (full)",
                                         "reduced (three keys)",  "reduced (two keys)",
                                         "one switch (scheme 1)", "one switch (scheme 2)",
                                         "one switch (scheme 3)"};
// Indexed by the control value minus the setting's first value; this list is used when the
// joystick option is set.
const char* const kControlsJoystick[] = {"keyboard or joystick",  "mouse",
                                         "choose on start",       "reduced (full)",
                                         "reduced (three keys)",  "reduced (two keys)",
                                         "one switch (scheme 1)", "one switch (scheme 2)",
                                         "one switch (scheme 3)"};
// Speed names for indices 0 to 7. Five to eight of them are offered, depending on the speed unlock
// markers.
const char* const kSpeeds[] = {"25%", "40%", "60%", "80%", "100%", "125%", "150%", "200%"};

// Stage names: the hero's on easy and hard, the heroine's on very easy and
// very hard. The bonus entries and the coda are completed below.
const char* const kHeroStages[kStageValues] = {
    "prologue: tobbin's wet date", "episode 1: tobbin goes to church", "episode 2: tales from the crypt",
    "episode 3: bedrock blues",    "episode 4: mantle mayhem",         "episode 5: into the core",
    "episode 6: through the gates", "finale: dropvale",                "epilogue: ",
    "epilogue: ",                  "coda: "};
// The entries ending in "epilogue: " and "coda: " are finished by AppendStageValueName.
const char* const kHeroineStages[kStageValues] = {
    "prologue: quessa's hot date", "episode 1: quessa has no prayer", "episode 2: tail in the crypt",
    "episode 3: bedrock blonde",   "episode 4: mantle maiden",        "episode 5: omg robots!!!",
    "episode 6: through the gates", "finale: brimward quessa",        "epilogue: ",
    "epilogue: ",                  "coda: "};
// Indexed by difficulty 0 to 3.
const char* const kBonusStages[4] = {"the mall", "the game", "void", "heaven"};
const char* const kBonusShortNames[4] = {"mall", "game", "void", "heaven"};

// Clamps the stored highest stage to 0 to 10, so a negative or oversized progress value cannot
// index past the name tables.
int32_t StageMaximum(int32_t difficulty) {
    int32_t highest = ProgressBlock.stageMaxByDifficulty[difficulty & 3];
    return highest < 0 ? 0 : (highest > kStageValues - 1 ? kStageValues - 1 : highest);
}

// Adds nothing once the text is full (used + 1 >= size); otherwise snprintf cuts the addition
// short. Example: size 8 holding "abc" leaves room 5, so appending "defghij" gives "abcdefg".
void Append(char* text, size_t size, const char* more) {
    size_t used = strnlen(text, size);
    if (used + 1 >= size) return;
    std::snprintf(text + used, size - used, "%s", more);
}

// Every speech queued in this file first needs all three conditions.
bool MaySpeak() { return SpeechOn() && SpeechVoiceReady() && !SpeechMuted; }

// Moves a value through its range: next wraps from the last value to the
// first, previous from the first to the last; a stored value outside the
// range comes back into it.
int32_t Stepped(int32_t value, bool next, int32_t first, int32_t count) {
    int32_t last = first + count - 1;
    // Example with first 0 and count 4, so last is 3: next from 3 gives 0, previous from 0 gives
    // 3. A stored 7 goes to 0 on next and to 3 on previous.
    if (next) return value + 1 > last || value < first ? first : value + 1;
    return value - 1 < first || value - 1 > last ? last : value - 1;
}

void PlayMenuAmbience() {
    StopSample(kMenuAmbienceSound);
    // Stopped first so the ambience never plays twice. Under the new-year theme it is not started,
    // and the channel reads 0.
    MenuAmbienceChannel = HolidayTheme == HOLIDAY_NEW_YEAR ? 0 : PlaySample(kMenuAmbienceSound, 0, 0.5);
}

// Item 7 keeps the stage selection difficulty in step, and item 8 re-derives StageIndex, marking
// the bonus stage with run mode 4. Volumes take effect at once; effects volume 0 stops every
// sample. Game mode rows refresh the indicators with the icons shown.
void ApplyStepSideEffects(int32_t itemId, int32_t value) {
    switch (itemId) {
        case 7:
            GameSettings.stageSelectDifficulty = value;
            StageIndex = SelectedStageIndex();
            RefreshModeIndicators(0);
            break;
        case 8:
            StageIndex = SelectedStageIndex();
            GameSettings.lastSpecialRunMode = StageIndex == kBonusStage ? 4 : 0;
            RefreshModeIndicators(0);
            break;
        case 16:
            SetEffectsVolumeLevel(value);
            if (value == 0) {
                StopAllSamples();
                MenuAmbienceChannel = 0;
            } else {
                PlayMenuAmbience();
            }
            break;
        case 17:
            SetMusicVolumeLevel(value);
            ApplyStreamVolumes();
            break;
        case 21:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 49:
            StageIndex = SelectedStageIndex();
            RefreshModeIndicators(1);
            break;
        case 31:
        case 32:
        case 33: ApplySpeechSettings(); break;
        default: break;
    }
}

// Game controls moved into the one-switch schemes turn scanning on, and
// out of them off again.
void FollowControlScheme(int32_t before, int32_t after) {
    GameSettingsRecord& s = GameSettings;
    // Scanning changes only when it is off on entering the one-switch schemes, or on when leaving
    // them. A move between schemes 7 to 9 leaves any chosen scan speed as it is.
    if (before < kOneSwitchScheme && after >= kOneSwitchScheme && s.menuScanSpeed == 0) {
        s.menuScanSetting = s.menuScanSpeed = kMediumScan;
        MenuState.scanTimer = 100.0;
    } else if (before >= kOneSwitchScheme && after < kOneSwitchScheme && s.menuScanSpeed != 0) {
        s.menuScanSetting = s.menuScanSpeed = 0;
    }
}

const char* EditedLabel() {
    int32_t slot = MenuState.editSlot;
    // Gives an empty label when editSlot is out of range.
    return slot >= 0 && slot < kMenuSlots ? MenuItemSlots[slot].label : "";
}

// Leaves the field as it is; the caller has already decided whether the stepped value stays.
void EndEdit() {
    MenuState.editedItemId = 0;
    MenuState.keyEditSlot = -1;
    MenuState.scanTimer = ScanPeriod();
}

// The closing list of the stage row's option count, by the highest value.
void AppendStageChoices(char* text, size_t size, int32_t highest, int32_t difficulty) {
    char part[160];
    const char* bonus = kBonusShortNames[difficulty & 3];
    // Example: highest 4 gives "The prologue and episode one to 4." Highest 0 or a value out of
    // range adds nothing.
    if (highest == 1) {
        std::snprintf(part, sizeof part, "The prologue and episode one.");
    } else if (highest >= 2 && highest <= 6) {
        std::snprintf(part, sizeof part, "The prologue and episode one to %d.", highest);
    } else if (highest == 7) {
        std::snprintf(part, sizeof part, "The prologue and all episodes.");
    } else if (highest == 8) {
        std::snprintf(part, sizeof part, "The prologue, all episodes and the %s epilogue.", bonus);
    } else if (highest == 9) {
        std::snprintf(part, sizeof part, "The prologue, all episodes, and both easy and hard %s.", bonus);
    } else if (highest == 10) {
        std::snprintf(part, sizeof part,
                      "The prologue, all episodes, both levels of void and the coda endless void.");
    } else {
        return;
    }
    Append(text, size, part);
}

// Returns nullptr for rows without a sentence, and SpeakOptionCount then says nothing. The counts
// for unlockable rows follow the same markers as MenuValueChoices.
const char* OptionCountSentence(int32_t itemId) {
    bool extraModes = IsUnlocked(kExtraModesMarker);
    switch (itemId) {
        case 7: return "Difficulty offers four options. Very easy, easy, hard and very hard.";
        case 10: return "Full screen offers two options. On and off.";
        case 13: return "Online scores offers two options. On and off.";
        case 15: return "Scan offers six options. Off, very slow, slow, medium, fast and very fast.";
        case 16: return "Sound effect volume offers four options. Off, low, medium and high.";
        case 17: return "Music volume offers four options. Off, low, medium and high.";
        case 18:
            return FrameworkOption(OPT_JOYSTICK) != 0
                       ? "Controls offers nine options. Keyboard or joystick, mouse, choose on start, three reduced "
                         "key modes and three one switch modes."
                       : "Controls offers nine options. Regular keyboard, mouse, choose on start and, three reduced "
                         "key modes and three one switch modes.";
        case 21:
            switch (MenuValueChoices(21)) {
                case 8: return "Speed offers eight options. 25, 40, 60, 80, 100, 125, 150 and 200 percent.";
                case 7: return "Speed offers seven options. 25, 40, 60, 80, 100, 125 and 150 percent.";
                case 6: return "Speed offers six options. 25, 40, 60, 80, 100 and 125 percent.";
                default: return "Speed offers five options. 25, 40, 60, 80 and 100 percent.";
            }
        case 25: return "Contrast offers three options. Regular, high and very high.";
        case 26:
            return "Color offers seven options. Regular, black and white, sepia, alien, valentine, crystal and "
                   "verdant.";
        case 27: return "Lightning effect offers two options. On and off.";
        case 28: return "Parallax effect offers two options. On and off.";
        case 29: return "HUD offers two options. On and off.";
        case 31: return "Speech volume offers four options. Off, low, medium and high.";
        case 32: return "Pitch offers five options. Very low, low, medium, high and very high.";
        case 33: return "Rate offers five options. Very slow, slow, medium, fast and very fast.";
        case 35: return "Traps offers four options. All, no break, no hidden and none.";
        case 36:
            return extraModes ? "Moving offers five options. All, horizontal, vertical, none and evil."
                              : "Moving offers four options. All, horizontal, vertical and none.";
        case 37:
            return IsUnlocked(kVickyMarker) ? "Monsters offers four options. All, safe, none and vicky."
                                            : "Monsters offers three options. All, safe and none.";
        case 38:
            return extraModes ? "Items offers five options. All, no death, no bad, none and no good."
                              : "Items offers four options. All, no death, no bad and none.";
        case 39:
            return extraModes ? "Debris offers four options. All, safe, none and crazy."
                              : "Debris offers three options. All, safe and none.";
        case 43: return "Mode offers three options. Outline, mixed and blocky.";
        case 45: return "Show points offers two options. Yes and no.";
        case 46: return "Show distance offers two options. Yes and no.";
        case 47: return "High scores offers three options. Off, smart and full.";
        case 48: return "Auto advance offers two options. Yes and no.";
        case 49:
            return extraModes ? "Damage offers five options. Full, half, none, double and critical."
                              : "Damage offers three options. Full, half and none.";
        case 51: return "Menu detail offers three options. Off, regular and detailed.";
        case 52: return "Items offers two options. On and off.";
        case 53: return "Monsters offers two options. On and off.";
        case 54: return "Traps offers two options. On and off.";
        case 55: return "Ping offers two options. On and off.";
        case 56: return "Health offers two options. On and off.";
        case 57: return "Score offers two options. On and off.";
        case 58: return "Progress offers two options. On and off.";
        default: return nullptr;
    }
}

}  // namespace

const char* MenuValueName(int32_t itemId, int32_t value) {
    // The index is relative to the setting's first value. A speed outside 0 to 7 gives nullptr,
    // while a controls index out of range falls through to SettingValueName.
    int32_t index = value - SettingFirstValue(itemId);
    if (itemId == 18 && index >= 0 && index < 9)
        return (FrameworkOption(OPT_JOYSTICK) == 0 ? kControlsKeyboard : kControlsJoystick)[index];
    if (itemId == 21) return index >= 0 && index < 8 ? kSpeeds[index] : nullptr;
    return SettingValueName(itemId, value);
}

void AppendStageValueName(char* text, size_t size, int32_t difficulty, int32_t value) {
    // Values outside 0 to 10 add nothing. Example: difficulty 2, value 9 uses the hero's
    // "epilogue: " and builds "epilogue: void (hard)".
    if (value < 0 || value >= kStageValues) return;
    difficulty &= 3;
    bool heroine = difficulty == 0 || difficulty == 3;
    Append(text, size, (heroine ? kHeroineStages : kHeroStages)[value]);
    if (value == 10) Append(text, size, "endless void");
    if (value == 8 || value == 9) Append(text, size, kBonusStages[difficulty]);
    if (value == 9) Append(text, size, " (hard)");
    if (StageValueNotCleared(difficulty, value)) Append(text, size, ". Not cleared.");
}

bool StageValueNotCleared(int32_t difficulty, int32_t value) {
    difficulty &= 3;
    // True only on hard and very hard, for values 1 to 7, and only once tracking is on for that
    // difficulty; stageClearedFlags row 0 is hard. Example: difficulty 3, value 5 reads
    // stageClearedFlags[1][4].
    return difficulty >= 2 && value >= 1 && value <= 7 &&
           ProgressBlock.progressBytes[kStageClearedTrackingByte + difficulty] &&
           ProgressBlock.stageClearedFlags[difficulty - 2][value - 1] == 0;
}

int32_t MenuValueChoices(int32_t itemId) {
    bool extraModes = IsUnlocked(kExtraModesMarker);
    switch (itemId) {
        // The highest stage plus one, counting the prologue as value 0.
        case 8: return StageMaximum(DifficultyIndex) + 1;
        case 21:
            if (IsUnlocked(kSpeed200Marker)) return 8;
            if (IsUnlocked(kSpeed150Marker)) return 7;
            return IsUnlocked(kSpeed125Marker) ? 6 : 5;
        case 36:
        case 38: return extraModes ? 5 : 4;
        case 37: return IsUnlocked(kVickyMarker) ? 4 : 3;
        case 39: return extraModes ? 4 : 3;
        case 49: return extraModes ? 5 : 3;
        default: return SettingValueCount(itemId);
    }
}

int32_t SelectedStageIndex() {
    // The stage setting minus 1, clamped to 0 to kBonusStage, so settings 0 and 1 both give index
    // 0.
    int32_t s = GameSettings.stageSetting[DifficultyIndex & 3] - 1;
    return s < 0 ? 0 : (s > kBonusStage ? kBonusStage : s);
}

void RefreshModeIndicators(uint8_t flag) {
    // Skipped while a demo runs, or when in the front end on a screen other than the menus.
    if ((FrontEndScreen != SCREEN_MENUS && InFrontEnd) || DemoRunActive) return;
    UpdateScoreMultiplier(flag != 0);
    ModeIconsTimer = 400.0;
    ModeIconsShown = flag;
}

// Starts nothing when no settings field backs the row. keyEditSlot marks an edit started by keys,
// or by a pointer outside the value box; MenuMouseHover keeps such an edit when the pointer leaves
// the value.
void BeginEditMenuValue() {
    int32_t slot = MenuState.selectedSlot;
    if (slot < 0 || slot >= kMenuSlots) return;
    const MenuItemSlot& row = MenuItemSlots[slot];
    int32_t* field = MenuSettingField(row.itemId);
    if (field == nullptr) return;
    MenuState.scanTimer = ScanPeriod();
    MenuState.editedItemId = row.itemId;
    MenuState.editSlot = slot;
    MenuState.upperHalf = 0;
    MenuState.keyEditSlot = -1;
    if (MenuState.inputMode == 1) {
        const double* box = row.valueRect;
        int32_t x = InputEvent.x, y = InputEvent.y;
        MenuState.upperHalf = y < (box[2] + box[3]) / 2.0;
        if (!(x > box[0] && x < box[1] && y > box[2] && y < box[3])) MenuState.keyEditSlot = slot;
    } else {
        MenuState.keyEditSlot = slot;
    }
    // The last value starts as the saved one, so that an edit confirmed
    // without a step reads as unchanged.
    MenuState.editStartValue = MenuState.editValue = *field;
    // Speech settings are reapplied and pending row and value speech is dropped before "change" is
    // announced, so the announcement is not queued behind them.
    ApplySpeechSettings();
    SpeechQueue[SPEECH_MENU_ROW - 1].pending = 0;
    SpeechQueue[SPEECH_ROW_VALUE - 1].pending = 0;
    if (MaySpeak()) {
        char text[200];
        std::snprintf(text, sizeof text, "change %s", row.label);
        QueueSpeech(SPEECH_MENU, text);
    }
}

// Steps the selected slot's row, not editSlot. Step 2 goes to the next value and any other step to
// the previous one.
void StepMenuValue(int32_t step) {
    int32_t slot = MenuState.selectedSlot;
    if (slot < 0 || slot >= kMenuSlots) return;
    int32_t itemId = MenuItemSlots[slot].itemId;
    int32_t* field = MenuSettingField(itemId);
    if (field == nullptr) return;
    bool next = step == 2;
    PlaySample(next ? kNextValueSound : kPreviousValueSound, 0, 1.0);
    if (itemId == 8) {
        // The stage goes back to the prologue past the highest stage the
        // difficulty offers, and from the prologue to that stage.
        int32_t highest = StageMaximum(DifficultyIndex);
        int32_t v = *field;
        // Example with highest 4: next from 4 gives 0 and previous from 0 gives 4, while a stored
        // 9 goes to 0 on next and to 4 on previous.
        if (next)
            v = v + 1 > highest || v < 0 ? 0 : v + 1;
        else
            v = v - 1 < 0 || v - 1 > highest ? highest : v - 1;
        *field = v;
    } else {
        *field = Stepped(*field, next, SettingFirstValue(itemId), MenuValueChoices(itemId));
    }
    // editValue follows every step, and ConfirmMenuValue compares it with editStartValue.
    MenuState.editValue = *field;
    ApplyStepSideEffects(itemId, *field);
    // Announces the new value, but only when option detail speech is on and the voice may speak.
    char text[kSpeechSlotSize] = "";
    AppendOptionValueText(text, sizeof text, itemId);
}

void CommitMenuValue() {
    // Writes editStartValue back into the field, undoing every step of the edit. Speech settings
    // are then reapplied, since a speech row may have been stepped.
    if (int32_t* field = MenuSettingField(MenuState.editedItemId)) {
        *field = MenuState.editStartValue;
        // The stage selection's own difficulty goes back with it, or the
        // next visit would bring the abandoned choice back.
        if (MenuState.editedItemId == 7) GameSettings.stageSelectDifficulty = MenuState.editStartValue;
    }
    ApplySpeechSettings();
    EndEdit();
}

// Keeps the stepped value. A change is spoken as "label changed to" plus the value name. An
// unchanged value is spoken only with option detail on. On the controls row, moving into or out of
// the one-switch schemes adjusts scanning.
void ConfirmMenuValue() {
    int32_t itemId = MenuState.editedItemId;
    const char* label = EditedLabel();
    int32_t before = MenuState.editStartValue, after = MenuState.editValue;
    EndEdit();
    char text[kSpeechSlotSize];
    if (after != before) {
        std::snprintf(text, sizeof text, "%s changed to ", label);
        AppendOptionValueText(text, sizeof text, itemId);
        if (itemId == 18) FollowControlScheme(before, after);
    } else if (GameSettings.speechDetailOptions != 0 && MaySpeak()) {
        std::snprintf(text, sizeof text, "%s not changed", label);
        QueueSpeech(SPEECH_URGENT, text);
    }
}

// The leading space separates the value from what the caller already put in text. When no name is
// found, the whole text is replaced by "unknown option" and the item id.
void AppendOptionValueText(char* text, int size, int32_t itemId) {
    if (GameSettings.speechDetailOptions == 0 || !MaySpeak() || size <= 0) return;
    size_t room = static_cast<size_t>(size);
    Append(text, room, " ");
    int32_t* field = MenuSettingField(itemId);
    if (itemId == 8) {
        AppendStageValueName(text, room, DifficultyIndex, *field);
    } else if (const char* name = field ? MenuValueName(itemId, *field) : nullptr) {
        Append(text, room, name);
    } else {
        std::snprintf(text, room, "unknown option %d", itemId);
    }
    QueueSpeech(SPEECH_URGENT, text);
}

void SpeakOptionCount(int32_t itemId) {
    // Only at detail level 2. Example for the stage row: highest 7 gives "Stage offers 8 options.
    // The prologue and all episodes."
    if (!MaySpeak() || GameSettings.speechDetailOptions != 2) return;
    if (itemId == 8) {
        int32_t highest = StageMaximum(DifficultyIndex);
        char text[kSpeechSlotSize];
        std::snprintf(text, sizeof text, "Stage offers %d options. ", highest + 1);
        AppendStageChoices(text, sizeof text, highest, DifficultyIndex);
        QueueSpeech(SPEECH_DETAIL, text);
    } else if (const char* sentence = OptionCountSentence(itemId)) {
        QueueSpeech(SPEECH_DETAIL, sentence);
    }
}
