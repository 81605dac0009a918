// The settings file "QRV102", and saving and loading all three save files.
#include "framework/save_files.h"

#include <cstring>

#include "framework/framework_screen.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/save_container.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "scores/scores_file.h"

namespace {

constexpr const char* kSettingsFileName = "QRV102";
constexpr uint8_t kSettingsFileVersion = 4;
// The file number that LoadSaveFile uses for the settings file, passed together with its name.
constexpr int kSettingsFileNumber = 2;
// LoadSaveFile queues this ticket only when no copy loads and a corrupt one was met.
constexpr uint8_t kSettingsNoCopyTicket = 127;
// Versions before 4 stored only this many bytes in each of the two framework option tables, so the
// layout must keep this count to read them.
constexpr int kOlderFrameworkOptionBytes = 31;

// The whole payload in file order; version selects the older layouts.
void TransferSettings(int version) {
    // One routine both writes and reads, so field order here is the file format. Any change to the
    // fields needs a new version number and a version check, or older files are read shifted.
    GameSettingsRecord& s = GameSettings;
    IoU8(s.oneTimeFlags);
    IoU8(s.lastSpecialRunMode);
    // The upper bounds of the six game mode options, in order. For example, a stored 5 in
    // gameModeOptions[1] (bound 4) loads as 0 and counts one fault.
    static const int32_t gameModeMax[6] = {3, 4, 3, 4, 3, 4};
    for (int i = 0; i < 6; i++) IoRanged(s.gameModeOptions[i], 0, gameModeMax[i], 0);
    for (int32_t& v : s.lampStateSets) IoI32(v);
    for (int32_t& v : s.brokenLamps) IoI32(v);
    LampPatternRecord& lamp = s.lampBoard;
    for (uint32_t& v : lamp.rows) IoU32(v);
    IoI32(lamp.kind);
    IoI32(lamp.basePattern);
    IoI32(lamp.headColumn);
    IoI32(lamp.headStart);
    IoRanged(lamp.headRow, 0, 3, 0);
    IoI32(lamp.headRowStart);
    IoI32(lamp.tailColumn);
    IoRanged(lamp.tailRow, 0, 3, 0);
    IoI32(lamp.tailDelay);
    IoI32(lamp.snakeMode);
    IoI32(lamp.direction);
    IoI32(lamp.runLength);
    IoI32(lamp.runsLeft);
    IoU8(lamp.hasTail);
    IoU8(lamp.autoChange);
    IoU8(lamp.canChange);
    IoU8(s.ticketFlagByte);
    IoU8(s.frameworkDefaultsApplied);
    IoBytes(s.playerName, sizeof s.playerName);
    for (char* name : s.playerNameList) IoBytes(name, kPlayerNameSize);
    IoBytes(s.proxyAddress, sizeof s.proxyAddress);
    // A version 3 file carries 31 bytes per table, while version 4 carries kFrameworkOptionBytes.
    int optionBytes = version < 4 ? kOlderFrameworkOptionBytes : kFrameworkOptionBytes;
    // Clearing before the shorter read leaves the rows past the stored bytes at zero, not at
    // whatever the record held. MakeLoadedSettingsSafe then resets any out-of-range row to its
    // default.
    if (SaveIoLoading && version < 4) {
        std::memset(s.frameworkSettings, 0, sizeof s.frameworkSettings);
        std::memset(s.frameworkTriggerKeys, 0, sizeof s.frameworkTriggerKeys);
    }
    IoBytes(s.frameworkSettings, optionBytes);
    IoBytes(s.frameworkTriggerKeys, optionBytes);
    IoU32(s.ticketHiddenMasks[0]);
    // The second hidden mask and the second switch default word exist only from version 2.
    if (version > 1) IoU32(s.ticketHiddenMasks[1]);
    IoU32(s.ticketSwitchDefaults[0]);
    if (version > 1) IoU32(s.ticketSwitchDefaults[1]);
    IoI32(s.messageTicketWord);
    for (int32_t& v : s.messageTicketWords) IoI32(v);
    IoI32(s.windowX);
    IoI32(s.windowY);
    IoI32(s.windowWidth);
    IoI32(s.windowHeight);
    IoI32(s.fullScreenWidth);
    IoI32(s.fullScreenHeight);
    IoRanged(s.fullScreenOn, 0, 1, 0);
    IoRanged(s.onlineScoresOn, 0, 1, 0);
    IoRanged(s.menuScanSpeed, 0, 5, 0);
    IoRanged(s.menuScanSetting, 0, 5, 0);
    IoRanged(s.soundLevel, 0, 3, 3);
    IoRanged(s.musicLevel, 0, 3, 3);
    IoRanged(s.parallaxOn, 0, 1, 0);
    IoRanged(s.lightningOn, 0, 1, 0);
    IoRanged(s.difficultyIndex, 0, 3, 0);
    IoRanged(s.stageSelectDifficulty, 0, 3, 0);
    // Older files carried the highest selectable stages here.
    if (version < 3)
        for (int32_t& m : ProgressBlock.stageMaxByDifficulty) IoRanged(m, 0, 10, 1);
    for (int32_t& v : s.stageSetting) IoRanged(v, 0, 10, 0);
    for (int32_t& v : s.eyeCounts) IoRanged(v, 0, 5, 0);
    IoRanged(s.contrastMode, 0, 2, 0);
    IoRanged(s.colorScheme, 0, 6, 0);
    IoRanged(s.blendMode, 0, 2, 1);
    IoRanged(s.controlSetting, 1, 9, 1);
    IoRanged(s.showPoints, 0, 1, 0);
    IoRanged(s.speedIndex, 0, 7, 4);
    IoRanged(s.speechVolume, 0, 3, 2);
    IoRanged(s.speechPitchLevel, 0, 4, 2);
    IoRanged(s.speechRateLevel, 0, 4, 2);
    IoRanged(s.speechOn, 0, 1, 0);
    IoRanged(s.speechDetailOptions, 0, 2, 1);
    IoRanged(s.speechDetailItems, 0, 1, 1);
    IoRanged(s.speechDetailMonsters, 0, 1, 1);
    IoRanged(s.speechDetailTraps, 0, 1, 1);
    IoRanged(s.speechDetailPing, 0, 1, 1);
    IoRanged(s.speechDetailHealth, 0, 1, 1);
    IoRanged(s.speechDetailScore, 0, 1, 1);
    IoRanged(s.speechDetailProgress, 0, 1, 1);
    IoRanged(s.scoreTableView, 0, 3, 3);
    IoRanged(s.autoAdvance, 0, 1, 1);
    IoRanged(s.showDistance, 0, 1, 0);
    IoRanged(s.highScoreListMode, 0, 2, 1);
    IoRanged(s.hudOn, 0, 1, 1);
    IoU8(s.runStartedOnce);
    // A version 1 file ends here. AcceptParsedPayload compares the cursor with the header length,
    // so this cut must match that layout exactly.
    if (version == 1) return;
    for (int32_t& v : s.reservedWords) IoI32(v);
    IoU8(s.menuActivationFlag);
    IoBytes(s.reservedBytes, sizeof s.reservedBytes);
}

// What the record must hold whatever the file said: terminated texts,
// trigger keys that are letters (or the option table's mark of a row that
// refuses keys), and option values each row offers.
void MakeLoadedSettingsSafe() {
    GameSettingsRecord& s = GameSettings;
    // Forcing the last byte to 0 keeps a text that filled its whole field terminated.
    s.playerName[kPlayerNameSize - 1] = 0;
    for (char* name : s.playerNameList) name[kPlayerNameSize - 1] = 0;
    s.proxyAddress[kProxyAddressSize - 1] = 0;
    // A proxy address with a user name or password is never kept.
    if (ProxyAddressHasCredentials(s.proxyAddress)) {
        std::memset(s.proxyAddress, 0, sizeof s.proxyAddress);
        // When the address is cleared, a proxy option of 2 is also reset to 0.
        if (s.frameworkSettings[OPT_PROXY] == 2) s.frameworkSettings[OPT_PROXY] = 0;
    }
    // Lowercase letters, digits and every other byte also become kTriggerKeyNone.
    for (uint8_t& key : s.frameworkTriggerKeys)
        if (key != kTriggerKeyNone && key != kTriggerKeyRefused && (key < 'A' || key > 'Z')) key = kTriggerKeyNone;
    for (int row = 0; row < kFrameworkOptionBytes; row++)
        if (!FrameworkOptionInRange(row, s.frameworkSettings[row]))
            s.frameworkSettings[row] = static_cast<int8_t>(FrameworkOptionDefault(row));
    // The parts of the lamp board that are not saved start afresh.
    s.lampClocks[0] = s.lampClocks[1] = 0.0;
    s.lampBoard.changeClock = s.lampBoard.stepClock = s.lampBoard.stepPeriod = 0.0;
}

}  // namespace

void SerialiseSettings() {
    // The write starts from the front of SaveBuffer, so any earlier payload there is overwritten.
    SaveIoBegin(false);
    TransferSettings(kSettingsFileVersion);
}

bool ParseSettingsPayload(uint8_t version, uint32_t length) {
    // Versions 1 to 4 are known; any other is a damaged file.
    if (version >= 1 && version <= kSettingsFileVersion) {
        SaveIoBegin(true);
        TransferSettings(version);
        // Cleaning runs before the length check, so for a rejected payload these values are then
        // replaced by InitDefaultSettings.
        MakeLoadedSettingsSafe();
        // A version 1 file always gets gamma option 10, whatever was read.
        if (version == 1) GameSettings.frameworkSettings[OPT_GAMMA] = 10;
        // Item 18 of the menu edits this copy, not controlSetting, so it must start from the
        // loaded value.
        GameSettings.controlSettingMenuCopy = GameSettings.controlSetting;
        if (AcceptParsedPayload(length)) return true;
    }
    // Reached for an unknown version or a rejected payload. False makes the loader treat this copy
    // as corrupt and try the backup.
    InitDefaultSettings();
    return false;
}

void SaveSettingsFile(bool flushRequest) {
    SerialiseSettings();
    // An overflowed payload is never stored, so a truncated file cannot replace a good copy.
    // SaveAllFiles still goes on to the other two files.
    if (SaveIoOverflowed()) return;
    SaveWithFallback(kSettingsFileName, kSettingsFileVersion, SAVE_LOCATION_USER, flushRequest);
}

void SaveAllFiles(bool flushRequest) {
    SaveSettingsFile(flushRequest);
    SaveUnlockFile(flushRequest);
    SaveScoresFile(flushRequest);
}

bool LoadAllFiles() {
    // On failure the defaults are set again here, since the parser may not have run at all. Speech
    // settings are applied only when the file loaded, while the unlock and scores files load
    // either way.
    if (!LoadSaveFile(kSettingsFileName, kSettingsFileNumber, SAVE_LOCATION_USER, kSettingsNoCopyTicket,
                      ParseSettingsPayload)) {
        InitDefaultSettings();
        LoadUnlockFile();
        LoadScoresFile();
        return false;
    }
    ApplySpeechSettings();
    LoadUnlockFile();
    LoadScoresFile();
    return true;
}
