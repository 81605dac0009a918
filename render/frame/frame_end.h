// The common end of every drawn frame, in a run and in the front end: what
// lies over every screen (the open ticket, the framework overlays, the
// frame-rate bar, the status line), the letterbox borders and the pointer,
// then the buffer swap.
#pragma once

constexpr int kPointerSheetSlot = 68;      // "Indikator_tga.tga"
constexpr int kMenuPointerSheetSlot = 255;  // "Alfabet_meny_v2_play_tga.tga"

void FinishFrame();
// The pointer sprite: the run's pointer light in the pointer scheme, else the
// menu pointer.
void DrawMouseLight();
// The trigger keys' status line in the bottom-left corner.
void DrawStatusLine();
// The frame-rate bar along the top edge (short or full).
void DrawFpsOverlay();
