// The whole program keeps its three save files: written at shut down in the
// per-user and all-users folders, and read back at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "program_runner.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const std::string& path) {
    Bytes bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// The payload of a save file (empty when it does not decode).
Bytes Payload(const std::string& path) {
    Bytes file = ReadAll(path);
    if (file.size() < 13) return {};
    auto b = [&](int i, uint8_t mask) { return static_cast<uint32_t>(file[i] ^ mask); };
    uint32_t c = b(3, 0x72) << 24 | b(5, 0x91) << 16 | b(7, 0x9e) << 8 | b(8, 0xd7);
    uint32_t u = b(9, 0xd7) << 24 | b(10, 0x9e) << 16 | b(11, 0x91) << 8 | b(12, 0x72);
    if (file.size() != 13 + static_cast<size_t>(c)) return {};
    uint8_t key = 0x29;
    for (size_t i = 13; i < file.size(); i++, key = static_cast<uint8_t>(key + 0x3e)) file[i] ^= key;
    Bytes payload(u);
    uLongf size = u;
    if (uncompress(payload.data(), &size, file.data() + 13, c) != Z_OK || size != u) return {};
    return payload;
}

uint32_t U32At(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

void RunOnce(const GameSandbox& box) {
    GameProcess game = StartGame(box);
    ASSERT_TRUE(WaitForPath(box.runtime + "/dropvale/raise.sock", 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(game.pid, SIGTERM);
    ASSERT_EQ(WaitForExit(game, 10000), 0) << ReadStderr(game);
}

TEST(SaveFilesProgramTest, FilesAreWrittenAtShutDownAndReadBackAtTheNextStart) {
    GameSandbox box = MakeSandbox(true);
    std::string userFolder = box.userData + "/Vantro/Dropvale";
    const size_t kStartCountAt = 6233;  // in the unlock file's payload

    RunOnce(box);
    Bytes settings = Payload(userFolder + "/QRV102.dat");
    Bytes unlocks = Payload(userFolder + "/QRV101.dat");
    Bytes scores = Payload(box.shared + "/QRV103.dat");
    ASSERT_EQ(settings.size(), 933u);
    ASSERT_EQ(unlocks.size(), 28884u);
    ASSERT_GE(scores.size(), 189406u);
    EXPECT_EQ(U32At(unlocks, kStartCountAt), 1u);
    for (const std::string& path :
         {userFolder + "/QRV101.dat", userFolder + "/QRV102.dat", box.shared + "/QRV103.dat"}) {
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
    }
    struct stat folder;
    ASSERT_EQ(stat(userFolder.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    RunOnce(box);
    unlocks = Payload(userFolder + "/QRV101.dat");
    ASSERT_EQ(unlocks.size(), 28884u);
    EXPECT_EQ(U32At(unlocks, kStartCountAt), 2u);
    Bytes again = Payload(userFolder + "/QRV102.dat");
    ASSERT_EQ(again.size(), settings.size());
    for (size_t i = 0; i < again.size(); i++) EXPECT_EQ(again[i], settings[i]) << "offset " << i;
    RemoveSandbox(box);
}

}  // namespace
