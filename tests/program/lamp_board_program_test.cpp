// The lamp ring on the main menu of the running game: a click on an upper
// lamp breaks it, and the settings file keeps it broken after quitting.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "prepared_settings.h"
#include "program_runner.h"

namespace {

bool Spoken(const std::string& log, const std::string& text) {
    std::ifstream file(log);
    for (std::string line; std::getline(file, line);)
        if (line == text) return true;
    return false;
}

bool WaitForSpoken(const std::string& log, const std::string& text, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (Spoken(log, text)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string GameWindow(int pid) {
    for (int waited = 0; waited < 10000; waited += 100) {
        std::string out;
        std::string command = "xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null";
        if (FILE* p = popen(command.c_str(), "r")) {
            char buf[64];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            pclose(p);
        }
        if (!out.empty()) return out.substr(0, out.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
}

TEST(LampBoardProgramTest, AClickOnTheMenusBreaksAnUpperLampForGood) {
    GameSandbox box = MakeSandbox(true);
    // The welcome ticket seen, in an 800 x 600 window: canvas and window
    // pixels are the same.
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;
        s.fullScreenOn = 0;
        s.windowWidth = 800;
        s.windowHeight = 600;
    });
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    ASSERT_TRUE(WaitForSpoken(log, "This is Dropvale.", 30000)) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The upper edge's lamp at x 400 is row 1 lamp 0.
    std::string click = "xdotool windowfocus --sync " + window + " mousemove --window " + window +
                        " 400 447 sleep 0.3 click 1 sleep 0.5";
    ASSERT_EQ(std::system(click.c_str()), 0) << click;
    // Quitting saves the settings.
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    GameSettingsRecord saved = ReadSavedSettings(box);
    EXPECT_EQ(saved.brokenLamps[1], 1) << saved.brokenLamps[0] << " " << saved.brokenLamps[2];
    EXPECT_EQ(saved.brokenLamps[0] | saved.brokenLamps[2] | saved.brokenLamps[3], 0);
    RemoveSandbox(box);
}

}  // namespace
