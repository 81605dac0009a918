// The player's settings record, kept in the settings file "QRV102".
//
// One global record. The settings file stores these fields in this order
// (big-endian 32-bit words, bytes and fixed texts); the file code owns the
// layout, the defaults and the range checks.
#pragma once

#include <cstdint>

#include "frontend/lamp_board.h"

constexpr int kPlayerNameSize = 35;
constexpr int kPlayerNameListCount = 5;
constexpr int kProxyAddressSize = 200;
constexpr int kFrameworkOptionBytes = 35;

struct GameSettingsRecord {
    uint8_t oneTimeFlags;          // bit 0 set by the title entry; bit 1 read by the online query
    uint8_t lastSpecialRunMode;    // special run mode last chosen in the stage menu (0 none)
    int32_t gameModeOptions[6];    // `GameModeOptions`: traps, moving platforms, monsters, items, debris, damage
    int32_t lampStateSets[12];     // `LampLevelBits`: the three lamp level planes (4 words each)
    int32_t brokenLamps[4];        // `BrokenLamps`
    double lampClocks[2];          // shimmer and fade clocks of the lamp board (not saved)
    LampPatternRecord lampBoard;   // `LampBoard` (its three clocks are not saved)
    uint8_t ticketFlagByte;
    uint8_t frameworkDefaultsApplied;  // `FrameworkDefaultsApplied`
    char playerName[kPlayerNameSize];  // `PlayerName`
    char playerNameList[kPlayerNameListCount][kPlayerNameSize];  // `PlayerNameList`
    char proxyAddress[kProxyAddressSize];                        // `ProxyAddress`
    int8_t frameworkSettings[kFrameworkOptionBytes];             // `FrameworkSettings`
    uint8_t frameworkTriggerKeys[kFrameworkOptionBytes];         // `FrameworkTriggerKeys`
    uint32_t ticketHiddenMasks[2];     // `TicketHiddenMasks`: ids 1..32, ids 200..231
    uint32_t ticketSwitchDefaults[2];  // `TicketSwitchDefaults`: ids 1..32, ids 200..231
    int32_t messageTicketWord;         // message ticket 255
    int32_t messageTicketWords[8];     // further message-ticket words
    int32_t windowX, windowY, windowWidth, windowHeight;
    int32_t fullScreenWidth, fullScreenHeight;
    int32_t fullScreenOn;               // menu "full screen: "
    int32_t onlineScoresOn;             // `OnlineScoresOn`
    int32_t menuScanSpeed;              // scan speed in effect (index into the scan periods)
    int32_t menuScanSetting;            // menu "menu scan: "
    int32_t soundLevel;                 // `SoundLevel` 0..3
    int32_t musicLevel;                 // `MusicLevel` 0..3
    int32_t parallaxOn;
    int32_t lightningOn;
    int32_t difficultyIndex;            // `DifficultyIndex`
    int32_t stageSelectDifficulty;      // difficulty of the stage selection
    int32_t stageSetting[4];            // `StageSetting`, one per difficulty
    int32_t eyeCounts[5];               // `EyeCounts` (= `EyesEarned`)
    int32_t contrastMode;               // `ContrastMode`
    int32_t colorScheme;                // `ColorScheme`
    int32_t blendMode;                  // `BlendMode`
    int32_t controlSetting;             // `ControlSetting` 1..9
    int32_t showPoints;                 // `PointPopupsSetting`
    int32_t speedIndex;                 // index into `GameSpeedFactors`
    int32_t speechVolume;               // `SpeechSettings`: 0 off, 1 low, 2 medium, 3 high
    int32_t speechPitchLevel;           // `SpeechPitchLevel` 0..4
    int32_t speechRateLevel;            // `SpeechRateLevel` 0..4
    int32_t speechOn;                   // `SpeechOn`
    int32_t speechDetailOptions;        // `SpeechDetailOptions`: speech detail "menu: " 0..2
    int32_t speechDetailItems;
    int32_t speechDetailMonsters;
    int32_t speechDetailTraps;
    int32_t speechDetailPing;
    int32_t speechDetailHealth;
    int32_t speechDetailScore;
    int32_t speechDetailProgress;
    int32_t scoreTableView;
    int32_t autoAdvance;
    int32_t showDistance;
    int32_t highScoreListMode;          // `HighScoreListMode`
    int32_t hudOn;
    uint8_t runStartedOnce;             // a run has been started at least once
    int32_t reservedWords[10];
    uint8_t menuActivationFlag;         // set by a ticket, read by the menu activation
    uint8_t reservedBytes[4];

    int32_t controlSettingMenuCopy;     // the menu's copy of `ControlSetting` (not saved)
};

extern GameSettingsRecord GameSettings;

// The very high contrast setting (contrast mode 2) is on: blocks and outlines
// take the art's place.
inline bool VeryHighContrast() { return GameSettings.contrastMode == 2; }

// The defaults of the whole record.
void InitDefaultSettings();
// The defaults of the voice and the speech detail switches (speech off).
void InitDefaultSpeechSettings();
// Writes the login name into a name field when it is acceptable as a player
// name (letters and dots, not "system", fits the name width); else leaves
// the field unchanged.
void GetDefaultPlayerName(char* target);
