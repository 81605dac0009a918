// The value texts of the menu settings.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "framework/options.h"
#include "framework/progress.h"
#include "framework/setting_texts.h"
#include "framework/settings.h"

namespace {

class SettingTextsTest : public ::testing::Test {
protected:
    GameSettingsRecord savedSettings = GameSettings;
    void TearDown() override {
        GameSettings = savedSettings;
        SetUpProgress();
    }
    static void SetUpProgress() {
        std::memset(ProgressBlock.stageClearedFlags, 0, sizeof ProgressBlock.stageClearedFlags);
        std::memset(ProgressBlock.progressBytes, 0, sizeof ProgressBlock.progressBytes);
    }
    void SetUp() override {
        GameSettings = GameSettingsRecord{};
        SetUpProgress();
    }
    static std::string Text(int item, const char* before = "") {
        char out[120];
        std::snprintf(out, sizeof out, "%s", before);
        AppendSettingValueText(out, sizeof out, item);
        return out;
    }
};

TEST_F(SettingTextsTest, EachItemNamesItsSettingsValue) {
    GameSettingsRecord& s = GameSettings;
    struct Case {
        int item;
        std::function<void()> set;
        const char* text;
    } cases[] = {
        {7, [&] { s.difficultyIndex = 3; }, "very hard"},
        {10, [&] { s.fullScreenOn = 1; }, "on"},
        {13, [&] { s.onlineScoresOn = 0; }, "off"},
        {15, [&] { s.menuScanSetting = 5; }, "very fast"},
        {16, [&] { s.soundLevel = 2; }, "medium"},
        {17, [&] { s.musicLevel = 3; }, "high"},
        {21, [&] { s.speedIndex = 5; }, "125 percent"},
        {21, [&] { s.speedIndex = 0; }, "25 percent"},
        {25, [&] { s.contrastMode = 2; }, "very high"},
        {26, [&] { s.colorScheme = 1; }, "black & white"},
        {27, [&] { s.lightningOn = 1; }, "on"},
        {28, [&] { s.parallaxOn = 0; }, "off"},
        {29, [&] { s.hudOn = 1; }, "on"},
        {31, [&] { s.speechVolume = 1; }, "low"},
        {32, [&] { s.speechPitchLevel = 0; }, "very low"},
        {33, [&] { s.speechRateLevel = 4; }, "very fast"},
        {35, [&] { s.gameModeOptions[0] = 2; }, "no hidden"},
        {36, [&] { s.gameModeOptions[1] = 4; }, "evil"},
        {37, [&] { s.gameModeOptions[2] = 3; }, "vicky"},
        {38, [&] { s.gameModeOptions[3] = 4; }, "no good"},
        {39, [&] { s.gameModeOptions[4] = 3; }, "crazy"},
        {43, [&] { s.blendMode = 2; }, "blocky"},
        {45, [&] { s.showPoints = 1; }, "yes"},
        {46, [&] { s.showDistance = 0; }, "no"},
        {47, [&] { s.highScoreListMode = 1; }, "smart"},
        {48, [&] { s.autoAdvance = 1; }, "yes"},
        {49, [&] { s.gameModeOptions[5] = 4; }, "critical"},
        {51, [&] { s.speechDetailOptions = 1; }, "brief"},
        {52, [&] { s.speechDetailItems = 1; }, "on"},
        {55, [&] { s.speechDetailPing = 0; }, "off"},
        {58, [&] { s.speechDetailProgress = 1; }, "on"},
        {18, [&] { s.controlSettingMenuCopy = 1; }, "regular keyboard"},
        {18, [&] { s.controlSettingMenuCopy = 1; SetFrameworkOptionValue(OPT_JOYSTICK, 1); }, "keyboard or joystick"},
        {18, [&] { s.controlSettingMenuCopy = 9; SetFrameworkOptionValue(OPT_JOYSTICK, 5); }, "one switch, scheme 3"},
        {8, [&] { s.difficultyIndex = 0; s.stageSetting[0] = 8; }, "epilogue: the mall"},
        {8, [&] { s.difficultyIndex = 3; s.stageSetting[3] = 5; }, "episode 5: omg robots!!!"},
        {8, [&] { s.difficultyIndex = 2; s.stageSetting[2] = 10; }, "coda: endless void"},
        {8, [&] { s.difficultyIndex = 1; s.stageSetting[1] = 10; }, "coda: "},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set();
        EXPECT_EQ(Text(c.item, "x: "), std::string("x: ") + c.text) << "item " << c.item;
    }
}

TEST_F(SettingTextsTest, HardStagesNotYetClearedSaySoOnceTracked) {
    GameSettings.difficultyIndex = 2;
    GameSettings.stageSetting[2] = 3;
    EXPECT_EQ(Text(8), "episode 3: bedrock blues");
    ProgressBlock.progressBytes[kStageClearedTrackingByte + 2] = 1;
    EXPECT_EQ(Text(8), "episode 3: bedrock blues. Not cleared.");
    ProgressBlock.stageClearedFlags[0][2] = 1;
    EXPECT_EQ(Text(8), "episode 3: bedrock blues");
    // Epilogues never carry the remark; very hard keeps its own flags.
    GameSettings.stageSetting[2] = 8;
    EXPECT_EQ(Text(8), "epilogue: void");
    GameSettings.difficultyIndex = 3;
    GameSettings.stageSetting[3] = 7;
    ProgressBlock.progressBytes[kStageClearedTrackingByte + 3] = 1;
    EXPECT_EQ(Text(8), "finale: brimward quessa. Not cleared.");
    // Easy never does.
    GameSettings.difficultyIndex = 1;
    GameSettings.stageSetting[1] = 3;
    EXPECT_EQ(Text(8), "episode 3: bedrock blues");
}

TEST_F(SettingTextsTest, ItemsWithoutTextAndBadValuesLeaveTheTextAlone) {
    for (int item : {6, 9, 11, 12, 14, 19, 20, 22, 23, 24, 30, 34, 40, 41, 42, 44, 50, 59})
        EXPECT_EQ(Text(item, "keep"), "keep") << item;
    GameSettings.speedIndex = 8;
    EXPECT_EQ(Text(21, "keep"), "keep");
    GameSettings.controlSettingMenuCopy = 0;
    EXPECT_EQ(Text(18, "keep"), "keep");
    // The text is cut to the room left.
    char out[8] = "abc";
    GameSettings.colorScheme = 1;
    AppendSettingValueText(out, sizeof out, 26);
    EXPECT_STREQ(out, "abcblac");
}

}  // namespace
