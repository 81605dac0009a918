// The drawing of the name-entry screen in the form of its phase: the
// alphabet wheel, the letter board, the typed-name panel or the list of
// remembered names.
#pragma once

void DrawNameEntry();
void DrawAlphabetWheel();
void DrawLetterBoard();
void DrawTypedNamePanel();
void DrawNameSlotList();
// The five turning light bursts, centred at x 400 and height h of the
// projection (bottom-up).
void DrawNameEntryLights(double h);
