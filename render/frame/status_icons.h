// The icons of the status hotkeys and of the non-default mode options.
#pragma once

void DrawModeIndicators();
