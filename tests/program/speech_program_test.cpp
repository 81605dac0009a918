// The whole program with speech on: "Loading." is the first thing it says.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "framework/save_files.h"
#include "framework/settings.h"
#include "platform/test/test_backend.h"
#include "program_runner.h"

namespace {

// Writes the sandbox's settings file with speech on, through the game's own
// save code.
void WriteSettingsWithSpeechOn(const GameSandbox& box) {
    std::string folder = box.userData + "/Vantro";
    mkdir(folder.c_str(), 0700);
    folder += "/Dropvale";
    mkdir(folder.c_str(), 0700);
    TestSys_Reset();
    TestSys_SetFolders(folder, "", box.program);
    InitDefaultSettings();
    GameSettings.speechVolume = 2;
    GameSettings.speechOn = 1;
    SaveSettingsFile(true);
    GameSettings = GameSettingsRecord{};
    TestSys_Reset();
}

std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

TEST(SpeechProgramTest, LoadingIsSpokenFirstWithSpeechOn) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box);
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    ASSERT_TRUE(WaitForPath(box.runtime + "/dropvale/raise.sock", 10000));
    EXPECT_TRUE(WaitForPath(log, 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
    EXPECT_EQ(FirstLine(log), "Loading.");
    RemoveSandbox(box);
}

}  // namespace
