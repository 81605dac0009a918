// The drawing of the credits screen: the board with its letters and links,
// the key cursor or the scan frames, the frame, the score panel, the board
// number and the buttons, in the textured layout or as plain shapes at very
// high contrast.
#pragma once

#include <cstdint>

// Texture slots of the sheets the screen draws from.
constexpr int kCreditsSheetSlot = 270;
constexpr int kGreatscoreSheetSlot = 257;
constexpr int kHeadingStripFirstSlot = 222;  // seven parts, 222..228
constexpr int kMenuAlphabetSlot = 253;

// The glyph cell of a character on the credits sheet, -1 when it has none.
int32_t CreditsGlyphCell(unsigned char character);

void DrawPuzzleScreen();
void DrawPuzzleBoardLarge();
void DrawPuzzleButton(int32_t index, int32_t x, int32_t y, int32_t action, double appear);
void DrawPuzzleCursor();
void DrawPuzzleCursorLarge();
void DrawPuzzleColumnMarker();
void DrawPuzzleColumnMarkerLarge();
