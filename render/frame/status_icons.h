// The last layer before the frame end: the feedback icons of the status
// hotkeys and the award-star badge at the top left, and, while the run is
// freestyle, the icons of the settings that make it so at the top right.
// All are 32 x 32 cells of "Indikator_tga.tga".
#pragma once

constexpr int kIndicatorSheetSlot = 68;

void DrawStatusIcons();
void DrawModeIndicators();
