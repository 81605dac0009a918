// The text renderers: the display-list font of the framework screens and the
// status line, and the glyph quads of the game's own lettering (with kerning,
// two sizes, colour modes and styles, and a measure-only mode that needs no
// OpenGL context). The tables live in render/glyph_layout.h.
#pragma once

#include <cstdint>

constexpr int kFontTextMaxChars = 400;  // longer texts are cut
constexpr int kFontSheetSlot = 299;      // "alfabet.tga"
constexpr int kAlfabet2Slot = 81;
constexpr int kAlfabet3Slot = 256;
constexpr int kAlfabet4Slot = 69;

// Translates a text into display-list numbers (at most kFontTextMaxChars).
// Returns the count.
int FontTextLists(const char* text, int font, uint8_t digitSpaces, uint16_t* lists);

// Draws (when draw is set) a text in the display-list font with its pen
// starting at canvas (x, y); returns its width. dim draws at alpha 0.4;
// digitSpaces gives leading blanks the width of a digit.
int DrawFontText(const char* text, int font, int x, int y, uint8_t dim, uint8_t digitSpaces, uint8_t draw);

// Draws a text as glyph quads with its top-left at canvas (x, y), or with
// draw clear only measures it (no GL call, no colour). glyphSet 0 small, 1
// large; tabular gives blanks and digits fixed advances and turns kerning
// off; colourMode 1 shadow, 2 black, 6 brown, others white; style picks the
// sheet and a tint (in style 1 "*" toggles the highlighted alphabet); tightW
// pulls a "W" in by a pixel on each side. When positions is given, entry i
// (for i below positionCount) receives the pen x of character i. Returns the
// width.
double DrawGlyphText(const char* text, int glyphSet, uint8_t tabular, uint8_t draw, int colourMode,
                     int* positions, int positionCount, int style, uint8_t tightW, double x, double y,
                     double scale, double alpha);

// The set-0 kerning of a pair (pixels the second character moves left), 0
// when either character is outside the kerning set.
int GlyphPairKerning(unsigned char current, unsigned char previous);

// One letter or command symbol of the name wheel, centred on (x, y), turned
// by angle radians (pi shows it upright), in grey (grey, grey, grey, 1).
void DrawWheelLetter(unsigned char character, double x, double y, double angle, double scale, double grey);
