// The hidden framework settings screen over every screen of the game, its
// dialogs and the trigger keys of the framework options.
#pragma once

#include <cstdint>

// 'R' while the screen is available, 17 once it is locked (a byte of the
// unlock markers).
extern uint8_t FrameworkLockMarker;
extern uint8_t FrameworkScreenActive;
extern int32_t FrameworkSelectedSeq;   // sequence number of the selected row
extern int32_t FrameworkSelectedRow;   // that row's index
extern int32_t FrameworkDialogState;   // 0 the list, 1..11 a dialog, 20..27 a result note
extern uint8_t FrameworkDialogButton;  // 1 "No"/"Return" selected
extern uint8_t CacheViewOpen;
extern double FrameworkKeyRepeat;      // repeat delay of the screen's keys

constexpr int32_t kFrameworkProxyDialog = 10;
constexpr int32_t kFrameworkCacheDialog = 8;

void AnnounceFrameworkSettings();
void LeaveFrameworkSettings();
// Typed characters while the screen is open; Backspace comes as '\b' and
// Delete as 0x7F.
void HandleFrameworkKey(int32_t character);
bool ApplyFrameworkTriggerKey(int32_t character);
void SpeakSelectedFrameworkOption();
void AdvanceFrameworkChoice();
void StepFrameworkChoice();
void ConfirmFrameworkDialog();

// The handler of the eight action rows (resets and the lock).
int32_t FrameworkActionRowHandler(int32_t row, int32_t op, int32_t value, char* out, uint8_t apply);
