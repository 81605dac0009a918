// The front end's entry points and the state others read.
#pragma once

#include <cstdint>

extern uint8_t QuitRequested;
extern int32_t FrontEndScreen;
extern uint8_t MenuChanged;  // the menu was just rebuilt

void ResetFrontEndBlock();
void StartTitle();
int32_t FrontEndFrame();
void BeginGameRun();
