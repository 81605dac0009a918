/*
 * Draws the credits puzzle from the state in CreditsPuzzleState. DrawPuzzleScreen draws in layers:
 * blocks, letter links, letters, the key cursor, the frame, the score panel, the board number,
 * buttons and point popups. In contrast mode 2 DrawPuzzleBoardLarge takes over with plain coloured
 * squares on a 26-pixel grid instead. Positions use canvas coordinates with y from the top,
 * flipped against kCanvasHeight for OpenGL. Each drawing step resets the colour to white when it
 * ends, so the next step starts untinted. DrawButtons resets HoverButton each frame, and
 * DrawPuzzleButton sets it again when a button is hovered.
 */
#include "frontend/credits/puzzle_drawing.h"

#include <cmath>
#include <cstdio>

#include "framework/input.h"
#include "framework/settings.h"
#include "framework/window.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/credits/puzzle_rules.h"
#include "frontend/front_end_state.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/hud/point_popups.h"
#include "render/hud/pointer_buttons.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scores/score_blocks.h"

namespace {

constexpr double kTexel = 1.0 / 256.0;
// The record index DrawScorePanel reads from both the local and the global score blocks.
constexpr int32_t kPuzzleRecordSlot = 3;
constexpr int32_t kSpecialGlobalBlock = 5;

// Sheet coordinates in texels, not yet scaled by kTexel.
struct Texel {
    double u, v;
};

// Read-only access; code that must write the state goes through CreditsPuzzleState directly.
const PuzzleStateRecord& S() { return CreditsPuzzleState.state; }
double Phase() { return FrontEndPhase; }
// In use while the front end has not wished the pointer hidden (a key hides it).
bool PointerInUse() { return PointerFlags.cursorHideWanted == 0; }
// With control settings 5..9, the whole-column marker is drawn instead of the single-cell cursor.
bool ScanFrames() { return GameSettings.controlSetting >= 5 && GameSettings.controlSetting <= 9; }
// No cursor or marker while leaving, after game over, or while paused (pauseState 2).
bool CursorHidden() { return ScreenLeaving || S().gameOver || S().pauseState == 2; }

// Colours set as they are, past the colour scheme.
void DirectColour(double r, double g, double b, double a) {
    // qglColor4f takes floats, so each double is narrowed.
    qglColor4f(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}
// Each drawing function ends with this, so the next one starts untinted.
void White() { SetDrawColor(1.0, 1.0, 1.0, 1.0); }

// A sheet quad over canvas (x0, y0)..(x1, y1), y from the top, with the texel
// of each corner: top-left, bottom-left, bottom-right, top-right.
void SheetQuad(int slot, double x0, double y0, double x1, double y1, Texel tl, Texel bl, Texel br, Texel tr) {
    // The corners are sent in the order top-left, bottom-left, bottom-right, top-right. Each
    // canvas y becomes kCanvasHeight - y, so y0 is the upper edge on screen.
    BindTextureSlot(slot);
    qglBegin(GL_QUADS);
    qglTexCoord2d(tl.u * kTexel, tl.v * kTexel);
    qglVertex2d(x0, kCanvasHeight - y0);
    qglTexCoord2d(bl.u * kTexel, bl.v * kTexel);
    qglVertex2d(x0, kCanvasHeight - y1);
    qglTexCoord2d(br.u * kTexel, br.v * kTexel);
    qglVertex2d(x1, kCanvasHeight - y1);
    qglTexCoord2d(tr.u * kTexel, tr.v * kTexel);
    qglVertex2d(x1, kCanvasHeight - y0);
    qglEnd();
}
// The texel rectangle (u, v, w, h) stretched over the canvas rectangle.
void Stretched(int slot, double x0, double y0, double x1, double y1, double u, double v, double w, double h) {
    // The rectangle's corners are spread over the four corner texels, e.g. (242, 154, 12, 3)
    // covers texels 242..254 by 154..157 and stretches them over the whole canvas rectangle.
    SheetQuad(slot, x0, y0, x1, y1, {u, v}, {u, v + h}, {u + w, v + h}, {u + w, v});
}
// An untextured rectangle, y from the top.
void Box(double x0, double y0, double x1, double y1) {
    // Flips both edges: y1, the lower edge on screen, becomes the smaller OpenGL y.
    DrawUntexturedQuad(x0, kCanvasHeight - y1, x1, kCanvasHeight - y0);
}

// The blocks' places on the canvas.
int32_t BlockX(const PuzzleBlock& b) { return 100 + 20 * b.column + static_cast<int32_t>(b.slideX); }
int32_t BlockY(const PuzzleBlock& b) { return 114 + 20 * b.row + static_cast<int32_t>(b.fallY); }
// The large board uses 26-pixel cells from 11. Offsets are scaled by 1.3 (26 / 20) so that slides
// keep their proportion, e.g. column 3 gives 11 + 78 = 89.
int32_t LargeX(const PuzzleBlock& b) { return 11 + 26 * b.column + static_cast<int32_t>(1.3 * b.slideX); }
int32_t LargeY(const PuzzleBlock& b) { return 11 + 26 * b.row + static_cast<int32_t>(1.3 * b.fallY); }

// The glyph sheet holds 12 cells of 20 pixels per row, e.g. cell 70 is at u 200, v 100.
void DrawGlyph(int32_t cell, int32_t x, int32_t y) {
    DrawTexturedQuad(kCreditsSheetSlot, 20 * (cell % 12), 20 * (cell / 12), 20, 20, x, y);
}

// The neighbour cell holds a block with this letter whose state passes.
bool LetterMatch(int32_t column, int32_t row, uint8_t letter, bool anyLiveState) {
    int32_t n = PuzzleBlockAt(column, row);
    if (n < 0) return false;
    const PuzzleBlock& b = CreditsPuzzleState.blocks[n];
    return b.letter == letter && (anyLiveState ? b.state != 0 : b.state == 1);
}

// The values are the u offsets of the three link pieces in the credits sheet row at v 140, spaced
// 21 apart.
enum LinkPiece { LINK_START = 0, LINK_MIDDLE = 21, LINK_END = 42 };

// Texels v 140..160 are used from the piece's u offset to 20 further.
void DrawLinkPiece(LinkPiece piece, bool turned, int32_t x, int32_t y) {
    const double u0 = piece, u1 = piece + 20, v0 = 140, v1 = 160;
    if (turned)  // a quarter turn counter-clockwise: the piece's top runs down the left side
        SheetQuad(kCreditsSheetSlot, x, y, x + 20, y + 20, {u1, v0}, {u0, v0}, {u0, v1}, {u1, v1});
    else
        SheetQuad(kCreditsSheetSlot, x, y, x + 20, y + 20, {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
}

// Links are drawn only for lettered blocks in play that are not flashing. In contrast mode 1 they
// are black and visible only while the block has linked neighbours and the cosine of its
// letter-dependent phase is above 0.3, so each letter blinks on its own beat; otherwise they are
// drawn with alpha 0.
void DrawLinks() {
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
        if (b.state != 1 || b.letter == 0 || b.flash != 0.0) continue;
        if (AppliedContrastMode == 1) {
            const bool blink = b.letterLinks != 0 && std::cos(4.0 * b.letter + 2.0 * Phase()) > 0.3;
            SetDrawColor(0.0, 0.0, 0.0, blink ? 1.0 : 0.0);
        } else {
            White();
        }
        const int32_t x = BlockX(b) + 1, y = BlockY(b);
        const int32_t c = b.column, r = b.row;
        // A left neighbour in play makes this block a middle piece if the right neighbour (in any
        // live state) also matches, else an end. With only a right match it is the start of the
        // run.
        if (LetterMatch(c - 1, r, b.letter, false))
            DrawLinkPiece(LetterMatch(c + 1, r, b.letter, true) ? LINK_MIDDLE : LINK_END, false, x, y);
        else if (LetterMatch(c + 1, r, b.letter, false))
            DrawLinkPiece(LINK_START, false, x, y);
        // The quarter turn puts the piece's left end at the bottom. So the lowest block of a
        // vertical run takes LINK_START, as the leftmost block of a row does, and the top block
        // takes LINK_END.
        if (LetterMatch(c, r - 1, b.letter, false))
            DrawLinkPiece(LetterMatch(c, r + 1, b.letter, true) ? LINK_MIDDLE : LINK_START, true, x, y);
        else if (LetterMatch(c, r + 1, b.letter, false))
            DrawLinkPiece(LINK_END, true, x, y);
    }
    White();
}

// Blocks in play go first, from their colour cell at u 63 + 21 * colour (colour 2 gives u 105),
// faded by 1 - flash while flashing. Blocks being removed go in a second pass so they lie on top.
// They show their removeStage frame from row v 161, one pixel higher, and group removals (state 2)
// use alpha 0.8.
void DrawBlocks() {
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
        if (b.state != 1) continue;
        if (b.flash != 0.0)
            DirectColour(1.0, 1.0, 1.0, 1.0 - b.flash);
        else
            White();
        DrawTexturedQuad(kCreditsSheetSlot, 63 + 21 * b.colour, 140, 20, 20, BlockX(b), BlockY(b));
    }
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
        if (b.state != 2 && b.state != 3) continue;
        DirectColour(1.0, 1.0, 1.0, b.state == 2 ? 0.8 : 1.0);
        DrawTexturedQuad(kCreditsSheetSlot, 63 + 21 * b.removeStage, 161, 20, 20, BlockX(b), BlockY(b) - 1);
    }
    White();
}

// Letters with no glyph cell, such as a space, are skipped. In contrast mode 1 the letter colour
// cycles with the front-end phase, and a flashing letter fades by 1 - flash like its block.
void DrawLetters() {
    const double p = Phase();
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
        if (b.state != 1 || b.letter == 0) continue;
        const int32_t cell = CreditsGlyphCell(b.letter);
        if (cell < 0) continue;
        if (b.flash != 0.0)
            DirectColour(1.0, 1.0, 1.0, 1.0 - b.flash);
        else if (AppliedContrastMode == 1)
            SetDrawColor(std::fabs(std::cos(p)), std::fabs(std::sin(p)), std::fabs(std::cos(p)), 1.0);
        else
            White();
        DrawGlyph(cell, BlockX(b), BlockY(b));
    }
    White();
}

// The board is 30 columns by 20 pixels from x 100 (up to 700) and 16 rows from y 114 (up to 434).
// The corner pieces, the stretched bars and the bottom bar sit around that area, and one more
// sheet piece is drawn at 383, 427 over the bottom bar.
void DrawFrame() {
    if (AppliedContrastMode == 1)
        SetDrawColor(0.3, 0.3, 0.3, 1.0);
    else
        White();
    const int s = kCreditsSheetSlot;
    DrawTexturedQuad(s, 247, 10, 8, 8, 98, 110);
    DrawTexturedQuad(s, 247, 0, 9, 8, 695, 110);
    DrawTexturedQuad(s, 247, 127, 9, 26, 98, 430);
    DrawTexturedQuad(s, 247, 99, 9, 26, 695, 430);
    Stretched(s, 106, 110, 695, 113, 242, 154, 12, 3);
    Stretched(s, 99, 118, 102, 430, 242, 1, 3, 17);
    Stretched(s, 700, 118, 703, 430, 242, 1, 3, 17);
    Stretched(s, 107, 431, 695, 456, 242, 154, 12, 25);
    DrawTexturedQuad(s, 189, 141, 37, 32, 383, 427);
    White();
}

// All panel text sits on the bottom bar at y 432, and style is passed straight through to
// DrawGlyphText.
void PanelText(const char* text, int32_t x, int32_t style) {
    DrawGlyphText(text, 0, 0, 1, 0, nullptr, 0, style, 0, x, 432, 1.0, 1.0);
}

// With highScoreListMode 0 only the score and the last points are shown. Otherwise the left side
// shows either local and global best values or the local top score, and the score and last points
// move right to 427 and 574.
void DrawScorePanel() {
    const PuzzleStateRecord& s = S();
    char text[64];
    if (GameSettings.highScoreListMode == 0) {
        std::snprintf(text, sizeof text, "Score: %u", s.puzzleScore);
        PanelText(text, 115, 0);
        std::snprintf(text, sizeof text, "Last: %d", s.lastPoints);
        PanelText(text, 429, 0);
        return;
    }
    const ScoreEntry& local = LocalScoreBlocks[kSpecialScoreBlock].records[kPuzzleRecordSlot];
    const ScoreEntry& global = GlobalScoreBlocks[kSpecialGlobalBlock].records[kPuzzleRecordSlot];
    // The global value is shown only when online scores are on, both of these server times are
    // nonzero and the global record holds a value; otherwise the local top score is shown alone.
    if (GameSettings.onlineScoresOn && GlobalServerTimes[0] != 0 && GlobalServerTimes[13] != 0 &&
        global.value != 0) {
        // Values of at least 10,000,000 have eight digits. When both values are that wide, the
        // separator shrinks to a space. The x positions shift so both texts fit, e.g. only the
        // local value wide gives 110 and 249.
        constexpr uint32_t kWide = 10000000;
        const bool localWide = local.value >= kWide, globalWide = global.value >= kWide;
        const char* separator = localWide && globalWide ? " " : ": ";
        int32_t lx = 113, gx = 246;
        if (localWide && globalWide)
            lx = 108, gx = 242;
        else if (globalWide)
            lx = 110, gx = 239;
        else if (localWide)
            lx = 110, gx = 249;
        // Bit 1 of the global record's flags selects text style 2, otherwise bit 2 selects style
        // 4, else style 0.
        const int32_t style = (global.flags & 1) ? 2 : (global.flags & 2) ? 4 : 0;
        std::snprintf(text, sizeof text, "Local%s%u", separator, local.value);
        PanelText(text, lx, 0);
        std::snprintf(text, sizeof text, "Global%s%u", separator, global.value);
        PanelText(text, gx, style);
    } else {
        std::snprintf(text, sizeof text, "Top score: %u", local.value);
        PanelText(text, 115, 0);
    }
    std::snprintf(text, sizeof text, "Score: %u", s.puzzleScore);
    PanelText(text, 427, 0);
    std::snprintf(text, sizeof text, "Last: %d", s.lastPoints);
    PanelText(text, 574, 0);
}

// The board number is shown as one more than stored. Cell 70 + board is the digit board + 1, since
// CreditsGlyphCell puts '0' at 69, so board 9 is drawn as cells 70 and 69, "10". It is half
// transparent except in contrast mode 1.
void DrawBoardNumber() {
    if (AppliedContrastMode == 1)
        White();
    else
        DirectColour(1.0, 1.0, 1.0, 0.5);
    const int32_t board = S().boardNumber;
    if (board >= 0 && board <= 8) {
        DrawGlyph(70 + board, 391, 434);
    } else if (board == 9) {
        DrawGlyph(70, 385, 434);
        DrawGlyph(69, 394, 434);
    }
    White();
}

// The set whose buttons are not active wins while its buttons are shown. Otherwise the active set
// (bit 0 of buttonSet) is drawn when the game is over, paused or its buttons are shown. At most
// three buttons are drawn.
void DrawButtons() {
    const PuzzleStateRecord& s = S();
    HoverButton = 0;
    const int32_t active = s.buttonSet & 1, other = 1 - active;
    int32_t set = -1;
    if (s.buttonsShown[other])
        set = other;
    else if (s.gameOver || s.pauseState == 2 || s.buttonsShown[active])
        set = active;
    if (set >= 0) {
        for (int32_t i = 0; i < s.buttonCounts[set] && i < 3; i++) {
            const PuzzleButton& b = s.puzzleButtons[set][i];
            DrawPuzzleButton(i, b.x, b.y, b.action, s.buttonSlide[set]);
        }
    }
    // No button was hovered this frame, so the next hover is spoken again.
    if (HoverButton == 0) CreditsPuzzleState.state.skipHoverSpeech = 0;
}

// The frame of a cell: four bars around (cx, cy)..(cx + 20, cy + 20).
void CellFrame(int32_t cx, int32_t cy, int32_t t, int32_t e) {
    const int32_t down = static_cast<int32_t>(1.25 * e), up = static_cast<int32_t>(1.1 * e);
    Box(cx - e, cy + 1 - down, cx + 1 + t, cy + 20 + up);
    Box(cx + 20 - t, cy + 1 - down, cx + 21 + e, cy + 20 + up);
    Box(cx + 1, cy - e, cx + 20, cy + 1 + t);
    Box(cx + 1, cy + 20 - t, cx + 20, cy + 21 + e);
}

// Brightness swings between 0.6 and 1.0 with the phase.
double Pulse() { return 0.6 + 0.4 * std::fabs(std::cos(Phase())); }

// The column's first row holding a block, 15 when it has none.
int32_t FirstRow(int32_t column) {
    for (int32_t row = 0; row < kPuzzleRows; row++) {
        int32_t b = PuzzleBlockAt(column, row);
        if (b >= 0 && CreditsPuzzleState.blocks[b].state != 0) return row;
    }
    return kPuzzleRows - 1;
}

// The direction arrow of the menu alphabet: a black outline from outlineLeft
// (two pixels further left when the scan runs backwards), then the arrow in
// the given grey two pixels in, both centred on y.
void DrawArrow(double outlineLeft, double y, double grey) {
    const bool forward = S().scanAxis > 0;
    const double u0 = forward ? 216 : 227, u1 = forward ? 227 : 216, v0 = 116, v1 = 103;
    const double outline = forward ? outlineLeft : outlineLeft - 2.0, inner = outlineLeft + 2.0;
    DirectColour(0.0, 0.0, 0.0, 1.0);
    SheetQuad(kMenuAlphabetSlot, outline, y - 8.5, outline + 17, y + 8.5, {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
    SetDrawColor(grey, grey, grey, 1.0);
    SheetQuad(kMenuAlphabetSlot, inner, y - 6.5, inner + 11, y + 6.5, {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
    White();
}

// Squares of 24 pixels every 29 pixels, so 5 squares span 140 pixels.
void SquareRow(int32_t count, int32_t x0, int32_t y) {
    for (int32_t k = 0; k < count; k++) Box(x0 + 29 * k, y, x0 + 29 * k + 24, y + 24);
}

// A number as five rows of squares, one row per leading digit.
void DrawSquareDigits(const char* digits, int32_t x0) {
    static const int32_t kRows[5] = {444, 473, 502, 531, 560};
    for (int32_t i = 0; i < 5; i++) SquareRow(digits[i] - '0', x0, kRows[i]);
}

// Each block in play is a solid square in one of six fixed colours (colour taken mod 6). Linked
// lettered blocks drop to alpha 0.3 while their phase cosine is above 0.5, and blocks being
// removed are plain white squares drawn after the rest.
void DrawLargeBlocks() {
    static const double kColours[kPuzzleMaxColours][3] = {{1, 0.2, 0.2}, {0.2, 1, 0.2}, {0.2, 0.2, 1},
                                                           {1, 1, 0.3},   {0.3, 1, 1},   {1, 0.3, 1}};
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
        if (b.state != 1) continue;
        const double* c = kColours[b.colour % kPuzzleMaxColours];
        const bool dim = b.letterLinks != 0 && std::cos(b.letter + 2.0 * Phase()) > 0.5;
        SetDrawColor(c[0], c[1], c[2], dim ? 0.3 : 1.0);
        Box(LargeX(b), LargeY(b), LargeX(b) + 24, LargeY(b) + 24);
    }
    White();
    for (const PuzzleBlock& b : CreditsPuzzleState.blocks)
        if (b.state == 2 || b.state == 3) Box(LargeX(b), LargeY(b), LargeX(b) + 24, LargeY(b) + 24);
}

}  // namespace

// A..Z map to cells 0..25, a..z to 29..54 (e.g. 'c' gives 31), the marks in kMarks to 58..68,
// digits to 69..78 and '(' ')' '@' to 79..81. Any other byte gives -1, which every caller skips.
int32_t CreditsGlyphCell(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 29 + (c - 'a');
    if (c >= '0' && c <= '9') return 69 + (c - '0');
    static const char kMarks[] = "!?.,:;-+'&%";
    for (int32_t i = 0; kMarks[i]; i++)
        if (c == static_cast<unsigned char>(kMarks[i])) return 58 + i;
    if (c == '(') return 79;
    if (c == ')') return 80;
    if (c == '@') return 81;
    return -1;
}

// In contrast mode 2 the large board replaces everything.
void DrawPuzzleScreen() {
    if (AppliedContrastMode == 2) {
        DrawPuzzleBoardLarge();
        return;
    }
    DrawBlocks();
    DrawLinks();
    DrawLetters();
    // The key cursor is drawn under the frame here; in contrast setting 1 it is drawn again after
    // the frame so the frame does not cover it.
    if (!PointerInUse()) {
        if (ScanFrames())
            DrawPuzzleColumnMarker();
        else if (PuzzleKeyCursorShown)
            DrawPuzzleCursor();
    }
    DrawFrame();
    DrawScorePanel();
    DrawBoardNumber();
    if (GameSettings.contrastMode == 1 && !PointerInUse() && !ScanFrames()) DrawPuzzleCursor();
    DrawButtons();
    DrawPointPopups();
}

// The column marker is drawn before the blocks, so they cover it, and the key cursor after them.
// Letters are drawn in black, inset by 2 and 3, only when blendMode is below 2.
void DrawPuzzleBoardLarge() {
    const PuzzleStateRecord& s = S();
    if (!PointerInUse() && ScanFrames()) DrawPuzzleColumnMarkerLarge();
    DrawLargeBlocks();
    if (!PointerInUse() && !ScanFrames()) DrawPuzzleCursorLarge();
    if (GameSettings.blendMode < 2) {
        SetDrawColor(0.0, 0.0, 0.0, 1.0);
        for (const PuzzleBlock& b : CreditsPuzzleState.blocks) {
            if (b.state != 1 || b.letter == 0) continue;
            const int32_t cell = CreditsGlyphCell(b.letter);
            if (cell >= 0) DrawGlyph(cell, LargeX(b) + 2, LargeY(b) + 3);
        }
    }
    White();
    char digits[16];
    // The score is zero-padded to eight digits and its first five become rows of squares, e.g.
    // 1,234,567 gives "01234567". Scores of 100,000,000 or more are shown as 89999999.
    std::snprintf(digits, sizeof digits, "%08u", s.puzzleScore >= 100000000u ? 89999999u : s.puzzleScore);
    DrawSquareDigits(digits, 30);
    SetDrawColor(1.0, 1.0, 0.3, 1.0);
    // Last points are held to 0..8999999 and padded to seven digits before their first five become
    // rows.
    const int32_t last = s.lastPoints >= 10000000 ? 8999999 : std::max(s.lastPoints, 0);
    std::snprintf(digits, sizeof digits, "%07d", last);
    DrawSquareDigits(digits, 340);
    White();
    // One box per board reached, three to a row every 40 pixels from (650, 455), e.g. board 4
    // gives three boxes and then two.
    for (int32_t k = 0; k < s.boardNumber + 1 && k < 10; k++)
        Box(650 + 40 * (k % 3), 455 + 40 * (k / 3), 650 + 40 * (k % 3) + 35, 455 + 40 * (k / 3) + 35);
    DrawButtons();
    DrawPointPopups();
}

// Label entries are indexed by the button's action, and each gives the label's sheet area, its x
// and the value put into HoverButton.
void DrawPuzzleButton(int32_t index, int32_t x, int32_t y, int32_t action, double appear) {
    struct Label {
        int slot, u, v, w, h, x, hover;
    };
    static const Label kLabels[7] = {
        {0, 0, 0, 0, 0, 0, 0},
        {kHeadingStripFirstSlot + 6, 141, 177, 110, 44, 345, 10},
        {kHeadingStripFirstSlot + 2, 204, 10, 50, 34, 375, 2},
        {kHeadingStripFirstSlot + 3, 169, 0, 88, 42, 356, 12},
        {kCreditsSheetSlot, 0, 182, 104, 33, 348, 13},
        {kCreditsSheetSlot, 105, 182, 83, 33, 359, 14},
        {kHeadingStripFirstSlot + 6, 8, 177, 125, 44, 337, 1},
    };
    const PuzzleStateRecord& s = S();
    const bool pointer = PointerInUse();
    // With the pointer in use, the button is highlighted while the pointer is inside its 142 by 62
    // area; with keys, while it is the selected index.
    const bool highlighted = pointer ? InputEvent.x >= x && InputEvent.x <= x + 142 && InputEvent.y >= y &&
                                           InputEvent.y <= y + 62
                                     : NameEntryState.selected == index;
    const bool veryHigh = GameSettings.contrastMode == 2;
    // At very high contrast a highlighted button is drawn inverted, steadily while a key repeats
    // or the pointer is used, otherwise blinking with the phase.
    const bool inverted =
        veryHigh && highlighted && (FrontEndKeyRepeat != 0.0 || pointer || std::cos(2.0 * Phase()) > 0.3);
    if (!veryHigh)
        DirectColour(0.0, 0.0, 0.0, 0.5 * appear);
    else if (inverted)
        White();
    else
        SetDrawColor(0.0, 0.0, 0.0, 1.0);
    Box(x + 5, y + 5, x + 137, y + 58);
    // The face's u strip is chosen by state: 113 for the pending action, 185 highlighted, 41
    // plain.
    const double u0 = s.pendingButtonAction == action ? 113 : highlighted ? 185 : 41, u1 = u0 + 71;
    if (inverted)
        SetDrawColor(0.0, 0.0, 0.0, 1.0);
    else
        White();
    // Both halves flip the strip vertically, and the left half also mirrors it horizontally, so
    // the two 71-pixel halves make one symmetric 142-pixel face.
    SheetQuad(kGreatscoreSheetSlot, x, y, x + 71, y + 62, {u1, 254}, {u1, 192}, {u0, 192}, {u0, 254});
    SheetQuad(kGreatscoreSheetSlot, x + 71, y, x + 142, y + 62, {u0, 254}, {u0, 192}, {u1, 192}, {u1, 254});
    // Actions outside 1..6 get the face with no label.
    if (action < 1 || action > 6) {
        White();
        return;
    }
    const Label& label = kLabels[action];
    // A hover is reported only at game over or pause and once actionDelay has run out.
    if (highlighted && (s.gameOver || s.pauseState == 2) && s.actionDelay == 0.0) HoverButton = label.hover;
    DrawTexturedQuad(label.slot, label.u, label.v, label.w, label.h, label.x, y + 10);
    White();
}

// The cursor uses the same grid as BlockX without the slide offsets. In contrast mode 1 it
// alternates white and yellow, with bars 2 thick reaching 4..8 pixels out.
void DrawPuzzleCursor() {
    if (CursorHidden()) return;
    const PuzzleStateRecord& s = S();
    const double p = Phase();
    const int32_t cx = 20 * s.cursorColumn + 100, cy = 20 * s.cursorRow + 114;
    if (AppliedContrastMode == 1) {
        if (std::sin(3.0 * p) >= 0.0)
            White();
        else
            SetDrawColor(0.9, 0.9, 0.0, 1.0);
        CellFrame(cx, cy, 2, static_cast<int32_t>(4.0 + 4.0 * std::fabs(std::cos(1.6 * p))));
    } else {
        const double c = Pulse();
        SetDrawColor(c, c, c, 1.0);
        CellFrame(cx, cy, 0, 0);
    }
    White();
}

// Outlines the cursor's column from its first occupied row down to the board's bottom at 434,
// thicker in contrast mode 1. cursorMode 1 adds a band across the full row from 100 to 700.
// cursorMode 2 adds the arrow at 274.5 + 10 * r0, halfway between the column's top 114 + 20 * r0
// and 435.
void DrawPuzzleColumnMarker() {
    if (CursorHidden()) return;
    const PuzzleStateRecord& s = S();
    const double c = Pulse();
    SetDrawColor(c, c, c, 1.0);
    const int32_t t = AppliedContrastMode == 1 ? 4 : 0;
    const int32_t r0 = FirstRow(s.cursorColumn);
    const int32_t cx = 20 * s.cursorColumn + 100;
    Box(cx, 115 + 20 * r0, cx + 1 + t, 434);
    Box(cx + 20 - t, 115 + 20 * r0, cx + 21, 434);
    Box(cx + 1, 114 + 20 * r0, cx + 20, 115 + 20 * r0 + t);
    Box(cx + 1, 434 - 2 * t, cx + 20, 435);
    if (s.cursorMode == 1) {
        const int32_t ry = 114 + 20 * s.cursorRow;
        Box(100, ry + 1, 101 + t, ry + 20);
        Box(700 - t, ry + 1, 701, ry + 20);
        Box(101, ry, 700, ry + 1 + t);
        Box(101, ry + 20 - t, 700, ry + 21);
    } else if (s.cursorMode == 2) {
        DrawArrow(cx + 4, 274.5 + 10 * r0, c);
    }
    White();
}

// Without key repeat the cursor blinks off while the cosine of the phase is below -0.3. It sits 2
// pixels inside the 24-pixel block square.
void DrawPuzzleCursorLarge() {
    if (CursorHidden()) return;
    if (FrontEndKeyRepeat == 0.0 && std::cos(Phase()) < -0.3) return;
    const PuzzleStateRecord& s = S();
    White();
    const int32_t x = 26 * s.cursorColumn + 13, y = 26 * s.cursorRow + 13;
    Box(x, y, x + 20, y + 20);
}

// The column box spans the block squares with 2 pixels to spare on each side. The arrow's x is the
// column centre 26 * column + 23 less half the 17-pixel outline, and its y is halfway between the
// first row's top and 427.
void DrawPuzzleColumnMarkerLarge() {
    if (CursorHidden()) return;
    const PuzzleStateRecord& s = S();
    White();
    const int32_t r0 = FirstRow(s.cursorColumn);
    Box(26 * s.cursorColumn + 9, 9 + 26 * r0, 26 * s.cursorColumn + 37, 427);
    if (s.cursorMode == 1) Box(9, 9 + 26 * s.cursorRow, 764, 37 + 26 * s.cursorRow);
    if (s.cursorMode == 2) DrawArrow(26 * s.cursorColumn + 23 - 8.5, (9 + 26 * r0 + 427) / 2.0, 1.0);
}
