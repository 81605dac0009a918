// The framework settings screen in the whole program: on the main menu Tab
// opens it, Down speaks the next row and Escape closes it again, all heard in
// the speech log; the game goes on running afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/progress.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"

namespace {

// The unlock file of a player who has made the framework settings available.
void WriteUnlockedFrameworkScreen(const GameSandbox& box) {
    TestSys_Reset();
    TestSys_SetFolders(UserSaveFolder(box), "", box.program);
    ResetProgressRecord();
    ProgressBlock.unlockMarkers[kFrameworkLockMarker] = kUnlockedFrameworkScreen;
    SaveUnlockFile(true);
    ProgressBlock = ProgressBlockRecord{};
    TestSys_Reset();
}

TEST(FrameworkScreenProgramTest, TabOpensTheScreenOnTheMainMenuDownSpeaksARowEscapeClosesIt) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) { s.ticketHiddenMasks[0] |= 1u << 29; });
    WriteUnlockedFrameworkScreen(box);
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int hint = WaitForSpoken(log, "Play is selected.", 0, 30000, true);
    ASSERT_GE(hint, 0) << ReadStderr(game);
    std::string window = GameWindow(game.pid);
    ASSERT_FALSE(window.empty());
    // The menu's description follows once the title's menu change has played out.
    ASSERT_GE(WaitForSpoken(log, "This menu has", hint + 1, 10000, true), 0);

    // Short presses, held for less than the screen's key repeat.
    const int opened = PressActingKeyUntilSpoken(
        window, "Tab", log, "Framework settings. Key bindings is selected and set to disabled.", hint, true);
    ASSERT_GE(opened, 0) << SpokenLog(log);
    EXPECT_GE(PressKeyUntilSpoken(window, "Down", log, "Full screen resolution set to ", opened + 1, "0.05", 4, 2500,
                                  true),
              0);
    const int closed = PressActingKeyUntilSpoken(window, "Escape", log, "Framework settings deactivated.", opened + 1);
    EXPECT_GE(closed, 0) << SpokenLog(log);

    // The Escape that closed the screen is not taken by the menu as well:
    // the game is still running and has said nothing since.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int status = 0;
    EXPECT_EQ(waitpid(game.pid, &status, WNOHANG), 0) << "the game ended";
    std::vector<std::string> lines = Lines(log);
    std::string heard;
    for (const std::string& line : lines) heard += line + "\n";
    EXPECT_EQ(static_cast<int>(lines.size()), closed + 1) << heard;
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

}  // namespace
