// Settings files for whole-program tests, written and read back through the
// game's own save code.
#pragma once

#include <sys/stat.h>

#include <string>

#include "framework/save_files.h"
#include "framework/settings.h"
#include "platform/test/test_backend.h"
#include "program_runner.h"

inline std::string UserSaveFolder(const GameSandbox& box) { return box.userData + "/Vantro/Dropvale"; }

// Writes the sandbox's settings file: the defaults with speech on, changed
// further by `adjust` when given.
inline void WriteSettingsWithSpeechOn(const GameSandbox& box, void (*adjust)(GameSettingsRecord&) = nullptr) {
    std::string folder = box.userData + "/Vantro";
    mkdir(folder.c_str(), 0700);
    folder += "/Dropvale";
    mkdir(folder.c_str(), 0700);
    TestSys_Reset();
    TestSys_SetFolders(folder, "", box.program);
    InitDefaultSettings();
    GameSettings.speechVolume = 2;
    GameSettings.speechOn = 1;
    if (adjust) adjust(GameSettings);
    SaveSettingsFile(true);
    GameSettings = GameSettingsRecord{};
    TestSys_Reset();
}

// The settings the game saved into the sandbox.
inline GameSettingsRecord ReadSavedSettings(const GameSandbox& box) {
    TestSys_Reset();
    TestSys_SetFolders(UserSaveFolder(box), box.shared, box.program);
    LoadAllFiles();
    GameSettingsRecord saved = GameSettings;
    GameSettings = GameSettingsRecord{};
    TestSys_Reset();
    return saved;
}
