// The glyphs of text drawn with DrawGlyphText as the recording GL backend
// saw them: the bound sheet and the texture coordinates of every corner, in
// order. A text shows when its own glyph run appears among those drawn,
// wherever it was placed.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qgl.h"
#include "render/text.h"
#include "tests/drawn_quads.h"

using GlyphRun = std::vector<std::vector<long>>;

// The glyph corners drawn since the recording was last cleared.
inline GlyphRun DrawnGlyphs() {
    GlyphRun out;
    long slot = -1;
    for (const QglCall& call : QGL_RecordedCalls()) {
        if (call.fn == QGL_glBindTexture) slot = static_cast<long>(call.args[1]) - static_cast<long>(kQuadNameBase);
        if (call.fn == QGL_glTexCoord2f)
            out.push_back({slot, std::lround(call.args[0] * 4096), std::lround(call.args[1] * 4096)});
    }
    return out;
}

// The glyph run of a text in a glyph set; clears the recording.
inline GlyphRun GlyphsOfText(const char* text, int glyphSet) {
    QGL_ClearRecording();
    DrawGlyphText(text, glyphSet, 1, 1, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
    GlyphRun run = DrawnGlyphs();
    QGL_ClearRecording();
    return run;
}

inline bool ShowsGlyphs(const GlyphRun& drawn, const GlyphRun& text) {
    return !text.empty() && std::search(drawn.begin(), drawn.end(), text.begin(), text.end()) != drawn.end();
}
