/*
 * Holds the one global settings record and fills it with its defaults. InitDefaultSettings clears
 * the whole record and sets the window, sound, display and control defaults. It then sets the
 * speech defaults, which ApplySpeechSettings turns into speech off, and takes the login name as
 * the player name when it is acceptable. Last, it draws a random lamp board.
 */
#include "framework/settings.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "framework/options.h"
#include "framework/speech.h"
#include "platform/rand15.h"
#include "platform/sys.h"
#include "render/text.h"

GameSettingsRecord GameSettings;

namespace {

constexpr double kPlayerNameMaxWidth = 155.0;

// The lamp board of a cleared record starts with a random pattern of any
// kind but the sparkle.
void DefaultLampBoard() {
    // Kinds come from Rand15() % 6 + 1, so 1..6, and kind 4 is drawn again; the outer loop repeats
    // until PickLightPattern accepts the scratch record.
    GameSettingsRecord& s = GameSettings;
    LampPatternRecord scratch{};
    do {
        do scratch.kind = Rand15() % 6 + 1;
        while (scratch.kind == 4);
    } while (!PickLightPattern(&scratch));
    // The accepted kind is copied in, then picked and timed again on the record's own board.
    s.lampBoard = scratch;
    PickLightPattern(&s.lampBoard);
    SetLightPatternTiming(&s.lampBoard);
}

}  // namespace

void InitDefaultSpeechSettings() {
    GameSettingsRecord& s = GameSettings;
    s.speechVolume = 0;
    s.speechRateLevel = 2;
    s.speechPitchLevel = 2;
    s.speechOn = 0;
    s.speechDetailOptions = 2;
    s.speechDetailItems = 1;
    s.speechDetailMonsters = 1;
    s.speechDetailTraps = 1;
    s.speechDetailPing = 0;
    s.speechDetailHealth = 1;
    s.speechDetailScore = 0;
    s.speechDetailProgress = 1;
}

void InitDefaultSettings() {
    // Value-initialising zeroes every field, the unsaved ones included, so any field not set below
    // stays zero.
    GameSettings = GameSettingsRecord{};
    GameSettingsRecord& s = GameSettings;
    std::snprintf(s.proxyAddress, sizeof s.proxyAddress, "%s", PlaceholderProxyAddress);
    s.windowX = 100;
    s.windowY = 100;
    s.windowWidth = 800;
    s.windowHeight = 600;
    s.fullScreenOn = 1;
    s.soundLevel = 3;
    s.musicLevel = 3;
    s.speedIndex = 4;
    s.hudOn = 1;
    s.blendMode = 1;
    s.parallaxOn = 1;
    s.lightningOn = 1;
    s.difficultyIndex = 1;
    s.stageSelectDifficulty = 1;
    s.controlSetting = 1;
    s.controlSettingMenuCopy = 1;
    s.showDistance = 1;
    s.autoAdvance = 1;
    s.highScoreListMode = 1;

    InitDefaultSpeechSettings();
    s.scoreTableView = 3;
    // speechVolume is 0 here, so ApplySpeechSettings leaves speechOn at 0 and keeps both levels
    // within 0..4.
    ApplySpeechSettings();

    // Every bit of both masks is set.
    s.ticketSwitchDefaults[0] = s.ticketSwitchDefaults[1] = 0xffffffffu;

    // On rejection playerName keeps the zeros from the clear above.
    GetDefaultPlayerName(s.playerName);
    DefaultLampBoard();
}

void GetDefaultPlayerName(char* target) {
    char name[258];
    if (!Sys_UserName(name, sizeof name)) return;
    size_t length = std::strlen(name);
    // Under 30 characters plus the terminator always fits kPlayerNameSize (35); a digit, blank or
    // any other byte rejects the name.
    if (length >= 30) return;
    for (size_t i = 0; i < length; i++) {
        char c = name[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && c != '.') return;
    }
    if (strcasecmp(name, "system") == 0) return;
    double width = DrawGlyphText(name, 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
    if (width > kPlayerNameMaxWidth) return;
    // length + 1 copies the terminator too.
    std::memcpy(target, name, length + 1);
}
