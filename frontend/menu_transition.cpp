#include "frontend/menu_transition.h"

#include "frontend/front_end_state.h"

// Stand-ins until the menu transition and the screen drawing land: a menu
// change completes at once and nothing is drawn.
void UpdateMenuTransition(double) { MenuChanged = 0; }
void ClearMenuTransition() {}
void DrawMenuTransition() {}
void DrawTitleLogo() {}
void DrawMenuOnlineIcon() {}
void DrawFrontEndScreen() {}
void InitNameEntryLights() {}
void UpdateNameEntryLights(double) {}
