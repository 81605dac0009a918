// The tutorial selector's drawing and the online status icon.
#pragma once

void DrawTutorialSelector();
// The small picture of the online scores' state, over the screen frame.
void DrawOnlineStatusIcon();
