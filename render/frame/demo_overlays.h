// The demo runs' pointer arrows and the ending's overlay.
#pragma once

void DrawPointerArrows();
void DrawEndingOverlay();
