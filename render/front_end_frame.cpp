#include "render/front_end_frame.h"

#include "frontend/front_end_state.h"
#include "frontend/menu_transition.h"

// Stand-in until the front-end frame lands: other screens go to their
// drawer; the menus only lay their rows out (the pointer needs them).
void DrawFrontEndFrame() {
    if (FrontEndScreen != SCREEN_MENUS)
        DrawFrontEndScreen();
    else
        DrawMenuTransition();
}
