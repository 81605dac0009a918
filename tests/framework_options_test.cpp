// The framework option table: defaults, value names, apply effects, reset.
#include <gtest/gtest.h>

#include <string>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/options.h"
#include "framework/save_container.h"
#include "framework/settings.h"
#include "framework/window.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_window.h"

namespace {

// Test fixture for the option rows. SetUp clears the test backends, the game timer and every
// global the rows read or write, so each test builds the table from a first start. TearDown puts
// back the settings held before the test.
class FrameworkOptionsTest : public ::testing::Test {
protected:
    // Copied when the fixture is constructed, which happens before SetUp clears GameSettings, so
    // TearDown restores whatever the process held before this test.
    GameSettingsRecord savedSettings = GameSettings;

    void SetUp() override {
        TestSys_Reset();
        TestWin_Reset();
        TestInput_Reset();
        ShutdownGameTimer();
        GameSettings = GameSettingsRecord{};
        DisplayModeCount = 0;
        FrameworkDialogState = 0;
        CacheViewOpen = 0;
        LowFrameRateCheckDone = 0;
        SwapIntervalState = 0;
        // The affinity row's values follow this mask. The next test shows "default" plus one value
        // per CPU, so four CPUs give that row a count of 5.
        TestSys_SetSystemAffinityMask(true, 0xF);  // four CPUs
    }
    void TearDown() override {
        ShutdownGameTimer();
        GameSettings = savedSettings;
        DisplayModeCount = 0;
        FrameworkDialogState = 0;
        CacheViewOpen = 0;
        SavingDisabled = 0;  // the options' saves found no folder to write to
        TestInput_Reset();
        TestWin_Reset();
        TestSys_Reset();
    }

    // Each helper hands the row an empty buffer of kFrameworkOptionTextSize. A row that writes
    // nothing therefore reads back as "", which the out-of-range name checks rely on.
    static std::string Label(int row) {
        char out[kFrameworkOptionTextSize] = "";
        FrameworkOptionOp(row, FOP_LABEL, 0, out, false);
        return out;
    }
    static std::string Name(int row, int value) {
        char out[kFrameworkOptionTextSize] = "";
        FrameworkOptionOp(row, FOP_VALUE_NAME, value, out, false);
        return out;
    }
    static int Set(int row, int value, bool apply) {
        char out[kFrameworkOptionTextSize] = "";
        return FrameworkOptionOp(row, FOP_SET, value, out, apply);
    }
    // FOP_COUNT gets a null buffer; the number of values comes back as the return value.
    static int Count(int row) { return FrameworkOptionOp(row, FOP_COUNT, 0, nullptr, false); }
};

// One built row's expected state after a first start: its label, value count, default, trigger
// key, list position, and the names of its first and last values.
struct RowExpectation {
    int row;
    const char* label;
    int count;
    int defaultValue;
    uint8_t triggerKey;
    float position;
    const char* firstName;
    const char* lastName;
};

TEST_F(FrameworkOptionsTest, FirstStartAppliesDefaultsAndTriggerKeysOnce) {
    BuildFrameworkOptionTable();
    const RowExpectation rows[] = {
        {OPT_KEY_BINDINGS, "Key bindings", 2, 0, kTriggerKeyRefused, 1.0f, "disabled", "enabled"},
        {OPT_FULLSCREEN_RESOLUTION, "Full screen resolution", 3, 0, kTriggerKeyRefused, 2.0f, "auto", "expand"},
        {OPT_WINDOW_SCALING, "Window scaling", 3, 0, kTriggerKeyRefused, 3.0f, "disabled", "free"},
        {OPT_GAMMA, "Gamma", 21, 10, 0, 4.0f, "-10", "10"},
        {OPT_AUTO_PAUSE, "Auto pause on focus loss", 2, 1, 0, 5.0f, "disabled", "enabled"},
        {OPT_JOYSTICK, "Joystick support", 19, 2, 0, 6.0f, "none", "joy 16"},
        {OPT_FORCE_WRITE, "Force write to disk", 3, 1, 0, 7.0f, "never", "always"},
        {OPT_PRIORITY, "Priority", 4, 2, 0, 8.5f, "below normal", "high"},
        {OPT_AFFINITY, "Affinity", 5, 1, 0, 9.5f, "default", "processor 4"},
        {OPT_TIMER, "Timer", 3, 0, 0, 10.5f, "performance", "system"},
        {OPT_TIMER_RESOLUTION, "Timer resolution", 6, 3, 0, 11.5f, "none", "10"},
        {OPT_RATE_LIMITER, "Rate limiter", 3, 0, 'R', 12.5f, "nice", "disabled"},
        {OPT_VERTICAL_SYNC, "Vertical sync", 3, 1, 'V', 13.5f, "auto", "disabled"},
        {OPT_FPS_DISPLAY, "FPS display", 3, 0, 'F', 14.5f, "disabled", "detailed"},
        {OPT_PROXY, "Proxy", 3, 0, kTriggerKeyRefused, 16.0f, "none", "set"},
        {OPT_VIEW_GLOBAL_CACHE, "View global cache", 3, 0, 0, 17.5f, "off", "opaque"},
        {OPT_RESET_FRAMEWORK, "Reset framework settings", 0, 0, 0, 18.5f, "", ""},
        {OPT_LOCK, "Lock framework settings", 0, 0, 0, 26.0f, "", ""},
    };
    // The trace tags each failure with the row's label. Rows with a count of 0 (reset and lock)
    // have no values, so their first and last names are skipped.
    for (const RowExpectation& r : rows) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(FrameworkOptionTable[r.row].present, 1);
        EXPECT_EQ(Label(r.row), r.label);
        EXPECT_EQ(Count(r.row), r.count);
        EXPECT_EQ(FrameworkOption(r.row), r.defaultValue);
        EXPECT_EQ(GameSettings.frameworkTriggerKeys[r.row], r.triggerKey);
        EXPECT_EQ(FrameworkOptionTable[r.row].defaultTriggerKey, r.triggerKey);
        EXPECT_FLOAT_EQ(FrameworkOptionTable[r.row].listPosition, r.position);
        if (r.count > 0) {
            EXPECT_EQ(Name(r.row, 0), r.firstName);
            EXPECT_EQ(Name(r.row, r.count - 1), r.lastName);
        }
    }
    // Sequence numbers follow list order; unbuilt rows stay empty.
    EXPECT_EQ(FrameworkOptionTable[OPT_KEY_BINDINGS].sequence, 0u);
    EXPECT_EQ(FrameworkOptionTable[OPT_VIEW_GLOBAL_CACHE].sequence, 15u);
    EXPECT_EQ(FrameworkOptionTable[OPT_LOCK].sequence, 23u);
    // This counts the present flags across the whole table, not only the rows listed above, so an
    // extra built row would also fail against kFrameworkBuiltRows.
    int built = 0;
    for (const FrameworkOptionRowRecord& r : FrameworkOptionTable) built += r.present;
    EXPECT_EQ(built, kFrameworkBuiltRows);
    // Row 3 is never built, yet after a first build its stored byte reads 2.
    EXPECT_EQ(FrameworkOptionTable[3].present, 0);
    EXPECT_EQ(FrameworkOption(3), 2);
    EXPECT_EQ(GameSettings.frameworkDefaultsApplied, 1);

    // A second start keeps what the player chose, but always clears the
    // unused bytes.
    SetFrameworkOptionValue(OPT_GAMMA, 15);
    // The player gives Gamma the key 'G' and takes 'R' off the rate limiter. With
    // frameworkDefaultsApplied already 1, the second build is expected to keep both choices.
    GameSettings.frameworkTriggerKeys[OPT_GAMMA] = 'G';
    GameSettings.frameworkTriggerKeys[OPT_RATE_LIMITER] = 0;
    // Rows 17 and 3 get values other than their fixed ones. The rebuild writes them back: 17 to 0
    // and 3 to 2.
    SetFrameworkOptionValue(17, 9);
    SetFrameworkOptionValue(3, 0);
    BuildFrameworkOptionTable();
    EXPECT_EQ(FrameworkOption(OPT_GAMMA), 15);
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[OPT_GAMMA], 'G');
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[OPT_RATE_LIMITER], 0);
    EXPECT_EQ(FrameworkOption(17), 0);
    EXPECT_EQ(FrameworkOption(3), 2);
}

// Mask 0x2C has bits 2, 3 and 5 set, which the row names processor 3, 4 and 6 (bit position plus
// one). The count is 4: "default" plus three CPUs. The default is 1, the first processor.
TEST_F(FrameworkOptionsTest, AffinityOffersTheProcessCpusByTheirNumbers) {
    TestSys_SetSystemAffinityMask(true, 0x2C);  // CPUs 3, 4 and 6
    BuildFrameworkOptionTable();
    EXPECT_EQ(Count(OPT_AFFINITY), 4);
    EXPECT_EQ(FrameworkOption(OPT_AFFINITY), 1);
    EXPECT_EQ(Name(OPT_AFFINITY, 1), "processor 3");
    EXPECT_EQ(Name(OPT_AFFINITY, 3), "processor 6");

    // One CPU, or a mask that cannot be read: "default" first.
    for (bool readable : {true, false}) {
        // GameSettings is cleared on each pass, so frameworkDefaultsApplied is 0 and the build
        // picks a fresh default instead of keeping the previous pass's value.
        GameSettings = GameSettingsRecord{};
        TestSys_SetSystemAffinityMask(readable, 0x1);
        BuildFrameworkOptionTable();
        EXPECT_EQ(Count(OPT_AFFINITY), 2);
        EXPECT_EQ(FrameworkOption(OPT_AFFINITY), 0);
    }
}

// FOP_SET stores the value modulo the count. Gamma has 21 values, so 21 % 21 = 0 ("-10") and 20
// stays 20. The remainder keeps the sign, so -1 % 3 = -1 on the timer row and is stored as is.
TEST_F(FrameworkOptionsTest, StoreReducesModuloTheCountAndCallersStepAround) {
    BuildFrameworkOptionTable();
    // Forward from "10" (index 20) wraps to "-10".
    EXPECT_EQ(Set(OPT_GAMMA, 21, false), 0);
    EXPECT_EQ(Name(OPT_GAMMA, FrameworkOption(OPT_GAMMA)), "-10");
    EXPECT_EQ(Set(OPT_GAMMA, 20, false), 20);
    EXPECT_EQ(Name(OPT_GAMMA, FrameworkOption(OPT_GAMMA)), "10");
    // The remainder keeps the sign of the value; a stored value outside the
    // row names nothing rather than reading past its names.
    EXPECT_EQ(Set(OPT_TIMER, -1, false), -1);
    EXPECT_EQ(Name(OPT_TIMER, -1), "");
    EXPECT_EQ(Name(OPT_TIMER, 3), "");
    EXPECT_EQ(Name(OPT_GAMMA, 21), "");
    EXPECT_EQ(Name(OPT_JOYSTICK, 40), "");
}

// With apply set, the effects reach the test platform. Priority 3 is passed through. Affinity 2
// picks the second processor, mask 0x2. Affinity 0 ("default") puts back the full system mask 0xF.
TEST_F(FrameworkOptionsTest, ApplyEffectsReachThePlatform) {
    BuildFrameworkOptionTable();
    Set(OPT_PRIORITY, 3, true);
    EXPECT_EQ(TestSys_Priority(), 3);
    Set(OPT_AFFINITY, 2, true);
    EXPECT_EQ(TestSys_MainThreadAffinity(), 0x2u);
    Set(OPT_AFFINITY, 0, true);
    EXPECT_EQ(TestSys_MainThreadAffinity(), 0xFu);

    // The timer rows choose the clock again and ask for a re-base.
    ClockRebaseRequest = 0;
    // The resolution row is set before the timer row. After the timer row moves to multimedia (1),
    // GameTimer.mode reads 2 and the platform reports a period of 2. Timer row n gives mode n + 1
    // here.
    Set(OPT_TIMER_RESOLUTION, 2, true);
    Set(OPT_TIMER, 1, true);
    EXPECT_EQ(GameTimer.mode, 2);
    EXPECT_EQ(TestSys_CurrentPeriod(), 2u);
    EXPECT_EQ(ClockRebaseRequest, 1);
    Set(OPT_TIMER, 2, true);
    EXPECT_EQ(GameTimer.mode, 3);

    // Without apply nothing but the byte changes.
    Set(OPT_PRIORITY, 0, false);
    EXPECT_EQ(TestSys_Priority(), 3);
    EXPECT_EQ(FrameworkOption(OPT_PRIORITY), 0);
}

// Without swap control, a request for value 1 comes back as 0 ("auto"), and SwapIntervalState
// stays 0.
TEST_F(FrameworkOptionsTest, VerticalSyncFallsBackToAutoWithoutSwapControl) {
    TestWin_SetSwapControl(false);
    BuildFrameworkOptionTable();
    EXPECT_EQ(Set(OPT_VERTICAL_SYNC, 1, true), 0);
    EXPECT_EQ(Name(OPT_VERTICAL_SYNC, FrameworkOption(OPT_VERTICAL_SYNC)), "auto");
    EXPECT_EQ(SwapIntervalState, 0);
}

TEST_F(FrameworkOptionsTest, FpsDisplayMarksTheLowFrameRateCheckOnlyWhenShown) {
    BuildFrameworkOptionTable();
    Set(OPT_FPS_DISPLAY, 0, true);
    EXPECT_EQ(LowFrameRateCheckDone, 0);
    Set(OPT_FPS_DISPLAY, 2, true);
    EXPECT_EQ(LowFrameRateCheckDone, 1);
}

// Five values are expected: the three fixed ones ("auto", "scale", "expand") plus the two listed
// modes, so index 4 is the second mode. The entries are written height first, while the name and
// the stored width and height read width first.
TEST_F(FrameworkOptionsTest, ResolutionListsModesAndChoosesOne) {
    DesktopMode.width = 1920;
    DesktopMode.height = 1080;
    ChosenDisplayMode.width = ChosenDisplayMode.height = 0;
    DisplayModeList[0] = {720, 1280};
    DisplayModeList[1] = {900, 1600};
    DisplayModeCount = 2;
    BuildFrameworkOptionTable();
    EXPECT_EQ(Count(OPT_FULLSCREEN_RESOLUTION), 5);
    EXPECT_EQ(Name(OPT_FULLSCREEN_RESOLUTION, 4), "1600 x 900");
    Set(OPT_FULLSCREEN_RESOLUTION, 4, true);
    EXPECT_EQ(GameSettings.fullScreenWidth, 1600);
    EXPECT_EQ(GameSettings.fullScreenHeight, 900);
    Set(OPT_FULLSCREEN_RESOLUTION, 1, true);  // "scale" takes the desktop's mode
    EXPECT_EQ(ChosenDisplayMode.width, 1920);
    EXPECT_EQ(ChosenDisplayMode.height, 1080);
    // Choosing "scale" only sets ChosenDisplayMode; the stored full-screen size keeps the 1600
    // from the earlier choice.
    EXPECT_EQ(GameSettings.fullScreenWidth, 1600);
}

// Value v names joystick v - 2, so 18 is "joy 16". Plugging slot 1 marks value 4, "joy 2", as
// attached, while value 3 stays plain.
TEST_F(FrameworkOptionsTest, JoystickNamesTellWhichAreAttached) {
    BuildFrameworkOptionTable();
    TestInput_PlugJoystick(1, {0, 65535, 0, 65535});
    EXPECT_EQ(Name(OPT_JOYSTICK, 3), "joy 1");
    EXPECT_EQ(Name(OPT_JOYSTICK, 4), "joy 2 attached");
    EXPECT_EQ(Name(OPT_JOYSTICK, 18), "joy 16");
}

// On the proxy row, -1 with apply returns and keeps the stored 2 and opens the proxy dialog. On
// the cache row, 2 without apply opens the dialog and sets CacheViewOpen but leaves the byte at 0.
// With apply, the byte becomes 2.
TEST_F(FrameworkOptionsTest, ProxyAndCacheRowsOpenTheirDialogsWithoutStoring) {
    BuildFrameworkOptionTable();
    Set(OPT_PROXY, 2, true);
    EXPECT_EQ(Set(OPT_PROXY, -1, true), 2);
    EXPECT_EQ(FrameworkDialogState, kFrameworkProxyDialog);
    EXPECT_EQ(FrameworkOption(OPT_PROXY), 2);

    FrameworkDialogState = 0;
    Set(OPT_VIEW_GLOBAL_CACHE, 2, false);
    EXPECT_EQ(FrameworkDialogState, kFrameworkCacheDialog);
    EXPECT_EQ(CacheViewOpen, 1);
    EXPECT_EQ(FrameworkOption(OPT_VIEW_GLOBAL_CACHE), 0);
    Set(OPT_VIEW_GLOBAL_CACHE, 2, true);
    EXPECT_EQ(FrameworkOption(OPT_VIEW_GLOBAL_CACHE), 2);
}

// Reset must undo stored values, applied effects, trigger keys and the proxy text together. Every
// field changed here is checked against its default afterwards, and the template's length is
// pinned as well.
TEST_F(FrameworkOptionsTest, ResetPutsBackDefaultsKeysAndTheProxyTemplate) {
    BuildFrameworkOptionTable();
    Set(OPT_PRIORITY, 3, true);
    Set(OPT_PROXY, 2, false);
    Set(OPT_GAMMA, 0, false);
    Set(OPT_JOYSTICK, 7, false);
    GameSettings.frameworkTriggerKeys[OPT_RATE_LIMITER] = 0;
    GameSettings.frameworkTriggerKeys[OPT_GAMMA] = 'G';
    std::snprintf(GameSettings.proxyAddress, sizeof GameSettings.proxyAddress, "%s", "http://10.0.0.1:3128/");

    ResetFrameworkSettings();
    EXPECT_EQ(TestSys_Priority(), 2);  // applied, not only stored
    EXPECT_EQ(Name(OPT_PROXY, FrameworkOption(OPT_PROXY)), "none");
    EXPECT_EQ(FrameworkOption(OPT_GAMMA), 10);
    EXPECT_EQ(FrameworkOption(OPT_JOYSTICK), 2);
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[OPT_RATE_LIMITER], 'R');
    EXPECT_EQ(GameSettings.frameworkTriggerKeys[OPT_GAMMA], 0);
    EXPECT_EQ(std::string(GameSettings.proxyAddress), PlaceholderProxyAddress);
    EXPECT_EQ(std::string(PlaceholderProxyAddress).size(), 23u);
}

// The range checks run with no table built. Gamma takes 0 to 20 and the joystick 0 to 18. Affinity
// takes up to 4. Full-screen resolution takes up to 31. The lock row and the unbuilt row 3 accept
// any value, even 99 or -5.
TEST_F(FrameworkOptionsTest, LoaderRangeChecksWorkBeforeTheTableIsBuilt) {
    struct Case {
        int row, value;
        bool inRange;
    } cases[] = {
        {OPT_GAMMA, 20, true},       {OPT_GAMMA, 21, false},        {OPT_GAMMA, -1, false},
        {OPT_JOYSTICK, 18, true},    {OPT_JOYSTICK, 19, false},     {OPT_TIMER_RESOLUTION, 6, false},
        {OPT_AFFINITY, 4, true},     {OPT_AFFINITY, 5, false},      {OPT_FULLSCREEN_RESOLUTION, 31, true},
        {OPT_FULLSCREEN_RESOLUTION, 32, false}, {OPT_LOCK, 99, true}, {3, -5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameworkOptionInRange(c.row, c.value), c.inRange) << "row " << c.row << " value " << c.value;
    // Defaults are also available without a built table; for affinity this fixed default is 1, the
    // first processor.
    EXPECT_EQ(FrameworkOptionDefault(OPT_GAMMA), 10);
    EXPECT_EQ(FrameworkOptionDefault(OPT_TIMER_RESOLUTION), 3);
    EXPECT_EQ(FrameworkOptionDefault(OPT_AFFINITY), 1);
    EXPECT_EQ(FrameworkOptionDefault(OPT_LOCK), 0);
}

}  // namespace
