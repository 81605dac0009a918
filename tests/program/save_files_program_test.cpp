// The whole program keeps its three save files: written at shut down in the
// per-user and all-users folders, and read back at the next start; a damaged
// one is told on the title.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "key_driving.h"
#include "prepared_settings.h"
#include "program_runner.h"
#include "save_file_reader.h"

namespace {

constexpr size_t kLampLevelsAt = 26, kLampLevelsEnd = 74;  // the lamps' three level planes
constexpr size_t kLampBoardAt = 90, kLampBoardEnd = 161;

// One start of the game, ended by SIGTERM once start-up is over (a quit
// while loading ends at once, before the start is counted).
void RunOnce(const GameSandbox& box, uint32_t startCount) {
    GameProcess game = StartGame(box);
    EXPECT_TRUE(WaitForStartCount(box, startCount, 20000));
    kill(game.pid, SIGTERM);
    ASSERT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
}

TEST(SaveFilesProgramTest, FilesAreWrittenAtShutDownAndReadBackAtTheNextStart) {
    GameSandbox box = MakeSandbox(true);
    std::string userFolder = box.userData + "/Vantro/Dropvale";
    RunOnce(box, 1);
    Bytes settings = Payload(userFolder + "/QRV102.dat");
    Bytes unlocks = Payload(userFolder + "/QRV101.dat");
    Bytes scores = Payload(box.shared + "/QRV103.dat");
    ASSERT_EQ(settings.size(), 933u);
    ASSERT_EQ(unlocks.size(), 28884u);
    ASSERT_GE(scores.size(), 189406u);
    EXPECT_EQ(U32At(unlocks, kUnlockStartCountAt), 1u);
    for (const std::string& path :
         {userFolder + "/QRV101.dat", userFolder + "/QRV102.dat", box.shared + "/QRV103.dat"}) {
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
    }
    struct stat folder;
    ASSERT_EQ(stat(userFolder.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    RunOnce(box, 2);
    unlocks = Payload(userFolder + "/QRV101.dat");
    ASSERT_EQ(unlocks.size(), 28884u);
    EXPECT_EQ(U32At(unlocks, kUnlockStartCountAt), 2u);
    Bytes again = Payload(userFolder + "/QRV102.dat");
    ASSERT_EQ(again.size(), settings.size());
    // Every title entry draws a new light pattern for the lamp board (its
    // rows, fields and flags lie at bytes 90..160) and its lamps brighten
    // and fade as it runs (bytes 26..73); the rest reads back.
    for (size_t i = 0; i < again.size(); i++) {
        if ((i >= kLampBoardAt && i < kLampBoardEnd) || (i >= kLampLevelsAt && i < kLampLevelsEnd)) continue;
        EXPECT_EQ(again[i], settings[i]) << "offset " << i;
    }
    RemoveSandbox(box);
}

}  // namespace

namespace {

// A scores file that is there but damaged, with no backup to fall back on,
// is told on the title by its ticket, spoken, and a good file is written in
// its place.
TEST(SaveFilesProgramTest, ADamagedScoresFileIsToldOnTheTitleAndWrittenAnew) {
    GameSandbox box = MakeSandbox(true);
    WriteSettingsWithSpeechOn(box, [](GameSettingsRecord& s) {
        s.ticketHiddenMasks[0] |= 1u << 29;  // the welcome ticket has been seen
    });
    std::string scores = box.shared + "/QRV103.dat";
    {
        FILE* f = std::fopen(scores.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::vector<uint8_t> junk(4096, 0xa5);
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    std::string log = box.root + "/speech.log";
    GameProcess game = StartGame(box, {{"DROPVALE_SPEECH_LOG", log}});
    int told = WaitForSpoken(log, "Error. Unfortunately your scores file is corrupt", 0, 30000, true);
    EXPECT_GE(told, 0) << ReadStderr(game);
    kill(game.pid, SIGTERM);
    ASSERT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
    EXPECT_GE(Payload(scores).size(), 189406u) << "no good scores file was written";
    RemoveSandbox(box);
}

}  // namespace
