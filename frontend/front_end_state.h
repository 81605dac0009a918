// The front end's shared state: the screen, the fades, the menu state, the
// name-entry state and the quit flags that the framework, the run and the
// drawing read. Records and plain accessors only; the logic lives in the
// front end's own files.
#pragma once

#include <cstdint>

#include "framework/key_repeat.h"

// `FrontEndScreen` values.
enum FrontEndScreenId {
    SCREEN_MENUS = 0,
    SCREEN_SCORE_TABLES = 1,
    SCREEN_NAME_ENTRY = 2,
    SCREEN_TUTORIAL_SELECTOR = 3,
    SCREEN_CREDITS_PUZZLE = 4,
    SCREEN_AWARD_STARS = 5,
};
constexpr int32_t kCreditsPuzzleScreen = SCREEN_CREDITS_PUZZLE;

// `PendingFrontEndAction` values: what runs once the exit fade is full.
enum FrontEndAction {
    ACTION_NONE = 0,
    ACTION_START_STAGE = 1,
    ACTION_TUTORIAL_SELECTOR = 2,
    ACTION_SCORE_TABLES = 3,
    ACTION_NAME_ENTRY = 4,
    ACTION_MAIN_MENU = 5,
    ACTION_CREDITS = 6,
    ACTION_AWARD_STARS = 7,
};

// A fade: the exit fade, a screen's own fade and the run's fades.
struct FadeRecord {
    double rate;
    double level;    // 0..1
    int32_t state;   // 0 idle, 1 rising, 2 full or falling
    uint8_t fallBack;
};

extern int32_t FrontEndScreen;
extern uint8_t InFrontEnd;  // 1 from the title entry to the start of a run
extern uint8_t PendingFrontEndAction;
extern FadeRecord ExitFade;
extern FadeRecord ScreenFade;
extern uint8_t ScreenLeaving;  // the non-menu screen is fading out; no new choice is taken

// Quitting: with speech on, "Goodbye." is spoken first (GoodbyePending) and
// the speech queue sets QuitRequested once it has been heard.
extern uint8_t QuitRequested;
extern uint8_t GoodbyePending;

// The menus.
constexpr int kMenuSlots = 8;
constexpr int kMenuTextSize = 90;
constexpr int32_t kNoMenuSlot = 7;
struct MenuItemSlot {
    uint8_t present;
    uint8_t disabled;
    int32_t itemId;  // 0 = empty
    int32_t kind;    // 1 submenu, 2 value, 3 action, 4 back
    char label[kMenuTextSize];
    char spokenName[kMenuTextSize];
    double rowRect[4];    // left, right, top, bottom of the row on the canvas
    double valueRect[4];  // the same of its value box
    int32_t x, y;         // anchor of the row on the 800 x 600 canvas
};
extern MenuItemSlot MenuItemSlots[kMenuSlots];
struct MenuStateRecord {
    int32_t selectedSlot;  // 0..6, 7 = nothing selected
    int32_t menuId;        // 1 main .. 15 awards
    int32_t editedItemId;  // non-zero while the player is changing a menu value
    int32_t editSlot;      // slot of the edited row
    int32_t keyEditSlot;   // edit begun other than by the pointer in the value box; -1 none
    int32_t editValue;       // the value written by the last step
    int32_t editStartValue;  // the value when the edit began (escape restores it)
    int32_t inputMode;     // 0 keys, 1 pointer
    int32_t rememberedSlot;  // the row last under the pointer (hover slot)
    double pointerHoldAllowance;  // pointer travel still needed before the pointer takes over
    double idleRepeat;            // countdown until that travel need is restored
    double scanTimer;
    uint8_t upperHalf;  // the pointer was in the upper half of the edited value box
};
extern MenuStateRecord MenuState;
extern uint8_t MenuChanged;    // a menu change (its transition) is under way
extern uint8_t ScanConfirm;    // a press while scanning acts as the switch in the next step
// How the last run was started from the menus: 1 pointer, 2 keys, 3 joystick.
extern int32_t StartInputDevice;

// Name entry and the tutorial selector share this block; the selector keeps
// its row in `selected` (the credits screen its button) and times its scan
// with `scanTimer` and `scanPeriod`.
constexpr int kNameEntryKeys = 31;       // 26 letters, ".", delete, case, space, end
constexpr int kNameEntryPositions = 31;  // per character of the name
constexpr int kNameEntryMaxLength = 30;
struct NameEntryRecord {
    // Board: the highlighted column and row; on the wheel the highlighted
    // key's canvas position, written by the drawing.
    double highlightColumn, highlightRow;
    double scanTimer;  // list scan countdown; on the wheel 0 while it turns freely
    double scanPhase;  // phase angle of the scan pulse
    double keyFlash[kNameEntryKeys];         // 1.0 when a key is used, falls to 0
    double letterFly[kNameEntryPositions];   // 100.0 when a letter is added, falls to 0
    double letterX[kNameEntryPositions];     // where the letter's flight starts
    double letterY[kNameEntryPositions];
    double letterStepX[kNameEntryPositions];  // flight per unit
    double letterStepY[kNameEntryPositions];
    double doneTimer;    // non-zero once the name is confirmed (the wheel's confirmation window)
    double repeatTimer;  // board key and joystick repeat
    int32_t phase;       // 1 wheel, 2 pointer board, 3 typed, 4 name list, 5 joystick board, 6 scanned board
    int32_t newNameRow;  // the list's "enter new name" row; on the wheel the candidate counter
    int32_t length;      // characters in name
    int32_t upperCase;   // the letter keys give capitals
    int32_t prefilled;   // the name still holds the proposed name unchanged
    int32_t selected;    // selected key (-1 none), list row, tutorial row or credits button
    int32_t lastSpokenKey;
    char name[35];       // the name being entered, at most 30 characters
    uint8_t keyDisabled[kNameEntryKeys];
    uint8_t anonymous;   // the name became "Anonymous"; typing stops
    uint8_t speakHold;   // a wheel announcement that must not be cut short
    // The wheel.
    double wheelAngle;   // radians, 0..6.28319
    double wheelTarget;  // the key boundary the stopped wheel settles on
    double wheelSpeed;   // radians per unit; positive turns counterclockwise
    double dwell;        // units a candidate stays highlighted
    int32_t lastKey;     // the key at the wheel's pointer
    int32_t skipToReverse;
    uint8_t nameSpoken;  // the name has been re-spoken on request
    double scanPeriod;   // the tutorial selector's and list's scan period
};
extern NameEntryRecord NameEntryState;
// The five lights that turn behind the name-entry screen.
struct NameEntryLight {
    double blinkPhase;  // size factor of the burst
    double angle;       // degrees, 0..360
    double level[3];    // red, green, blue 0..255
    double target[3];
};
extern NameEntryLight NameEntryLights[5];
inline bool InNameEntry() { return InFrontEnd && FrontEndScreen == SCREEN_NAME_ENTRY; }

// The credits puzzle's pointer hover; cleared when the pointer leaves the window.
extern int32_t PuzzleHover;

// Once-per-press latches: set when a press has been acted on, cleared once
// the action is no longer held.
extern uint8_t KeyLatches[3];  // select (20), escape (6), Enter (4)
extern uint8_t LeftActionLatch;
extern uint8_t RightActionLatch;

// Timers, in front-end units of 16 ms.
extern double FrontEndKeyRepeat;
// Whether the keys of the repeat were held at its last count, and since which
// frame: written by each screen's count of the repeat (CountKeyRepeatDown).
extern KeyRepeatMark FrontEndKeyRepeatMark;
extern double FrontEndPhase;    // free-running animation phase, 0..720
extern double ClickBlockTimer;  // pointer presses do nothing while above 0
struct PointerIdleRecord {
    double idleCountdown;      // 62.5 after any pointer event
    double movementAllowance;  // 30.0 pixels of movement before a hidden cursor shows
    int32_t lastX, lastY;      // pointer position of the last move
};
extern PointerIdleRecord PointerIdle;

extern uint8_t TutorialChosen;      // the selector faded out for a tutorial, not "back"
extern uint8_t ReturnToAwardsMenu;  // the next return to the menus builds the awards menu
extern uint8_t NameEntryRequested;  // the player accepted to enter a name for the last run
extern uint8_t NameTicketJoystick;  // that answer came from the joystick: name entry offers its board
extern uint8_t TutorialFinished;    // a tutorial script ended; the selector comes back
extern uint8_t TitleShown;          // the welcome ticket has been offered
extern uint8_t FirstTitleEntry;     // no title entry yet in this program run
extern int32_t BackdropStage;       // stage behind a non-menu screen, 7 the Void field
extern uint8_t ButtonPressRequest;  // a pointer press for the tutorial selector or award stars
extern uint32_t MenuAmbienceChannel;  // the looping menu ambience, 0 when it did not play

// Start of the low-frame-rate check (its once-only latch is the framework's
// LowFrameRateCheckDone, which a display change also sets).
extern double FpsCheckBase;
extern uint8_t SavingFailedNoted;

// "Choose on start" as the run start resolved it: directions then read only
// the joystick, or the joystick is ignored, outside the front end.
extern uint8_t RunJoystickChosen;
extern uint8_t RunKeysChosen;
// The control prompt's choice for "choose on start": 1 pointer, 3 joystick, other keys.
extern int32_t ControlPromptChoice;

// Scan periods in units by scan speed 0..5 (0 no scanning).
inline constexpr double MenuScanPeriods[6] = {0.0, 200.0, 150.0, 100.0, 60.0, 25.0};
