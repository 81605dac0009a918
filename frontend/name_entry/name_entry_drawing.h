// The drawing of the name-entry screen in the form of its phase: the
// alphabet wheel, the letter board, the typed-name panel or the list of
// remembered names.
#pragma once

void DrawNameEntry();
void DrawAlphabetWheel();
void DrawLetterBoard();
void DrawTypedNamePanel();
void DrawNameSlotList();
// The wheel's key on offer drawn once more, over the screen's frame: the
// frame's band across the top of the panel covers the top of the wheel,
// where the pointer offers its keys.
void DrawWheelKeyOnOffer();
// The five turning light bursts, centred at x 400 and height h of the
// projection (bottom-up).
void DrawNameEntryLights(double h);
