// The score tables as the recording GL backend saw them drawn: each text of
// the board with its place on the canvas, and the difficulty the footer's
// tab letters.
#pragma once

#include <vector>

#include "frontend/scoretables/score_board.h"
#include "platform/qgl.h"
#include "tests/drawn_glyphs.h"

// One text drawn: its glyph run and the top and bottom of its quads, y from
// the top of the canvas.
struct DrawnText {
    GlyphRun run;
    double top, bottom;
};

// The texts drawn since the recording was last cleared, one per quad batch.
inline std::vector<DrawnText> DrawnTexts() {
    std::vector<DrawnText> texts;
    long slot = -1;
    DrawnText text{};
    bool open = false;
    for (const QglCall& call : QGL_RecordedCalls()) {
        if (call.fn == QGL_glBindTexture) slot = static_cast<long>(call.args[1]) - static_cast<long>(kQuadNameBase);
        if (call.fn == QGL_glBegin) {
            text = DrawnText{{}, 1e9, -1e9};
            open = true;
        }
        if (!open) continue;
        if (call.fn == QGL_glTexCoord2f)
            text.run.push_back({slot, std::lround(call.args[0] * 4096), std::lround(call.args[1] * 4096)});
        if (call.fn == QGL_glVertex2d) {
            text.top = std::min(text.top, 600.0 - call.args[1]);
            text.bottom = std::max(text.bottom, 600.0 - call.args[1]);
        }
        if (call.fn == QGL_glEnd) {
            if (!text.run.empty()) texts.push_back(text);
            open = false;
        }
    }
    return texts;
}

// The difficulty whose name the footer's tab letters, -1 none. Draws the
// footer into a cleared recording.
inline int DrawnScoreTableTab() {
    QGL_ClearRecording();
    DrawScoreTableFooter();
    const GlyphRun drawn = DrawnGlyphs();
    // In the global view the view labels come first.
    GlyphRun labels;
    if (ScoreTablesScreen.globalScores)
        for (const char* label : {"LOCAL", "GLOBAL"}) {
            const GlyphRun run = GlyphsOfText(label, 0);
            labels.insert(labels.end(), run.begin(), run.end());
        }
    const char* const names[4] = {"VERY EASY", "EASY", "HARD", "VERY HARD"};
    for (int d = 0; d < 4; d++) {
        GlyphRun expected = labels;
        const GlyphRun name = GlyphsOfText(names[d], 0);
        expected.insert(expected.end(), name.begin(), name.end());
        if (drawn == expected) return d;
    }
    return -1;
}
