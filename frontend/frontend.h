// The front end's entry points and the state others read.
#pragma once

#include <cstdint>

extern uint8_t QuitRequested;
extern int32_t FrontEndScreen;
extern uint8_t MenuChanged;  // the menu was just rebuilt

// Stand-ins until the menus, the fades, the name entry and the quit action
// land.
extern uint8_t InFrontEnd;      // 1 while the title and menus run
extern uint8_t GoodbyePending;  // "Goodbye." was spoken; quit once it has ended
constexpr int kMenuSlots = 8;
constexpr int kMenuTextSize = 90;
struct MenuItemSlot {
    uint8_t present;
    uint8_t disabled;
    int32_t itemId;  // 0 = empty
    int32_t kind;    // 1 submenu, 2 value, 3 action, 4 back
    char label[kMenuTextSize];
    char spokenName[kMenuTextSize];
};
extern MenuItemSlot MenuItemSlots[kMenuSlots];
struct MenuStateRecord {
    int32_t selectedSlot;  // 0..6, 7 = nothing selected
    int32_t editedItemId;  // non-zero while the player is changing a menu value
    int32_t editValue;     // the value being edited, -1 none
    int32_t inputMode;     // 0 keys, 1 pointer (the hover flag)
    double scanTimer;      // the one-switch scan clock of the menus and tickets
};
extern MenuStateRecord MenuState;
struct FadeRecord {
    double rate;
    double level;    // 0..1
    int32_t state;   // 0 idle, 1 rising, 2 full or falling
    uint8_t fallBack;
};
extern FadeRecord ExitFade;
extern uint8_t ScreenLeaving;  // a non-menu screen is fading out
// Scan periods in units by scan speed 0..5 (0: no scanning).
extern const double MenuScanPeriods[6];
// Once-per-press latches: bytes 0 select (action 20), 1 escape, 2 action 4.
extern uint8_t KeyLatches[3];
extern uint8_t LeftActionLatch;
extern uint8_t RightActionLatch;
// Key repeat countdown of the menus, also the open ticket's (units).
extern double FrontEndKeyRepeat;
// The player accepted to name the last run's high score; name entry follows.
extern uint8_t NameEntryRequested;
// That answer came from the joystick: name entry offers the joystick board.
extern uint8_t NameTicketJoystick;
struct NameEntryRecord {
    int32_t prefilled;  // the name still holds the proposed name unchanged
};
extern NameEntryRecord NameEntryState;
// Queues the option-count sentence of a value row (speech kind 13).
void SpeakOptionCount(int32_t itemId);

void ResetFrontEndBlock();
void StartTitle();
int32_t FrontEndFrame();
void BeginGameRun();

// Front-end screen of the credits puzzle.
constexpr int32_t kCreditsPuzzleScreen = 4;
// Run flags set by BeginGameRun when the control setting "choose on start"
// was resolved: to the joystick, or to the keys.
extern uint8_t RunJoystickChosen;
extern uint8_t RunKeysChosen;
// High-score name entry is taking typed characters.
bool InNameEntry();
// Clears the credits puzzle's hover field (the pointer left the window).
void ClearPuzzleHover();
// Zeroes the frame-timing record and stamps it with the current time.
void ResetFrameStatistics();
