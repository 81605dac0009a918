/*
 * Builds the layout of bubble cells once, on the first lookup, for every dialogue line key in the
 * intro and scene scripts. Each line's words are wrapped into rows, sized in texels, and
 * shelf-packed onto the pages; DialogueBubbleCell returns a key's cell, or null.
 */
#include "render/actors/dialogue_bubbles.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "game/scenes/scene_scripts.h"

namespace {

struct BubbleLayout {
    BubbleCell cells[kBubbleLineKeys];
    bool present[kBubbleLineKeys];
};

// The speaker of a dialogue command (opcodes 8, 9 and 26), else -1.
int SpeakerOf(const SceneCommand& c) {
    switch (c.opcode) {
        case 8: return 0;
        case 9: return 1;
        case 26: return 2;
        default: return -1;
    }
}

// The words of a line: the spoken text after its speaker's name.
const char* WordsOf(const char* text) {
    // Everything up to the first ": " is taken as the speaker's name, and a line without one is
    // spoken whole.
    const char* colon = std::strstr(text, ": ");
    return colon ? colon + 2 : text;
}

void Wrap(BubbleCell& cell, const char* words) {
    cell.rows = 0;
    std::memset(cell.row, 0, sizeof cell.row);
    const char* p = words;
    while (*p && cell.rows < kBubbleRowsMax) {
        while (*p == ' ') p++;
        if (!*p) break;
        char* row = cell.row[cell.rows];
        size_t used = 0;
        while (*p) {
            const char* end = p;
            while (*end && *end != ' ') end++;
            size_t word = static_cast<size_t>(end - p);
            size_t need = used == 0 ? word : used + 1 + word;
            // A row wraps at 20 characters, except that its first word always goes in, as long as
            // that word is at most 47 characters. For example, "the quick brown fox jumps" wraps
            // into "the quick brown fox" and "jumps".
            if (used != 0 && need > static_cast<size_t>(kBubbleWrapChars)) break;
            if (need >= static_cast<size_t>(kBubbleRowText)) break;
            if (used != 0) row[used++] = ' ';
            std::memcpy(row + used, p, word);
            used += word;
            p = end;
            while (*p == ' ') p++;
        }
        if (used == 0) break;  // a word longer than a row: nothing more fits
        cell.rows++;
    }
}

void AddLine(BubbleLayout& layout, const SceneCommand& c) {
    int speaker = SpeakerOf(c);
    if (speaker < 0 || !c.text) return;
    int key = c.sample;
    // The first line with a key wins, and later lines with the same key keep the first one's cell.
    // Keys 0 and up are checked so that only 1..103 are used.
    if (key <= 0 || key >= kBubbleLineKeys || layout.present[key]) return;
    BubbleCell& cell = layout.cells[key];
    cell.speaker = static_cast<uint8_t>(speaker);
    cell.tailLeft = speaker == 1;
    Wrap(cell, WordsOf(c.text));
    size_t longest = 0;
    for (int r = 0; r < cell.rows; r++) longest = std::max(longest, std::strlen(cell.row[r]));
    // For example, 2 rows with the longest at 19 characters give w = 4 + 76 = 80 and h = 4 + 16 +
    // 5 = 25.
    cell.w = 2 * kBubblePad + static_cast<int32_t>(longest) * kBubbleCharWidth;
    cell.h = 2 * kBubblePad + cell.rows * kBubbleRowHeight + kBubbleTail;
    layout.present[key] = true;
}

// Shelves on the pages, the tallest cells first, one texel apart; a cell
// that finds no room keeps page kBubblePages (not drawn).
void Pack(BubbleLayout& layout) {
    int order[kBubbleLineKeys];
    int count = 0;
    for (int key = 0; key < kBubbleLineKeys; key++)
        if (layout.present[key]) order[count++] = key;
    // A stable sort keeps cells of equal size in script order.
    std::stable_sort(order, order + count, [&](int a, int b) {
        const BubbleCell &x = layout.cells[a], &y = layout.cells[b];
        return x.h != y.h ? x.h > y.h : x.w > y.w;
    });
    int page = 0, x = 0, y = 0, shelf = 0;
    for (int i = 0; i < count; i++) {
        BubbleCell& cell = layout.cells[order[i]];
        if (x + cell.w > kBubblePageSize) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        // When the shelf would overflow the page, packing starts a new page. Pages past 3 are
        // still counted and later reported as absent.
        if (y + cell.h > kBubblePageSize) {
            page++;
            x = y = shelf = 0;
        }
        cell.page = page;
        cell.u = x;
        cell.v = y;
        x += cell.w + 1;
        shelf = std::max(shelf, cell.h);
    }
}

BubbleLayout BuildLayout() {
    BubbleLayout layout{};
    for (const SceneCommand& c : IntroScript) AddLine(layout, c);
    for (const auto& script : SceneScript)
        for (const SceneCommand& c : script) AddLine(layout, c);
    Pack(layout);
    return layout;
}

}  // namespace

const BubbleCell* DialogueBubbleCell(int32_t key) {
    static const BubbleLayout layout = BuildLayout();
    if (key <= 0 || key >= kBubbleLineKeys || !layout.present[key]) return nullptr;
    const BubbleCell& cell = layout.cells[key];
    // A cell that did not fit on the four pages gives null, just like a missing key.
    return cell.page < kBubblePages ? &cell : nullptr;
}
