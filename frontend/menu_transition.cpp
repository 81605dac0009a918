#include "frontend/menu_transition.h"

#include "framework/window.h"
#include "frontend/credits/puzzle_drawing.h"
#include "frontend/front_end_state.h"
#include "platform/qgl.h"
#include "render/colour.h"

// Stand-ins until the menu transition and the screen drawing land: a menu
// change completes at once and nothing is drawn but the credits puzzle.
void UpdateMenuTransition(double) { MenuChanged = 0; }
void ClearMenuTransition() {}
void DrawMenuTransition() {}
void DrawTitleLogo() {}
void DrawMenuOnlineIcon() {}
void DrawFrontEndScreen() {
    if (FrontEndScreen != SCREEN_CREDITS_PUZZLE) return;
    SetClearColor(0.0, 0.0, 0.0, 1.0);
    qglClear(GL_COLOR_BUFFER_BIT);
    DrawPuzzleScreen();
    PresentFrame();
}
void InitNameEntryLights() {}
void UpdateNameEntryLights(double) {}
