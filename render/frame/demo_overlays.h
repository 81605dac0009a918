// The demo runs' pointer arrows and the ending's overlay.
#pragma once

// The tutorial's floating labels, each with an arrow to what it names.
void DrawPointerArrows();
// The ending's figures over the stage bottom, or the closing card once the
// final fade has turned the screen black. On easy and hard it also records
// where it drew the main figure in the ending actor record.
void DrawEndingOverlay();
