// The menu transition and the drawing of the front-end screens.
#pragma once

// The menus' update: the menu-change animation, the pointer's idle
// repeat, the pending scan speed and control setting, and the menu scan.
void UpdateMenuTransition(double dt);
// A menu was built: the animation starts over with the new rows.
void StartMenuTransition();
// Clears the transition's rows, particles and timer.
void ClearMenuTransition();
void DrawMenuTransition();
void DrawTitleLogo();
void DrawMenuOnlineIcon();
// One whole frame of a non-menu screen, ended with the common frame end.
void DrawFrontEndScreen();
void InitNameEntryLights();
void UpdateNameEntryLights(double dt);
