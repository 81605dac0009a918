#include "frontend/frontend.h"

#include "framework/clock.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "game/run/game_frame.h"
#include "game/run/stage_start.h"
#include "platform/sys.h"

uint8_t QuitRequested;
int32_t FrontEndScreen;
uint8_t MenuChanged;
// Stand-ins until the menus, the fades, the name entry and the quit action
// land.
uint8_t InFrontEnd;
uint8_t GoodbyePending;
MenuItemSlot MenuItemSlots[kMenuSlots];
MenuStateRecord MenuState;
FadeRecord ExitFade;
uint8_t ScreenLeaving;
const double MenuScanPeriods[6] = {0.0, 200.0, 150.0, 100.0, 60.0, 25.0};
uint8_t KeyLatches[3];
uint8_t LeftActionLatch;
uint8_t RightActionLatch;
double FrontEndKeyRepeat;
uint8_t NameEntryRequested;
uint8_t NameTicketJoystick;
NameEntryRecord NameEntryState;
void SpeakOptionCount(int32_t) {}

// Stand-ins until the front end lands: an empty title that waits for quit.
void ResetFrontEndBlock() { FrontEndScreen = 0; }
void StartTitle() {}
int32_t FrontEndFrame() {
    while (PollInputEvent()) {
        if (InputEvent.type == 6) return 0;
    }
    Sys_Sleep(16);
    return 1;
}
void BeginGameRun() {
    SpeedIndex = GameSettings.speedIndex;
    StartStage(START_PLAIN);
    double now = GetTimeMs();
    FrameClock.frameStart = now;
    FrameClock.lastStepTime = now;
    FrameClock.stageStart = now;
    FrameClock.pausedTime = 0.0;
    ResetLagState();
}

uint8_t RunJoystickChosen;
uint8_t RunKeysChosen;
// Stand-ins until name entry and the credits puzzle land.
bool InNameEntry() { return false; }
void ClearPuzzleHover() {}
