#include "framework/framework_screen.h"

#include <cstdio>

uint8_t FrameworkLockMarker = 17;
uint8_t FrameworkScreenActive;
int32_t FrameworkSelectedSeq;
int32_t FrameworkSelectedRow;
int32_t FrameworkDialogState;
uint8_t FrameworkDialogButton;
uint8_t CacheViewOpen;
double FrameworkKeyRepeat;

// Stand-ins until the framework settings screen lands: the screen opens and
// closes but says and does nothing, and trigger keys are not taken.
void AnnounceFrameworkSettings() { FrameworkDialogState = 0; }
void LeaveFrameworkSettings() {}
void HandleFrameworkKey(int32_t) {}
bool ApplyFrameworkTriggerKey(int32_t) { return false; }
void SpeakSelectedFrameworkOption() {}
void AdvanceFrameworkChoice() {}
void StepFrameworkChoice() {}
void ConfirmFrameworkDialog() {}

// Stand-in until the framework settings screen lands: the action rows answer
// their labels and have no values.
int32_t FrameworkActionRowHandler(int32_t row, int32_t op, int32_t, char* out, uint8_t) {
    if (op != 0) return 0;
    const char* label = "";
    switch (row) {
        case 11: label = "Reset framework settings"; break;
        case 12: label = "Reset scores"; break;
        case 13: label = "Reset stages"; break;
        case 14: label = "Reset messages"; break;
        case 15: label = "Reset all"; break;
        case 24: label = "Reset awards"; break;
        case 25: label = "Lock framework settings"; break;
        case 32: label = "Reset game settings"; break;
        default: break;
    }
    std::snprintf(out, 100, "%s", label);
    return 1;
}
