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
};
extern MenuStateRecord MenuState;
struct FadeRecord {
    double rate;
    double level;    // 0..1
    int32_t state;   // 0 idle, 1 rising, 2 full or falling
    uint8_t fallBack;
};
extern FadeRecord ExitFade;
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
