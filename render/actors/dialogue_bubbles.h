// The pictures of the scenes' dialogue bubbles on "Dialog_tga.tga" (four
// 256-texel pages at texture slot 102): each line key's bubble holds the
// words its line speaks, wrapped into rows, and ends in a tail on its
// speaker's side. The data builder paints the cells, the scene drawing cuts
// them out; both take the layout from here.
#pragma once

#include <cstdint>

constexpr int kBubbleSheetSlot = 102;
constexpr int kBubblePages = 4;
constexpr int kBubblePageSize = 256;
constexpr int kBubbleLineKeys = 104;  // line keys 1..103
constexpr int kBubbleRowsMax = 8;
constexpr int kBubbleRowText = 48;     // a row's characters, with room for a long word
constexpr int kBubbleWrapChars = 20;   // rows are wrapped at this many characters
constexpr int kBubbleCharWidth = 4;    // texels per character the cell allows
constexpr int kBubbleRowHeight = 8;    // texels per row of words
constexpr int kBubblePad = 2;          // the margin around the words
constexpr int kBubbleTail = 5;         // the rows under the body that hold the tail

struct BubbleCell {
    int32_t page;  // 0..3
    int32_t u, v;  // the cell's top-left texel on its page
    int32_t w, h;  // the whole cell: the body and the tail under it
    uint8_t speaker;  // 0 the hero or heroine, 1 the demon, 2 a third character
    // The tail leaves the body's bottom near its left end (true) or its
    // right end: the demon, who mostly stands right of the others, speaks
    // from the left end, his bubble reaching away from them to the right,
    // and the others' bubbles reach to the left.
    bool tailLeft;
    int32_t rows;
    char row[kBubbleRowsMax][kBubbleRowText];
};

// The cell of a line key; null for a key that no scene line has.
const BubbleCell* DialogueBubbleCell(int32_t key);
