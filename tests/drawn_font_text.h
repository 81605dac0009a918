// The texts drawn with DrawFontText (the display-list font of the status line
// and the frame-rate bar) as the recording GL backend saw them: the lists of
// each call read back into characters, with the font and the pen's start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qgl.h"
#include "render/glyph_layout.h"
#include "render/primitives.h"

struct DrawnFontText {
    int font = -1;
    double x = 0.0, y = 0.0;  // the pen's start in canvas coordinates, y from the top
    std::string text;
};

// The character a font list draws; '#' for a list no character draws.
inline char FontListCharacter(uint32_t list) {
    if (list == kFontBlankList || list == kFontDigitBlankList) return ' ';
    const int glyph = static_cast<int>(list % kFontGlyphsPerFont);
    for (int c = '!'; c <= '~'; c++)
        if (FontGlyphForChar(static_cast<unsigned char>(c)) == glyph) return static_cast<char>(c);
    return '#';
}

// Every font text drawn since the recording was last cleared, in order.
inline std::vector<DrawnFontText> DrawnFontTexts() {
    std::vector<DrawnFontText> out;
    const std::vector<std::vector<uint32_t>>& lists = QGL_RecordedListCalls();
    size_t next = 0;
    double x = 0.0, y = 0.0;
    for (const QglCall& call : QGL_RecordedCalls()) {
        if (call.fn == QGL_glTranslated) {
            x = call.args[0];
            y = kCanvasHeight - call.args[1];
        }
        if (call.fn != QGL_glCallLists || next >= lists.size()) continue;
        DrawnFontText drawn;
        drawn.x = x;
        drawn.y = y;
        for (uint32_t list : lists[next++]) {
            const char c = FontListCharacter(list);
            if (drawn.font < 0 && c != ' ') drawn.font = static_cast<int>(list / kFontGlyphsPerFont);
            drawn.text += c;
        }
        out.push_back(drawn);
    }
    return out;
}
