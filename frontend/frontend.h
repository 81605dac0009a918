// The front end's entry points and the state others read.
#pragma once

#include <cstdint>

extern uint8_t QuitRequested;
extern int32_t FrontEndScreen;
extern uint8_t MenuChanged;  // the menu was just rebuilt

// Stand-ins until the menus, the fades and the name entry land.
extern uint8_t InFrontEnd;  // 1 while the title and menus run
struct MenuStateRecord {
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

void ResetFrontEndBlock();
void StartTitle();
int32_t FrontEndFrame();
void BeginGameRun();
