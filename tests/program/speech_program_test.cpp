// The whole program with speech on: "Loading." is the first thing it says.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "prepared_settings.h"
#include "program_runner.h"

namespace {

// The log's first line, or an empty string when the file is missing or empty, since a failed
// getline leaves the line empty.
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
    // The raise socket shows this copy has started; the speech log is looked for only after it.
    ASSERT_TRUE(WaitForPath(box.runtime + "/dropvale/raise.sock", 10000));
    EXPECT_TRUE(WaitForPath(log, 10000));
    // A short wait lets the first words reach the log before the game is told to quit.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
    EXPECT_EQ(FirstLine(log), "Loading.");
    RemoveSandbox(box);
}

}  // namespace
