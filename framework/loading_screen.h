// The loading screen, the canvas projection and the bitmap fonts.
#pragma once

#include <cstdint>

// Stand-in until the fonts land: the first of the 271 font display lists.
extern uint32_t FontListBase;

bool ShowLoadingScreen();
void ClearLoadingScreenState();
void BuildFontDisplayLists();
