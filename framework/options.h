// The framework option table: platform settings kept in
// GameSettings.frameworkSettings, one signed byte per row, each row served by
// one handler that answers a fixed set of operations.
#pragma once

#include <cstdint>

// Row numbers of the options.
enum FrameworkOptionRow {
    OPT_TIMER = 1,
    OPT_FULLSCREEN_RESOLUTION = 2,
    OPT_VERTICAL_SYNC = 4,
    OPT_RATE_LIMITER = 5,
    OPT_PRIORITY = 6,
    OPT_FPS_DISPLAY = 7,
    OPT_PROXY = 9,
    OPT_GAMMA = 10,
    OPT_RESET_FRAMEWORK = 11,
    OPT_RESET_SCORES = 12,
    OPT_RESET_STAGES = 13,
    OPT_RESET_MESSAGES = 14,
    OPT_RESET_ALL = 15,
    OPT_KEY_BINDINGS = 19,
    OPT_AUTO_PAUSE = 20,
    OPT_JOYSTICK = 21,
    OPT_RESET_AWARDS = 24,
    OPT_LOCK = 25,
    OPT_AFFINITY = 26,
    OPT_TIMER_RESOLUTION = 27,
    OPT_FORCE_WRITE = 29,
    OPT_WINDOW_SCALING = 30,
    OPT_VIEW_GLOBAL_CACHE = 31,
    OPT_RESET_GAME_SETTINGS = 32,
};

constexpr int kFrameworkOptionRows = 35;
constexpr int kFrameworkBuiltRows = 24;

// Operations of a handler.
enum FrameworkOptionOperation {
    FOP_LABEL = 0,      // label into out; 1
    FOP_COUNT = 1,      // number of values (0 for an action row)
    FOP_VALUE_NAME = 2, // name of value index `value` into out; 1
    FOP_GET = 3,        // the row's stored byte
    FOP_SET = 4,        // store value modulo the count, carry it out when `apply`; the stored value
    FOP_DEFAULT = 5,    // default value index
    FOP_ACT_NOW = 6,    // action rows: act-now label into out, and the action
};

// `out` holds at least kFrameworkOptionTextSize bytes.
constexpr int kFrameworkOptionTextSize = 100;
typedef int32_t (*FrameworkOptionHandler)(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply);

// Default trigger key of a row that takes none / that refuses trigger keys.
constexpr uint8_t kTriggerKeyNone = 0;
constexpr uint8_t kTriggerKeyRefused = 1;

struct FrameworkOptionRowRecord {
    uint8_t present;
    uint8_t defaultTriggerKey;  // kTriggerKeyNone, kTriggerKeyRefused or an upper-case letter
    FrameworkOptionHandler handler;
    float listPosition;         // the screen draws the row's text line at y = position x 15 + 122
    uint32_t sequence;          // place in list order, 0 first
};

extern FrameworkOptionRowRecord FrameworkOptionTable[kFrameworkOptionRows];
extern int32_t FrameworkCachedResolution;  // "Full screen resolution" as last applied to the window
extern int32_t FrameworkCachedScaling;     // "Window scaling" as last applied to the window
extern uint8_t LowFrameRateCheckDone;      // the front end's low-frame-rate warning no longer fires

// The proxy address the reset puts back: a template the player edits.
extern const char* const PlaceholderProxyAddress;

// The stored value of a row.
int FrameworkOption(int row);
void SetFrameworkOptionValue(int row, int value);
// Runs an operation on a built row; 0 for a row that is not built.
int32_t FrameworkOptionOp(int row, int op, int value, char* out, bool apply);

void BuildFrameworkOptionTable();
void ResetFrameworkSettings();
void ApplyWindowScalingOption();

// For the settings loader (usable before the table is built): the default of
// a row, and whether a stored byte is a value the row offers. Rows without
// values accept anything; "Full screen resolution" accepts every size the
// mode list can hold, since the modes are read after the settings.
int32_t FrameworkOptionDefault(int row);
bool FrameworkOptionInRange(int row, int value);
