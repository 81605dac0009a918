// The value texts of the menu settings, by menu item id.
#include "framework/setting_texts.h"

#include <cstring>

#include "framework/options.h"
#include "framework/progress.h"
#include "framework/settings.h"

namespace {

constexpr int kStageNames = 11;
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
const char* const kControlsKeyboard[] = {"regular keyboard", "mouse", "choose on start",
                                         "reduced, full", "reduced, three keys", "reduced, two keys",
                                         "one switch, scheme 1", "one switch, scheme 2", "one switch, scheme 3"};
const char* const kControlsJoystick[] = {"keyboard or joystick", "mouse", "choose on start",
                                         "reduced, full", "reduced, three keys", "reduced, two keys",
                                         "one switch, scheme 1", "one switch, scheme 2", "one switch, scheme 3"};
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

template <size_t N>
const char* Pick(const char* const (&names)[N], int32_t value) {
    return value >= 0 && static_cast<size_t>(value) < N ? names[value] : nullptr;
}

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
    int32_t difficulty = GameSettings.difficultyIndex;
    if (difficulty < 0 || difficulty > 3) return;
    int32_t stage = GameSettings.stageSetting[difficulty];
    if (stage < 0 || stage >= kStageNames) return;
    Append(out, size, kStageNameTable[difficulty][stage]);
    if (difficulty >= kHard && stage >= 1 && stage <= 7) {
        const ProgressBlockRecord& pb = ProgressBlock;
        if (pb.progressBytes[kStageClearedTrackingByte + difficulty] &&
            pb.stageClearedFlags[difficulty - kHard][stage - 1] == 0)
            Append(out, size, ". Not cleared.");
    }
}

const char* ValueText(int32_t itemId) {
    const GameSettingsRecord& s = GameSettings;
    switch (itemId) {
        case 7: return Pick(kDifficulties, s.difficultyIndex);
        case 10: return Pick(kOffOn, s.fullScreenOn);
        case 13: return Pick(kOffOn, s.onlineScoresOn);
        case 15: return Pick(kScanSpeeds, s.menuScanSetting);
        case 16: return Pick(kLevels, s.soundLevel);
        case 17: return Pick(kLevels, s.musicLevel);
        case 18:
            return FrameworkOption(OPT_JOYSTICK) == 0 ? Pick(kControlsKeyboard, s.controlSettingMenuCopy - 1)
                                                      : Pick(kControlsJoystick, s.controlSettingMenuCopy - 1);
        case 21: return Pick(kSpeeds, s.speedIndex);
        case 25: return Pick(kContrast, s.contrastMode);
        case 26: return Pick(kColors, s.colorScheme);
        case 27: return Pick(kOffOn, s.lightningOn);
        case 28: return Pick(kOffOn, s.parallaxOn);
        case 29: return Pick(kOffOn, s.hudOn);
        case 31: return Pick(kLevels, s.speechVolume);
        case 32: return Pick(kPitch, s.speechPitchLevel);
        case 33: return Pick(kRate, s.speechRateLevel);
        case 35: return Pick(kTraps, s.gameModeOptions[0]);
        case 36: return Pick(kMovers, s.gameModeOptions[1]);
        case 37: return Pick(kMonsters, s.gameModeOptions[2]);
        case 38: return Pick(kItems, s.gameModeOptions[3]);
        case 39: return Pick(kDebris, s.gameModeOptions[4]);
        case 43: return Pick(kBlend, s.blendMode);
        case 45: return Pick(kNoYes, s.showPoints);
        case 46: return Pick(kNoYes, s.showDistance);
        case 47: return Pick(kHighScoreList, s.highScoreListMode);
        case 48: return Pick(kNoYes, s.autoAdvance);
        case 49: return Pick(kDamage, s.gameModeOptions[5]);
        case 51: return Pick(kSpeechDetail, s.speechDetailOptions);
        case 52: return Pick(kOffOn, s.speechDetailItems);
        case 53: return Pick(kOffOn, s.speechDetailMonsters);
        case 54: return Pick(kOffOn, s.speechDetailTraps);
        case 55: return Pick(kOffOn, s.speechDetailPing);
        case 56: return Pick(kOffOn, s.speechDetailHealth);
        case 57: return Pick(kOffOn, s.speechDetailScore);
        case 58: return Pick(kOffOn, s.speechDetailProgress);
        default: return nullptr;
    }
}

}  // namespace

void AppendSettingValueText(char* out, size_t size, int32_t itemId) {
    if (itemId == 8)
        AppendStageText(out, size);
    else
        Append(out, size, ValueText(itemId));
}
