// The dialogue bubbles drawn on a real OpenGL context from the built game
// data: a bubble shows its line's words in dark ink on a light body, row
// under row, with its tail below. With DROPVALE_SCREENSHOT_DIR set the
// frame is also written there (dialogue_bubbles.ppm).
#include <string>
#include <vector>

#include "framework/texture_tables.h"
#include "render/actors/dialogue_bubbles.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "tests/gl/canvas_context.h"

namespace {

class DialogueBubblesGlTest : public CanvasContextTest {};

TEST_F(DialogueBubblesGlTest, ABubbleShowsItsWordsOnItsBody) {
    LoadTextureStrip(256, "Dialog_tga.tga", kBubbleSheetSlot, kBubblePages, kTextureFilterNearest, 0,
                     kBubbleSheetSlot);
    SetClearColor(0.1, 0.15, 0.3, 1);
    qglClear(GL_COLOR_BUFFER_BIT);
    SetDrawColor(1, 1, 1, 1);
    // A short line, a long one and the demon's, side by side.
    const int keys[] = {2, 74, 3};
    int x = 20;
    std::vector<const BubbleCell*> cells;
    for (int key : keys) {
        const BubbleCell* cell = DialogueBubbleCell(key);
        ASSERT_NE(cell, nullptr) << key;
        DrawTexturedQuad(kBubbleSheetSlot + cell->page, cell->u, cell->v, cell->w, cell->h, x, 100);
        cells.push_back(cell);
        x += cell->w + 20;
    }
    const std::vector<uint8_t> rgb = Frame("dialogue_bubbles");
    x = 20;
    for (const BubbleCell* cell : cells) {
        // Each row of words holds ink on the paper of the body.
        for (int r = 0; r < cell->rows; r++) {
            int ink = 0, paper = 0;
            const int top = 100 + kBubblePad + r * kBubbleRowHeight;
            for (int y = top; y < top + kBubbleRowHeight; y++)
                for (int px = x + kBubblePad; px < x + cell->w - kBubblePad; px++) {
                    const uint8_t* p = At(rgb, px, y);
                    ink += p[0] + p[1] + p[2] < 200;
                    paper += p[0] > 230 && p[1] > 230 && p[2] > 210;
                }
            EXPECT_GE(ink, static_cast<int>(std::char_traits<char>::length(cell->row[r])))
                << "no words in row " << r << " of \"" << cell->row[0] << "\"";
            EXPECT_GT(paper, ink) << "row " << r;
        }
        // Under the body the tail: drawn on its speaker's side only.
        const int tailRow = 100 + cell->h - kBubbleTail + 1;
        int left = 0, right = 0;
        for (int px = x; px < x + cell->w; px++) {
            const uint8_t* p = At(rgb, px, tailRow);
            const bool sky = p[0] < 60 && p[2] > 60 && p[2] < 95;
            if (!sky) (px < x + cell->w / 2 ? left : right)++;
        }
        EXPECT_GT(cell->tailLeft ? left : right, 2) << "the tail";
        EXPECT_EQ(cell->tailLeft ? right : left, 0) << "only one tail";
        x += cell->w + 20;
    }
}

}  // namespace
