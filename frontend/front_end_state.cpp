/*
 * Defines the front end's shared globals declared in its header. All of them start zeroed, apart
 * from FirstTitleEntry, which starts at 1 so the first title entry of a program run can be told
 * apart.
 */
#include "frontend/front_end_state.h"

int32_t FrontEndScreen;
uint8_t InFrontEnd;
uint8_t PendingFrontEndAction;
FadeRecord ExitFade;
FadeRecord ScreenFade;
uint8_t ScreenLeaving;

uint8_t QuitRequested;
uint8_t GoodbyePending;

MenuItemSlot MenuItemSlots[kMenuSlots];
MenuStateRecord MenuState;
uint8_t MenuChanged;
uint8_t ScanConfirm;
int32_t StartInputDevice;

NameEntryRecord NameEntryState;
NameEntryLight NameEntryLights[5];
int32_t PuzzleHover;

// Indexed 0 confirm, 1 escape, 2 the second confirm key, matching ReleaseActionLatches and
// TakeEscapePress.
uint8_t KeyLatches[3];
uint8_t LeftActionLatch;
uint8_t RightActionLatch;

double FrontEndKeyRepeat;
KeyRepeatMark FrontEndKeyRepeatMark;
double FrontEndPhase;
double ClickBlockTimer;
PointerIdleRecord PointerIdle;

uint8_t TutorialChosen;
uint8_t ReturnToAwardsMenu;
uint8_t NameEntryRequested;
uint8_t NameTicketJoystick;
uint8_t TutorialFinished;
uint8_t TitleShown;
uint8_t FirstTitleEntry = 1;
int32_t BackdropStage;
uint8_t ButtonPressRequest;
uint32_t MenuAmbienceChannel;

double FpsCheckBase;
uint8_t SavingFailedNoted;

uint8_t RunJoystickChosen;
uint8_t RunKeysChosen;
int32_t ControlPromptChoice;
