// The settings file: layout, older versions, range checks and defaults.
#include "framework/progress.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "platform/rand15.h"
#include "save_test_support.h"

namespace {

Bytes Erase(Bytes b, size_t at, size_t count) {
    b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + count));
    return b;
}

Bytes Insert(Bytes b, size_t at, const Bytes& more) {
    b.insert(b.begin() + static_cast<long>(at), more.begin(), more.end());
    return b;
}

void Defaults() {
    SeedRand15(1);
    InitDefaultSettings();
}

Bytes DefaultPayload() {
    Defaults();
    SerialiseSettings();
    return SerialisedPayload();
}

Bytes CurrentPayload() {
    SerialiseSettings();
    return SerialisedPayload();
}

// Parses a payload as the loader does after reading it from a file.
bool Parse(uint8_t version, const Bytes& payload) {
    PutPayload(payload);
    return ParseSettingsPayload(version, static_cast<uint32_t>(payload.size()));
}

class SettingsFileTest : public SaveFilesTest {
protected:
    void SetUp() override {
        SaveFilesTest::SetUp();
        Defaults();
    }
};

TEST_F(SettingsFileTest, AChangedRecordSurvivesSaveAndLoadFieldForField) {
    GameSettingsRecord& s = GameSettings;
    s.soundLevel = 1;
    s.controlSetting = 7;
    s.eyeCounts[4] = 5;
    s.runStartedOnce = 1;
    s.reservedBytes[3] = 9;
    std::snprintf(s.playerName, sizeof s.playerName, "Anna");
    std::snprintf(s.playerNameList[4], kPlayerNameSize, "Bob");
    std::snprintf(s.proxyAddress, sizeof s.proxyAddress, "http://proxy.example.org:8080/");
    s.frameworkSettings[OPT_GAMMA] = 4;
    s.frameworkSettings[34] = 1;
    s.frameworkTriggerKeys[OPT_RATE_LIMITER] = 'R';
    s.lampBoard.rows[3] = 0x00abcdef;
    s.lampBoard.canChange = 1;
    s.ticketHiddenMasks[1] = 0x80000001u;
    s.messageTicketWords[7] = -5;
    s.windowX = -20;
    Bytes saved = CurrentPayload();
    ASSERT_EQ(saved.size(), 933u);
    EXPECT_EQ(GetU32At(saved, 735), 1u);  // effects level
    EXPECT_EQ(GetU32At(saved, 807), 7u);  // control setting
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved[163])), "Anna");
    EXPECT_EQ(saved[573 + OPT_GAMMA], 4);
    EXPECT_EQ(saved[887], 1);
    EXPECT_EQ(saved[932], 9);

    SaveAllFiles(false);
    Defaults();
    EXPECT_TRUE(LoadAllFiles());
    EXPECT_EQ(CurrentPayload(), saved);
    EXPECT_EQ(GameSettings.controlSettingMenuCopy, 7);
    EXPECT_EQ(TicketQueue.count, 0);
}

TEST_F(SettingsFileTest, APayloadOfTheWrongLengthResetsTheRecord) {
    Bytes defaults = DefaultPayload();
    GameSettings.soundLevel = 1;
    Bytes changed = CurrentPayload();
    for (const Bytes& wrong : {Insert(changed, 933, {0}), Erase(changed, 932, 1)}) {
        ClearTicketBlock();
        SeedRand15(1);  // the defaults draw the lamp pattern
        EXPECT_FALSE(Parse(4, wrong));
        EXPECT_EQ(CurrentPayload(), defaults);
    }
}

TEST_F(SettingsFileTest, OlderVersionsReadTheirOwnLayouts) {
    GameSettings.frameworkSettings[OPT_GAMMA] = 3;
    GameSettings.soundLevel = 2;
    GameSettings.runStartedOnce = 1;
    for (int row = 31; row < 35; row++) GameSettings.frameworkSettings[row] = GameSettings.frameworkTriggerKeys[row] = 1;
    Bytes v4 = CurrentPayload();
    // Version 3: 31 option bytes and 31 trigger keys.
    Bytes v3 = Erase(Erase(v4, 608 + 31, 4), 573 + 31, 4);
    // Version 2: the highest selectable stages follow the stage-selection
    // difficulty (offset 751 in the shorter layout).
    Bytes v2 = Insert(v3, 751, {0, 0, 0, 8, 0, 0, 0, 11, 0, 0, 0, 2, 0, 0, 0, 3});
    // Version 1: no ticket words for ids 200..231 and no trailing fields.
    Bytes v1 = Erase(Erase(v2, 647, 4), 639, 4);
    v1.resize(v1.size() - 45);

    Parse(3, v3);
    EXPECT_EQ(TicketQueue.count, 0);
    EXPECT_EQ(GameSettings.frameworkSettings[OPT_GAMMA], 3);
    EXPECT_EQ(GameSettings.soundLevel, 2);
    for (int row = 31; row < 35; row++) {
        EXPECT_EQ(GameSettings.frameworkSettings[row], 0);
        EXPECT_EQ(GameSettings.frameworkTriggerKeys[row], 0);
    }

    for (int32_t& m : ProgressBlock.stageMaxByDifficulty) m = 0;
    Parse(2, v2);
    EXPECT_EQ(SaveRangeFaults, 1);
    EXPECT_EQ(TicketQueue.count, 0);
    EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[0], 8);
    EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[1], 1);
    EXPECT_EQ(ProgressBlock.stageMaxByDifficulty[3], 3);
    EXPECT_EQ(GameSettings.soundLevel, 2);

    ASSERT_EQ(v1.size(), 888u);
    Parse(1, v1);
    EXPECT_EQ(TicketQueue.count, 0);
    EXPECT_EQ(GameSettings.frameworkSettings[OPT_GAMMA], 10);
    EXPECT_EQ(GameSettings.runStartedOnce, 1);
    EXPECT_EQ(GameSettings.soundLevel, 2);
}

TEST_F(SettingsFileTest, OneOrTwoBadFieldsTakeTheirDefaultsAThirdResetsAll) {
    GameSettings.soundLevel = 1;
    Bytes payload = CurrentPayload();
    SetU32At(payload, 807, 0);  // control setting below 1
    Parse(4, payload);
    EXPECT_EQ(SaveRangeFaults, 1);
    EXPECT_EQ(GameSettings.controlSetting, 1);
    EXPECT_EQ(GameSettings.controlSettingMenuCopy, 1);
    EXPECT_EQ(GameSettings.soundLevel, 1);

    SetU32At(payload, 799, 7);  // colour scheme above 6
    Parse(4, payload);
    EXPECT_EQ(SaveRangeFaults, 2);
    EXPECT_EQ(GameSettings.soundLevel, 1);
    EXPECT_EQ(TicketQueue.count, 0);

    SetU32At(payload, 879, 0x80000000u);  // high score list: sign bit set
    EXPECT_FALSE(Parse(4, payload));
    EXPECT_EQ(GameSettings.soundLevel, 3);
}

TEST_F(SettingsFileTest, LoadedTextsKeysAndOptionBytesAreMadeSafe) {
    Bytes payload = CurrentPayload();
    std::fill(payload.begin() + 163, payload.begin() + 573, 'A');  // names and proxy without terminators
    payload[608 + 1] = '1';
    payload[608 + 2] = 'q';
    payload[608 + 5] = 'R';
    payload[608 + 9] = kTriggerKeyRefused;
    payload[573 + OPT_GAMMA] = 50;
    payload[573 + OPT_FORCE_WRITE] = static_cast<uint8_t>(-1);
    payload[573 + 0] = 77;  // a byte without an option is kept
    Parse(4, payload);
    EXPECT_EQ(SaveRangeFaults, 0);
    EXPECT_EQ(std::strlen(GameSettings.playerName), 34u);
    EXPECT_EQ(std::strlen(GameSettings.playerNameList[4]), 34u);
    EXPECT_EQ(std::strlen(GameSettings.proxyAddress), 199u);
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[1], 0);
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[2], 0);
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[5], 'R');
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[9], kTriggerKeyRefused);
    EXPECT_EQ(GameSettings.frameworkSettings[OPT_GAMMA], FrameworkOptionDefault(OPT_GAMMA));
    EXPECT_EQ(GameSettings.frameworkSettings[OPT_FORCE_WRITE], FrameworkOptionDefault(OPT_FORCE_WRITE));
    EXPECT_EQ(GameSettings.frameworkSettings[0], 77);
}

// A proxy address with a user name or password is not kept: it is cleared,
// and a proxy row that used it falls back to no proxy.
TEST_F(SettingsFileTest, AProxyAddressWithCredentialsIsClearedOnLoad) {
    struct Case {
        const char* address;
        int8_t row;
        const char* loadedAddress;
        int8_t loadedRow;
    } cases[] = {
        {"http://bob:hunter2@cache.lan:3128/", 2, "", 0},
        {"bob@cache.lan", 1, "", 1},
        {"http://cache.lan:3128/", 2, "http://cache.lan:3128/", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Defaults();
        std::snprintf(GameSettings.proxyAddress, sizeof GameSettings.proxyAddress, "%s", c.address);
        GameSettings.frameworkSettings[OPT_PROXY] = c.row;
        Bytes payload = CurrentPayload();
        Defaults();
        Parse(4, payload);
        EXPECT_STREQ(GameSettings.proxyAddress, c.loadedAddress);
        EXPECT_EQ(GameSettings.frameworkSettings[OPT_PROXY], c.loadedRow);
    }
}

TEST_F(SettingsFileTest, NoFileGivesDefaultsSilentlyAndACorruptOneWithATicket) {
    GameSettings.soundLevel = 0;
    EXPECT_FALSE(LoadAllFiles());
    EXPECT_EQ(GameSettings.soundLevel, 3);
    EXPECT_EQ(TicketQueue.count, 0);

    WriteFileBytes(PathOf(2, "QRV102", ".dat"), Bytes(100, 7));
    GameSettings.soundLevel = 0;
    EXPECT_FALSE(LoadAllFiles());
    EXPECT_EQ(GameSettings.soundLevel, 3);
    EXPECT_TRUE(TicketQueued(127));
    EXPECT_FALSE(TicketQueued(125));
}

TEST_F(SettingsFileTest, TheLoginNameIsProposedOnlyWhenItMakesAPlayerName) {
    struct Case {
        const char* login;
        bool proposed;
    } cases[] = {
        {"Quessa.B", true}, {"System", false}, {"SYSTEM", false}, {"sys tem", false}, {"abc1", false},
        {"ab_c", false},    {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWW", false},  // too wide
        {"Abcdefghijklmnopqrstuvwxyzabcd", false},                     // 30 characters
        {nullptr, false},
    };
    for (const Case& c : cases) {
        TestSys_SetUserName(c.login);
        char name[kPlayerNameSize] = "keep";
        GetDefaultPlayerName(name);
        EXPECT_STREQ(name, c.proposed ? c.login : "keep") << (c.login ? c.login : "(unknown)");
    }
}

}  // namespace
