#include "frontend/name_entry/name_entry.h"

#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"

// Stand-ins until name entry lands: no name is taken; escape goes back to
// the menus, where the name stays owed (its ticket offers it again).
void PromptNameEntry() {}
void RouteNameEntryEvent(InputEventRecord) {}
void NameEntryScreenStep(double) {
    if (PendingFrontEndAction == ACTION_NONE && !ScreenLeaving && TakeEscapePress()) LeaveScreen(0.07);
    if (ScreenFadeFull() && ScreenLeaving && PendingFrontEndAction == ACTION_NONE) StartExitFade(ACTION_MAIN_MENU);
}
