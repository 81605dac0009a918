// The menu transition and the drawing of the front-end screens.
#pragma once

void UpdateMenuTransition(double dt);
// Clears the transition's rows, particles and timer.
void ClearMenuTransition();
void DrawMenuTransition();
void DrawTitleLogo();
void DrawMenuOnlineIcon();
// One whole frame of a non-menu screen, ended with the common frame end.
void DrawFrontEndScreen();
void InitNameEntryLights();
void UpdateNameEntryLights(double dt);
