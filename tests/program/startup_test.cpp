// The whole program: start-up, the single-instance guard, shut down, the
// data-folder failure and the display going away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/progress.h"
#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "save_file_reader.h"
#include "window_watch.h"
#include "x_relay.h"

namespace {

// Talks to the running copy as a second copy would.
std::string AskToRaise(const std::string& socketPath) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const char request[] = "DROPVALE-RAISE-1\n";
        if (write(fd, request, sizeof request - 1) > 0) {
            timeval tv{2, 0};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            char buf[16] = {};
            if (read(fd, buf, sizeof buf - 1) > 0) reply = buf;
        }
    }
    close(fd);
    return reply;
}

// The environment that preloads the process watch (tests/support) into the
// game, writing to `file`.
std::vector<std::pair<std::string, std::string>> Watched(const std::string& file) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string asanOptions = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    return {{"LD_PRELOAD", DROPVALE_PROCESS_WATCH}, {"DROPVALE_WATCH_FILE", file}, {"ASAN_OPTIONS", asanOptions}};
}

// What the watch saw of one process, in order.
std::vector<std::string> WatchedEvents(const std::string& file, int pid) {
    std::vector<std::string> events;
    const std::string prefix = std::to_string(pid) + " ";
    for (const std::string& line : Lines(file))
        if (line.compare(0, prefix.size(), prefix) == 0) events.push_back(line.substr(prefix.size()));
    return events;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << "  | " << line << "\n";
    return out.str();
}

// The play time the game saved into the sandbox.
uint32_t SavedPlayTime(const GameSandbox& box) {
    TestSys_Reset();
    TestSys_SetFolders(UserSaveFolder(box), box.shared, box.program);
    LoadAllFiles();
    const uint32_t seconds = ProgressBlock.playTimeSeconds;
    ProgressBlock = ProgressBlockRecord{};
    TestSys_Reset();
    return seconds;
}

void SpeechOnWelcomeSeen(GameSettingsRecord& s) {
    s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
}

// Start-up forks (the window system's start may launch a helper process)
// only while the game has no thread but its own: a child forked while other
// threads allocate can inherit the allocator locked, and the start hangs.
TEST(ProgramTest, StartUpForksWhileTheGameHasOneThread) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, SpeechOnWelcomeSeen);
    const std::string log = box.root + "/speech.log", watch = box.root + "/watch.log";
    auto env = Watched(watch);
    env.push_back({"DROPVALE_SPEECH_LOG", log});
    // No session bus is known, so one is looked for and its launcher forked;
    // the launcher is not found, so no bus stays behind for later starts.
    env.push_back({"-DBUS_SESSION_BUS_ADDRESS", ""});
    env.push_back({"PATH", box.root});
    GameProcess game = StartGame(box, env);
    const int pid = game.pid;
    ASSERT_GE(WaitForSpoken(log, "This is Dropvale.", 0, 30000), 0) << ReadStderr(game);
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);

    std::vector<std::string> events = WatchedEvents(watch, pid);
    ASSERT_FALSE(events.empty()) << "the watch was not loaded into the game";
    int forks = 0;
    for (const std::string& e : events)
        if (e.compare(0, 5, "fork ") == 0) {
            forks++;
            EXPECT_EQ(e, "fork threads 1") << Joined(events);
        }
    RemoveSandbox(box);
    if (forks == 0) GTEST_SKIP() << "the window system forked nothing here";
}

// The ordinary quit ends the process the way every other way out does, once
// the files are saved and "Goodbye." is spoken: the exit handlers of the
// libraries (and the game's static destructors) do not run while the
// speech, sound and renderer threads still live.
TEST(ProgramTest, TheOrdinaryQuitEndsWithoutRunningTheExitHandlers) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, SpeechOnWelcomeSeen);
    const std::string log = box.root + "/speech.log", watch = box.root + "/watch.log";
    auto env = Watched(watch);
    env.push_back({"DROPVALE_SPEECH_LOG", log});
    GameProcess game = StartGame(box, env);
    const int pid = game.pid;
    const int hint = WaitForSpoken(log, "Play is selected. Press space to start a new game.", 0, 30000);
    ASSERT_GE(hint, 0) << ReadStderr(game);
    std::string window = GameWindow(pid);
    ASSERT_FALSE(window.empty());
    // A second at least on the clock, which the shut down adds to the play
    // time it saves.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));

    // Escape on the main menu quits after saying goodbye.
    EXPECT_GE(PressKeyUntilSpoken(window, "Escape", log, "Goodbye.", hint + 1), 0);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    std::vector<std::string> lines = Lines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Goodbye.");
    EXPECT_GT(SavedPlayTime(box), 0u) << "the shut down saved nothing";
    std::vector<std::string> events = WatchedEvents(watch, pid);
    ASSERT_FALSE(events.empty()) << "the watch was not loaded into the game";
    EXPECT_EQ(std::count(events.begin(), events.end(), "exit handlers"), 0) << Joined(events);
    RemoveSandbox(box);
}

// How long the program takes from its start to an end at once (no data
// folder, no display): the time loading it costs, longer on a busy machine.
std::chrono::steady_clock::duration QuickStartAndEnd() {
    GameSandbox box = MakeSandbox(false);
    const auto started = std::chrono::steady_clock::now();
    GameProcess game = StartGame(box, {{"-DISPLAY", ""}, {"-WAYLAND_DISPLAY", ""}});
    EXPECT_EQ(WaitForExit(game, 10000), 2) << ReadStderr(game);
    const auto took = std::chrono::steady_clock::now() - started;
    RemoveSandbox(box);
    return took;
}

TEST(ProgramTest, StartsShutsDownOnSigtermAndKeepsASecondCopyOut) {
    GameSandbox box = MakeSandbox(true);
    GameProcess first = StartGame(box);
    std::string socketPath = box.runtime + "/dropvale/raise.sock";
    ASSERT_TRUE(WaitForPath(socketPath, 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The second copy ends soon after it has loaded: it waits 200 ms at most
    // for the first copy's answer.
    const auto loading = QuickStartAndEnd();
    auto started = std::chrono::steady_clock::now();
    GameProcess second = StartGame(box);
    EXPECT_EQ(WaitForExit(second, 5000), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, loading + std::chrono::seconds(1));
    EXPECT_EQ(AskToRaise(socketPath), "OK\n");

    kill(first.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(first, 10000), 0) << ReadStderr(first);
    RemoveSandbox(box);
}

// Every quit signal ends the game in order, its files saved: the hang-up
// of a closed terminal as much as Ctrl+C or a kill.
TEST(ProgramTest, QuitSignalsEndTheGameInOrderWithItsFilesSaved) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        GameSandbox box = MakeSandbox(true);
        GameProcess game = StartGame(box);
        ASSERT_TRUE(WaitForStartCount(box, 1, 30000)) << ReadStderr(game);
        // A second at least on the clock, which the shut down adds to the
        // play time it saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        kill(game.pid, sig);
        EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
        EXPECT_GT(SavedPlayTime(box), 0u) << "the shut down saved nothing";
        RemoveSandbox(box);
    }
}

// A game started to outlive its terminal (as by nohup) has the hang-up
// ignored: it plays on through one, and still ends in order when told to.
TEST(ProgramTest, AHangUpTheGameWasToldToIgnoreIsIgnored) {
    GameSandbox box = MakeSandbox(true);
    struct sigaction ignore{}, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, &before);
    GameProcess game = StartGame(box);
    sigaction(SIGHUP, &before, nullptr);
    ASSERT_TRUE(WaitForStartCount(box, 1, 30000)) << ReadStderr(game);
    kill(game.pid, SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    int status = 0;
    EXPECT_EQ(waitpid(game.pid, &status, WNOHANG), 0) << "the game ended on the hang-up: " << ReadStderr(game);
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

// The display goes away under the game at the title: it ends as a fatal
// error does, with its files saved and exit code 2 (not the 1 of another
// copy running), tells why on standard error, and no exit handler runs
// while its threads live.
TEST(ProgramTest, LosingTheDisplayIsAFatalErrorThatSavesTheFiles) {
    struct Case {
        const char* what;
        bool serverEnds;  // else only the game's connection is closed
    } cases[] = {
        {"the X server ends", true},
        {"the game's connection is killed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnXServer server = StartOwnXServer();
        ASSERT_FALSE(server.display.empty()) << "no X server of our own started";
        GameSandbox box = MakeSandbox(true);
        const std::string watch = box.root + "/watch.log";
        auto env = Watched(watch);
        env.push_back({"DISPLAY", server.display});
        env.push_back({"-WAYLAND_DISPLAY", ""});
        GameProcess game = StartGame(box, env);
        const int pid = game.pid;
        EXPECT_TRUE(WaitForStartCount(box, 1, 30000)) << ReadStderr(game);
        // A second at least on the clock, which the ending adds to the play
        // time it saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        const std::string files[] = {UserSaveFolder(box) + "/QRV101.dat", UserSaveFolder(box) + "/QRV102.dat",
                                     box.shared + "/QRV103.dat"};
        std::filesystem::file_time_type before[3];
        std::error_code missing;  // a file not written yet counts as written long ago
        for (int i = 0; i < 3; i++) before[i] = std::filesystem::last_write_time(files[i], missing);
        if (c.serverEnds)
            StopOwnXServer(server);
        else
            EXPECT_TRUE(KillWindowClient(server.display, pid)) << "the game's window was not found";

        const int code = WaitForExit(game, 15000);
        const std::string err = ReadStderr(game);
        EXPECT_EQ(code, 2) << err;
        EXPECT_NE(err.find("Fatal error\nThe connection to the display " + server.display + " was lost"),
                  std::string::npos)
            << err;
        EXPECT_GT(SavedPlayTime(box), 0u) << "the ending saved no progress";
        for (int i = 0; i < 3; i++)
            EXPECT_GT(std::filesystem::last_write_time(files[i], missing), before[i])
                << files[i] << " was not saved at the end";
        std::vector<std::string> events = WatchedEvents(watch, pid);
        ASSERT_FALSE(events.empty()) << "the watch was not loaded into the game";
        EXPECT_EQ(std::count(events.begin(), events.end(), "exit handlers"), 0) << Joined(events);
        StopOwnXServer(server);
        RemoveSandbox(box);
    }
}

TEST(ProgramTest, MissingDataFolderIsAFatalErrorOnStandardError) {
    GameSandbox box = MakeSandbox(false);
    GameProcess game = StartGame(box, {{"-DISPLAY", ""}, {"-WAYLAND_DISPLAY", ""}});
    int code = WaitForExit(game, 10000);
    std::string err = ReadStderr(game);
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("Fatal error\nFailed to find the data folder or file!\n\nThis folder"), std::string::npos) << err;
    RemoveSandbox(box);
}

// With no display the window cannot be made: the game must not fall back on
// drawing where nobody sees it, nor take the pixel-format question it could
// not show for an answer. SDL_VIDEODRIVER set to nothing names no driver.
TEST(ProgramTest, WithNoDisplayTheWindowFailsFatallyAtOnce) {
    struct Case {
        const char* what;
        const char* driver;  // SDL_VIDEODRIVER, nullptr unset
    } cases[] = {
        {"the drivers left to choose", nullptr},
        {"an empty driver name", ""},
        {"a named driver that cannot start", "x11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSandbox box = MakeSandbox(true);
        std::vector<std::pair<std::string, std::string>> env = {{"-DISPLAY", ""}, {"-WAYLAND_DISPLAY", ""}};
        env.push_back(c.driver ? std::make_pair(std::string("SDL_VIDEODRIVER"), std::string(c.driver))
                               : std::make_pair(std::string("-SDL_VIDEODRIVER"), std::string()));
        auto started = std::chrono::steady_clock::now();
        GameProcess game = StartGame(box, env);
        int code = WaitForExit(game, 20000);
        std::string err = ReadStderr(game);
        EXPECT_EQ(code, 2) << err;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_NE(err.find("Fatal error\nUnexpected error: EWN 03-"), std::string::npos) << err;
        RemoveSandbox(box);
    }
}

// A driver named on purpose is used, even one that shows nothing: the game
// starts on it and ends in order when told to.
TEST(ProgramTest, ANamedDriverThatShowsNothingIsHonoured) {
    GameSandbox box = MakeSandbox(true);
    GameProcess game =
        StartGame(box, {{"-DISPLAY", ""}, {"-WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"}});
    EXPECT_TRUE(WaitForStartCount(box, 1, 30000)) << ReadStderr(game);
    kill(game.pid, SIGTERM);
    EXPECT_EQ(WaitForExit(game, 15000), 0) << ReadStderr(game);
    RemoveSandbox(box);
}

TEST(ProgramTest, DamagedDataArchiveIsCorruptedDataNotAMissingFolder) {
    std::ifstream built(std::string(DROPVALE_GAME_DIR) + "/Data/D001.dat", std::ios::binary);
    std::string head(1 << 20, '\0');
    built.read(head.data(), static_cast<std::streamsize>(head.size()));
    ASSERT_EQ(built.gcount(), static_cast<std::streamsize>(head.size()));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", head},  // every sound lies past the end
        {"not an archive", std::string(100, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSandbox box = MakeSandbox(false);
        mkdir((box.program + "/Data").c_str(), 0700);
        std::ofstream(box.program + "/Data/D001.dat", std::ios::binary) << c.bytes;
        GameProcess game = StartGame(box, {{"-DISPLAY", ""}, {"-WAYLAND_DISPLAY", ""}});
        int code = WaitForExit(game, 10000);
        std::string err = ReadStderr(game);
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find("Fatal error\nData missing or corrupted: EDC 06\n\nSome required"), std::string::npos)
            << err;
        RemoveSandbox(box);
    }
}

}  // namespace

// The display breaks while the game is still opening it, wherever that falls
// in the conversation with the server (at once after its greeting, or deep
// in the window system's start): a fatal error with exit code 2 that tells
// why, the player's settings kept as they were, never the 1 of another copy.
TEST(ProgramTest, ADisplayLostWhileTheGameOpensItIsAFatalErrorThatKeepsTheSettings) {
    OwnXServer server = StartOwnXServer();
    ASSERT_FALSE(server.display.empty()) << "no X server of our own started";
    for (int cutAfter : {0, 5, 40}) {
        SCOPED_TRACE(cutAfter);
        XRelay relay;
        ASSERT_TRUE(StartXRelay(relay, server.display, cutAfter)) << "no loopback display free";
        GameSandbox box = MakeSandbox(true);
        WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) { s.stageSetting[2] = 5; });
        GameProcess game = StartGame(box, {{"DISPLAY", relay.display}, {"-WAYLAND_DISPLAY", ""}});
        const int code = WaitForExit(game, 20000);
        const std::string err = ReadStderr(game);
        EXPECT_TRUE(relay.cut) << "the connection was not broken";
        EXPECT_EQ(code, 2) << err;
        EXPECT_NE(err.find("Fatal error\nThe connection to the display " + relay.display + " was lost"),
                  std::string::npos)
            << err;
        const GameSettingsRecord saved = ReadSavedSettings(box);
        EXPECT_EQ(saved.speechOn, 1);
        EXPECT_EQ(saved.stageSetting[2], 5);
        StopXRelay(relay);
        RemoveSandbox(box);
    }
    StopOwnXServer(server);
}
