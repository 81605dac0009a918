// The health and bonus meter, the rolling score counter and the message
// lines of tutorial and demo runs.
#pragma once

constexpr int kCounterDigitsSlot = 137;  // "siffror_tga.tga"
constexpr int kHudExtrasSlot = 146;      // "hud_extras.tga"

void DrawScoreCounter();
void DrawBonusMeter();
// The tutorial's text slots in the middle of the canvas.
void DrawHudTextLines();
