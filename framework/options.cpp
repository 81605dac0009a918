// The framework option table, its value handlers, the defaults and the reset.
#include "framework/options.h"

#include <cstdio>
#include <cstring>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/save_files.h"
#include "framework/settings.h"
#include "framework/window.h"
#include "frontend/frame_statistics.h"
#include "platform/sys_input.h"

// Indexed by row number, not by list order. Rows the layout does not name stay zeroed with present
// 0, so FrameworkOptionOp answers 0 for them.
FrameworkOptionRowRecord FrameworkOptionTable[kFrameworkOptionRows];
int32_t FrameworkCachedResolution;
int32_t FrameworkCachedScaling;
uint8_t LowFrameRateCheckDone;

const char* const PlaceholderProxyAddress = "http://www.example.com/";

// A row outside the table reads as 0 instead of indexing past the settings array.
int FrameworkOption(int row) {
    if (row < 0 || row >= kFrameworkOptionRows) return 0;
    return GameSettings.frameworkSettings[row];
}

// The value is narrowed to a signed byte, so only -128..127 are kept as given. A row outside the
// table is ignored.
void SetFrameworkOptionValue(int row, int value) {
    if (row < 0 || row >= kFrameworkOptionRows) return;
    GameSettings.frameworkSettings[row] = static_cast<int8_t>(value);
}

namespace {

// What every value row answers the same way: its label, fixed value names
// and default, and the store of op 4.
struct ValueRowText {
    const char* label;
    const char* const* names;  // nullptr where the handler names its values itself
    int32_t count;             // 0 where the handler counts its values itself
    int32_t defaultValue;
};

// snprintf truncates to kFrameworkOptionTextSize - 1 characters and always terminates, so a long
// label cannot overrun out.
void WriteText(char* out, const char* text) { std::snprintf(out, kFrameworkOptionTextSize, "%s", text); }

// Signed remainder: the callers keep the value in range by stepping.
int32_t StoreValue(int row, int32_t value, int32_t count) {
    int32_t v = count > 0 ? value % count : 0;
    SetFrameworkOptionValue(row, v);
    return v;
}

// Ops 0, 1, 2 (fixed names), 3, 5 and the plain store of op 4.
int32_t ValueRowOp(const ValueRowText& t, int32_t count, int32_t row, int32_t op, int32_t value, char* out) {
    switch (op) {
        case FOP_LABEL: WriteText(out, t.label); return 1;
        case FOP_COUNT: return count;
        case FOP_VALUE_NAME:
            // A value outside the names gives an empty string rather than reading past the names
            // array.
            WriteText(out, (t.names && value >= 0 && value < count) ? t.names[value] : "");
            return 1;
        case FOP_GET: return FrameworkOption(row);
        case FOP_SET: return StoreValue(row, value, count);
        case FOP_DEFAULT: return t.defaultValue;
        default: return 0;
    }
}

// Rows whose values are stored and need nothing more.
template <const ValueRowText& text>
int32_t PlainValueRow(int32_t row, int32_t op, int32_t value, char* out, uint8_t) {
    return ValueRowOp(text, text.count, row, op, value, out);
}

const char* const kDisabledEnabled[] = {"disabled", "enabled"};
const ValueRowText kKeyBindings = {"Key bindings", kDisabledEnabled, 2, 0};
const ValueRowText kAutoPause = {"Auto pause on focus loss", kDisabledEnabled, 2, 1};
const char* const kScalingNames[] = {"disabled", "proportional", "free"};
const ValueRowText kWindowScaling = {"Window scaling", kScalingNames, 3, 0};
const char* const kForceWriteNames[] = {"never", "on exit", "always"};
const ValueRowText kForceWrite = {"Force write to disk", kForceWriteNames, 3, 1};

int32_t ResolutionHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const fixedNames[] = {"auto", "scale", "expand"};
    static const ValueRowText text = {"Full screen resolution", nullptr, 0, 0};
    // The mode count is clamped to 0..29, and the three fixed names come first. With 5 modes,
    // count is 8 and value 4 names DisplayModeList[1].
    int32_t modes = DisplayModeCount < 0 ? 0 : (DisplayModeCount > 29 ? 29 : DisplayModeCount);
    int32_t count = modes + 3;
    if (op == FOP_VALUE_NAME) {
        if (value >= 0 && value < 3) {
            WriteText(out, fixedNames[value]);
        } else if (value >= 3 && value < count) {
            const DisplayModeEntry& m = DisplayModeList[value - 3];
            // Writes at most 20 characters plus a terminator into out.
            std::snprintf(out, 21, "%d x %d", m.width, m.height);
        } else {
            WriteText(out, "");
        }
        return 1;
    }
    if (op != FOP_SET) return ValueRowOp(text, count, row, op, value, out);
    // The value is stored first and carried out only when apply is set. A mode value copies its
    // size into the full-screen width and height before ApplyResolutionOption runs. Value 1 takes
    // the desktop mode instead.
    int32_t v = StoreValue(row, value, count);
    if (apply) {
        if (v >= 3) {
            GameSettings.fullScreenWidth = DisplayModeList[v - 3].width;
            GameSettings.fullScreenHeight = DisplayModeList[v - 3].height;
        }
        if (v == 1)
            ChosenDisplayMode = DesktopMode;
        else
            ApplyResolutionOption();
    }
    return v;
}

int32_t GammaHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    // The 21 values are shown as -10..10, and the default index 10 shows as 0.
    static const ValueRowText text = {"Gamma", nullptr, 21, 10};
    if (op == FOP_VALUE_NAME) {
        if (value >= 0 && value < text.count)
            std::snprintf(out, kFrameworkOptionTextSize, "%d", value - 10);
        else
            WriteText(out, "");
        return 1;
    }
    int32_t r = ValueRowOp(text, text.count, row, op, value, out);
    if (op == FOP_SET && apply) ApplyGamma(false);
    return r;
}

int32_t JoystickHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t) {
    static const char* const fixedNames[] = {"none", "single", "multiple"};
    static const ValueRowText text = {"Joystick support", nullptr, 19, 2};
    if (op == FOP_VALUE_NAME) {
        if (value >= 0 && value < 3) {
            WriteText(out, fixedNames[value]);
        } else if (value >= 3 && value < text.count) {
            SysJoystickPosition position;
            bool attached = Sys_JoystickPosition(value - 3, &position);
            // Value 3 is named "joy 1" and asks about joystick 0. Only whether the query succeeded
            // is used, not the position it returns.
            std::snprintf(out, kFrameworkOptionTextSize, "joy %d%s", value - 2, attached ? " attached" : "");
        } else {
            WriteText(out, "");
        }
        return 1;
    }
    return ValueRowOp(text, text.count, row, op, value, out);
}

int32_t PriorityHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const names[] = {"below normal", "normal", "above normal", "high"};
    static const ValueRowText text = {"Priority", names, 4, 2};
    int32_t r = ValueRowOp(text, text.count, row, op, value, out);
    if (op == FOP_SET && apply) ApplyProcessPriority();
    return r;
}

int32_t AffinityHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const ValueRowText text = {"Affinity", nullptr, 0, 0};
    // The count is taken afresh on every op, so the range follows the processors the process has.
    // With 4 processors, count is 5: value 0 is "default" and values 1..4 name the processor
    // NthCpuIndex picks.
    int32_t cpus = CountProcessCpus();
    int32_t count = cpus + 1;
    switch (op) {
        case FOP_VALUE_NAME:
            if (value == 0)
                WriteText(out, "default");
            else if (value > 0 && value < count)
                std::snprintf(out, kFrameworkOptionTextSize, "processor %d", NthCpuIndex(value));
            else
                WriteText(out, "");
            return 1;
        // With more than one processor the default is value 1, the first listed processor;
        // otherwise it is 0, "default".
        case FOP_DEFAULT: return cpus > 1 ? 1 : 0;
        case FOP_SET: {
            int32_t v = StoreValue(row, value, count);
            if (apply) ApplyCpuAffinity();
            return v;
        }
        default: return ValueRowOp(text, count, row, op, value, out);
    }
}

// "Timer" and "Timer resolution": the clock is chosen again, the files saved
// and the frame statistics started afresh.
void ReinitialiseTimer() {
    InitGameTimer(false);
    SaveAllFiles(false);
    ResetFrameStatistics();
}

int32_t TimerHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const names[] = {"performance", "multimedia", "system"};
    static const ValueRowText text = {"Timer", names, 3, 0};
    int32_t r = ValueRowOp(text, text.count, row, op, value, out);
    if (op == FOP_SET && apply) ReinitialiseTimer();
    return r;
}

int32_t TimerResolutionHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const names[] = {"none", "1", "2", "3", "5", "10"};
    static const ValueRowText text = {"Timer resolution", names, 6, 3};
    int32_t r = ValueRowOp(text, text.count, row, op, value, out);
    if (op == FOP_SET && apply) ReinitialiseTimer();
    return r;
}

int32_t RateLimiterHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const names[] = {"nice", "greedy", "disabled"};
    static const ValueRowText text = {"Rate limiter", names, 3, 0};
    // The statistics are reset before the store runs, whatever value is stored.
    if (op == FOP_SET && apply) ResetFrameStatistics();
    return ValueRowOp(text, text.count, row, op, value, out);
}

int32_t VerticalSyncHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const names[] = {"auto", "enabled", "disabled"};
    static const ValueRowText text = {"Vertical sync", names, 3, 1};
    int32_t r = ValueRowOp(text, text.count, row, op, value, out);
    if (op == FOP_SET && apply) {
        ApplyVerticalSyncOption();
        ResetFrameStatistics();
        // Answers the stored byte as read after ApplyVerticalSyncOption, rather than the remainder
        // stored before it.
        r = FrameworkOption(row);
    }
    return r;
}

int32_t FpsDisplayHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const names[] = {"disabled", "enabled", "detailed"};
    static const ValueRowText text = {"FPS display", names, 3, 0};
    int32_t r = ValueRowOp(text, text.count, row, op, value, out);
    // Only an applied store of a non-zero value resets the statistics and marks the low-frame-rate
    // warning as done.
    if (op == FOP_SET && apply && r != 0) {
        ResetFrameStatistics();
        LowFrameRateCheckDone = 1;
    }
    return r;
}

int32_t ProxyHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const names[] = {"none", "auto", "set"};
    static const ValueRowText text = {"Proxy", names, 3, 0};
    // Value -1 with apply opens the proxy dialog and leaves the stored byte as it was. Every other
    // store is the plain remainder.
    if (op == FOP_SET && value == -1 && apply) {
        FrameworkDialogState = kFrameworkProxyDialog;
        return FrameworkOption(row);
    }
    return ValueRowOp(text, text.count, row, op, value, out);
}

int32_t GlobalCacheHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply) {
    static const char* const names[] = {"off", "transparent", "opaque"};
    static const ValueRowText text = {"View global cache", names, 3, 0};
    // A store without apply opens the cache view dialog instead of storing, and answers the
    // unchanged byte. With apply set, it stores like a plain row.
    if (op == FOP_SET && !apply) {
        FrameworkDialogState = kFrameworkCacheDialog;
        CacheViewOpen = 1;
        return FrameworkOption(row);
    }
    return ValueRowOp(text, text.count, row, op, value, out);
}

// The built rows in list order.
struct RowLayout {
    int32_t row;
    uint8_t defaultTriggerKey;
    FrameworkOptionHandler handler;
    float listPosition;
};

// Order here sets each row's sequence. listPosition feeds the screen's y = position x 15 + 122, so
// 1.0 draws at 137 and 8.5 at 249.5. Half steps and skipped positions leave gaps between groups.
const RowLayout kRowLayout[kFrameworkBuiltRows] = {
    {OPT_KEY_BINDINGS, kTriggerKeyRefused, PlainValueRow<kKeyBindings>, 1.0f},
    {OPT_FULLSCREEN_RESOLUTION, kTriggerKeyRefused, ResolutionHandler, 2.0f},
    {OPT_WINDOW_SCALING, kTriggerKeyRefused, PlainValueRow<kWindowScaling>, 3.0f},
    {OPT_GAMMA, kTriggerKeyNone, GammaHandler, 4.0f},
    {OPT_AUTO_PAUSE, kTriggerKeyNone, PlainValueRow<kAutoPause>, 5.0f},
    {OPT_JOYSTICK, kTriggerKeyNone, JoystickHandler, 6.0f},
    {OPT_FORCE_WRITE, kTriggerKeyNone, PlainValueRow<kForceWrite>, 7.0f},
    {OPT_PRIORITY, kTriggerKeyNone, PriorityHandler, 8.5f},
    {OPT_AFFINITY, kTriggerKeyNone, AffinityHandler, 9.5f},
    {OPT_TIMER, kTriggerKeyNone, TimerHandler, 10.5f},
    {OPT_TIMER_RESOLUTION, kTriggerKeyNone, TimerResolutionHandler, 11.5f},
    {OPT_RATE_LIMITER, 'R', RateLimiterHandler, 12.5f},
    {OPT_VERTICAL_SYNC, 'V', VerticalSyncHandler, 13.5f},
    {OPT_FPS_DISPLAY, 'F', FpsDisplayHandler, 14.5f},
    {OPT_PROXY, kTriggerKeyRefused, ProxyHandler, 16.0f},
    {OPT_VIEW_GLOBAL_CACHE, kTriggerKeyNone, GlobalCacheHandler, 17.5f},
    {OPT_RESET_FRAMEWORK, kTriggerKeyNone, FrameworkActionRowHandler, 18.5f},
    {OPT_RESET_SCORES, kTriggerKeyNone, FrameworkActionRowHandler, 19.5f},
    {OPT_RESET_STAGES, kTriggerKeyNone, FrameworkActionRowHandler, 20.5f},
    {OPT_RESET_GAME_SETTINGS, kTriggerKeyNone, FrameworkActionRowHandler, 21.5f},
    {OPT_RESET_AWARDS, kTriggerKeyNone, FrameworkActionRowHandler, 22.5f},
    {OPT_RESET_MESSAGES, kTriggerKeyNone, FrameworkActionRowHandler, 23.5f},
    {OPT_RESET_ALL, kTriggerKeyNone, FrameworkActionRowHandler, 24.5f},
    {OPT_LOCK, kTriggerKeyNone, FrameworkActionRowHandler, 26.0f},
};

// A linear search over the static layout, so it works before BuildFrameworkOptionTable has run. It
// returns nullptr for a row not in the layout.
const RowLayout* LayoutOf(int row) {
    for (const RowLayout& l : kRowLayout)
        if (l.row == row) return &l;
    return nullptr;
}

}  // namespace

// Goes through the built table, so before BuildFrameworkOptionTable, or for a row that is not
// built, every op answers 0. apply is narrowed to 0 or 1 for the handler.
int32_t FrameworkOptionOp(int row, int op, int value, char* out, bool apply) {
    if (row < 0 || row >= kFrameworkOptionRows) return 0;
    const FrameworkOptionRowRecord& r = FrameworkOptionTable[row];
    if (!r.present || !r.handler) return 0;
    return r.handler(row, op, value, out, apply ? 1 : 0);
}

void BuildFrameworkOptionTable() {
    char text[kFrameworkOptionTextSize];
    // Clearing first leaves every row outside the layout absent, with no handler.
    std::memset(FrameworkOptionTable, 0, sizeof FrameworkOptionTable);
    for (uint32_t seq = 0; seq < kFrameworkBuiltRows; seq++) {
        const RowLayout& l = kRowLayout[seq];
        FrameworkOptionRowRecord& r = FrameworkOptionTable[l.row];
        r.present = 1;
        r.defaultTriggerKey = l.defaultTriggerKey;
        r.handler = l.handler;
        r.listPosition = l.listPosition;
        r.sequence = seq;
        // Defaults are written only while frameworkDefaultsApplied is unset. Each handler's
        // default goes through its own FOP_SET with apply 0, and trigger keys take the layout
        // defaults. The flag set below keeps later builds from overwriting stored settings.
        if (!GameSettings.frameworkDefaultsApplied) {
            int32_t def = l.handler(l.row, FOP_DEFAULT, 0, text, 0);
            l.handler(l.row, FOP_SET, def, text, 0);
            GameSettings.frameworkTriggerKeys[l.row] = l.defaultTriggerKey;
        }
    }
    // These rows are outside the layout and are zeroed on every build, whatever was loaded.
    for (int unused : {16, 17, 18, 22, 23}) SetFrameworkOptionValue(unused, 0);
    SetFrameworkOptionValue(3, 2);
    GameSettings.frameworkDefaultsApplied = 1;
    // The caches start at the stored values, so later comparisons see no change until a new value
    // is stored.
    FrameworkCachedResolution = FrameworkOptionOp(OPT_FULLSCREEN_RESOLUTION, FOP_GET, 0, text, false);
    FrameworkCachedScaling = FrameworkOptionOp(OPT_WINDOW_SCALING, FOP_GET, 0, text, false);
}

void ResetFrameworkSettings() {
    char text[kFrameworkOptionTextSize];
    for (int row = 0; row < kFrameworkOptionRows; row++) {
        if (!FrameworkOptionTable[row].present) continue;
        // Rows reporting no values, such as the action rows, are skipped. The others get their
        // default with apply true, so side effects like gamma, priority and timer reinitialisation
        // run.
        if (FrameworkOptionOp(row, FOP_COUNT, 0, text, false) <= 0) continue;
        int32_t def = FrameworkOptionOp(row, FOP_DEFAULT, 0, text, false);
        FrameworkOptionOp(row, FOP_SET, def, text, true);
    }
    // A second pass puts back the trigger keys of every present row, action rows included.
    for (int row = 0; row < kFrameworkOptionRows; row++)
        if (FrameworkOptionTable[row].present)
            GameSettings.frameworkTriggerKeys[row] = FrameworkOptionTable[row].defaultTriggerKey;
    std::snprintf(GameSettings.proxyAddress, sizeof GameSettings.proxyAddress, "%s", PlaceholderProxyAddress);
}

void ApplyWindowScalingOption() {
    // The mode list and screen size are rebuilt on every call, even when scaling has not changed.
    BuildDisplayModeList();
    ComputeScreenSize();
    int32_t scaling = FrameworkOption(OPT_WINDOW_SCALING);
    if (scaling == FrameworkCachedScaling) return;
    // Full screen is toggled only when crossing between 0 and a non-zero value: 0 to 1 toggles,
    // while 1 to 2 only updates the cache.
    if ((scaling == 0) != (FrameworkCachedScaling == 0)) ToggleFullScreen(false);
    FrameworkCachedScaling = scaling;
}

int32_t FrameworkOptionDefault(int row) {
    const RowLayout* l = LayoutOf(row);
    if (!l) return 0;
    char text[kFrameworkOptionTextSize];
    return l->handler(row, FOP_DEFAULT, 0, text, 0);
}

bool FrameworkOptionInRange(int row, int value) {
    const RowLayout* l = LayoutOf(row);
    // A row not in the layout accepts any byte.
    if (!l) return true;
    char text[kFrameworkOptionTextSize];
    // The resolution row's real count depends on modes not yet read, so every index below 3 + 29 =
    // 32 passes. By contrast, gamma accepts 0..20 and rejects 21.
    int32_t count = row == OPT_FULLSCREEN_RESOLUTION ? 3 + 29 : l->handler(row, FOP_COUNT, 0, text, 0);
    // A count of 0 or less means the row offers no values, so any byte is accepted.
    if (count <= 0) return true;
    return value >= 0 && value < count;
}
