// The loading screen, the canvas projection and the bitmap fonts.
#pragma once

bool ShowLoadingScreen();
void ClearLoadingScreenState();
void BuildFontDisplayLists();
