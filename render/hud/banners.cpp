/*
 * Draws the end-of-run banners. In very high contrast this is only a block-letter word on game
 * over. Otherwise the result panel is drawn on game over or during the ending fade, and then the
 * bottom strip with its scrolling result sentence. ComposePanel picks texture pieces for the
 * outcome (bonus game won or lost, bonus goal, last-stage ending, plain game over) and for the
 * control scheme. DrawResultPanel then draws each row either fading, while the glow timer is above
 * 30, or settled with shadows and pulses. GameStepState.bannerOffset moves the strip and sentence
 * vertically, and resultTicker sets the sentence's x.
 */
#include "render/hud/banners.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/input.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "game/bonus/balloons.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/run/game_over.h"
#include "game/run/game_step.h"
#include "game/run/run_controls.h"
#include "game/scenes/scenes.h"
#include "render/colour.h"
#include "render/hud/hud_quads.h"
#include "render/primitives.h"
#include "render/stage/scene_layers.h"
#include "render/text.h"

namespace {

// ---- The block words of very high contrast ----

// 5 x 7 letters, one string per row, '#' a set cell.
struct BlockLetter {
    char letter;
    const char* rows[7];
};
// Only these fifteen letters can be drawn. A character missing here is skipped but still takes up
// its letter position.
constexpr BlockLetter kBlockLetters[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
};

const BlockLetter* FindLetter(char c) {
    for (const BlockLetter& l : kBlockLetters)
        if (l.letter == c) return &l;
    return nullptr;
}

// Each grid cell is 18 px. A letter is 5 cells plus one blank cell, so in "GAME" at x 152 the "A"
// starts at 152 + 18 x 6 = 260.
constexpr int kCellPitch = 18;
constexpr int kLetterPitch = 6;  // cells from one letter to the next

constexpr int kLetterRows = 7;
// A two-line word is one bitmap of 14 rows: the second line's rows follow
// the first's, and the line sits a further 50 px lower and 9 px right, so
// the two lines never cover each other.
constexpr int kSecondLineDrop = kLetterRows * kCellPitch + 50;

// One pass over a word of one or two lines: a block of w x h at (dx, dy)
// within every set cell.
void DrawBlockWordPass(const char* const lines[2], int x, int y, int dx, int dy, int w, int h) {
    // A null second line ends the loop, so one-line words need only lines[0].
    for (int line = 0; line < 2 && lines[line]; line++) {
        const int lineX = x + 9 * line, lineY = y + kSecondLineDrop * line;
        for (int i = 0; lines[line][i]; i++) {
            const BlockLetter* letter = FindLetter(lines[line][i]);
            if (!letter) continue;
            for (int row = 0; row < kLetterRows; row++)
                for (int col = 0; col < 5; col++) {
                    if (letter->rows[row][col] != '#') continue;
                    const int left = lineX + kCellPitch * (kLetterPitch * i + col) + dx;
                    const int top = lineY + kCellPitch * row + dy;
                    // The box can be wider than the 18 px pitch, so neighbouring set cells merge
                    // into solid strokes.
                    DrawBox(left, top, left + w, top + h);
                }
        }
    }
}

// A tie between balloons and the guest score is not a win, and ComposePanel then treats the bonus
// game as lost.
bool GameWon() { return InBonusStage(BONUS_GAME) && BalloonCount > GuestScore; }
bool BonusGoalReached() {
    // The mall goal needs at least 199 floors.
    return (InBonusStage(BONUS_HEAVEN) && StageGoalReached) || (InBonusStage(BONUS_MALL) && MallFloorCount > 198);
}
// The ending sequence of the last stage's completed fall.
bool InEndingSequence() { return StageIndex < kBonusStage && FallCompleted; }

void DrawBlockWord() {
    const char* lines[2] = {nullptr, nullptr};
    int x, y;
    double r = 1.0, g = 0.3, b = 0.3;
    // The checks run in priority order: bonus game, control scheme 2, bonus goal, then plain game
    // over. Each case picks its own x to place its word.
    if (InBonusStage(BONUS_GAME)) {
        lines[0] = GameWon() ? "WIN" : "LOSE";
        x = GameWon() ? 203 : 212;
        y = 195;
        // The comma operator sets both channels, so the colour becomes green (0.3, 1.0, 0.3).
        if (GameWon()) r = 0.3, g = 1.0;
    } else if (ControlScheme == 2) {
        lines[0] = "END";
        x = 212;
        y = 101;
    } else if (BonusGoalReached()) {
        lines[0] = "THE";
        lines[1] = "END";
        x = 203;
        y = 120;
        r = 0.3, g = 1.0;
    } else {
        lines[0] = "GAME";
        lines[1] = "OVER";
        x = 152;
        y = 120;
    }
    SetDrawColor(r, g, b, 1.0);
    // The coloured pass draws 28 x 29 blocks. The white pass then draws 18 x 18 blocks 5 px inside
    // them, so each cell shows a white core with a coloured rim: cell x..x+28 in colour, x+5..x+23
    // in white.
    DrawBlockWordPass(lines, x, y, 0, 0, 28, 29);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    DrawBlockWordPass(lines, x, y, 5, 5, 18, 18);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// ---- The result panel ----

struct Piece {
    // slot is the texture slot, u, v, w, h are the source texel rectangle, and x, y are the screen
    // position of its top left.
    int slot;
    int u, v, w, h;
    double x, y;
};
constexpr int Sheet(int n) { return kHeadingSheetSlot + n; }
constexpr int kMantle = kReducedKeySheetSlot;

using Row = std::vector<Piece>;

void Shift(Row& row, double dx, double dy) {
    for (Piece& p : row) p.x += dx, p.y += dy;
}

// A row whose first piece is replaced by another picture moved by (dx, dy)
// and whose other pieces move by (restDx, restDy).
void ReplaceFirst(Row& row, int slot, int u, int v, int w, int h, double dx, double dy, double restDx,
                  double restDy) {
    if (row.empty()) return;
    // With a joystick on the regular layout, the first piece at (286, 321) becomes a 55 x 33 piece
    // at (299, 317). The remaining pieces move 12 px left, so 366 becomes 354.
    row[0] = {slot, u, v, w, h, row[0].x + dx, row[0].y + dy};
    for (size_t i = 1; i < row.size(); i++) row[i].x += restDx, row[i].y += restDy;
}

const Row kRegularRow1 = {{Sheet(3), 167, 118, 80, 39, 286, 321},
                          {Sheet(0), 157, 212, 30, 28, 366, 324},
                          {Sheet(2), 140, 62, 42, 37, 397, 324},
                          {Sheet(0), 189, 206, 67, 42, 440, 318}};
const Row kRegularRow2 = {{Sheet(3), 157, 156, 92, 39, 290, 360},
                          {Sheet(0), 157, 212, 30, 28, 383, 363},
                          {Sheet(3), 169, 0, 87, 43, 415, 357}};
const Row kWonRow1 = {{Sheet(3), 167, 118, 80, 39, 279, 291},
                      {Sheet(0), 157, 212, 30, 28, 359, 294},
                      {Sheet(4), 88, 173, 57, 44, 390, 286},
                      {Sheet(0), 189, 206, 67, 42, 447, 288}};
const Row kWonRow2 = {{Sheet(3), 157, 156, 92, 39, 311, 338},
                      {Sheet(0), 157, 212, 30, 28, 404, 341},
                      {Sheet(2), 204, 10, 50, 34, 436, 335}};
// One switch: the two choices as single words.
const Row kSwitchRow1 = {{Sheet(6), 142, 177, 108, 43, 346, 309}};
const Row kSwitchRow2 = {{Sheet(3), 170, 0, 86, 41, 357, 355}};
const Row kSwitchWonRow1 = {{Sheet(6), 8, 177, 125, 44, 338, 286}};
const Row kSwitchWonRow2 = {{Sheet(2), 204, 10, 50, 34, 375, 335}};
// The last stage's ending.
const Row kEndingRow1 = {{Sheet(1), 12, 120, 67, 41, 328, 211}, {Sheet(1), 12, 163, 70, 41, 396, 211}};
const Row kEndingKeysRow2 = {{Sheet(3), 167, 118, 80, 39, 316, 260},
                             {Sheet(0), 157, 212, 30, 28, 397, 263},
                             {Sheet(2), 204, 10, 50, 34, 429, 257}};
const Row kEndingSwitchRow2 = {{Sheet(2), 205, 0, 48, 43, 374, 253}};

struct Panel {
    Row rows[3];  // the title and the two instruction rows
};

bool JoystickPlayer() {
    // keyInputs / 2 is integer division: with 5 key inputs, 3 joystick inputs are enough.
    return ControlScheme == 1 && GameSettings.frameworkSettings[OPT_JOYSTICK] != 0 &&
           InputUseCounters.joystickInputs > InputUseCounters.keyInputs / 2;
}

Panel ComposePanel() {
    Panel panel;
    const bool ending = InEndingSequence();
    const bool won = GameWon(), lost = InBonusStage(BONUS_GAME) && !won, goal = BonusGoalReached();
    if (won)
        panel.rows[0] = {{Sheet(3), 0, 119, 147, 70, 323, 200}};
    else if (lost)
        panel.rows[0] = {{Sheet(3), 0, 196, 256, 56, 268, 206}};
    else if (goal)
        panel.rows[0] = {{Sheet(2), 0, 100, 256, 63, 272, 200}};
    else
        panel.rows[0] = {{Sheet(0), 0, 0, 256, 120, 145, 175}, {Sheet(1), 0, 0, 256, 120, 402, 175}};
    // In the ending sequence the title is raised 100 px.
    if (ending) Shift(panel.rows[0], 0, -100);
    // Control scheme 2 and demo runs get only the title, and the instruction rows stay empty.
    if (ControlScheme == 2 || DemoRunActive) return panel;

    const bool oneSwitch = ControlScheme >= 7 && ControlScheme <= 9;
    if (ending) {
        panel.rows[1] = kEndingRow1;
        panel.rows[2] = oneSwitch ? kEndingSwitchRow2 : kEndingKeysRow2;
        // The ending rows skip the per-scheme replacements and the lift below.
        return panel;
    }
    const bool wonLayout = won || goal;
    if (oneSwitch) {
        panel.rows[1] = wonLayout ? kSwitchWonRow1 : kSwitchRow1;
        panel.rows[2] = wonLayout ? kSwitchWonRow2 : kSwitchRow2;
    } else {
        panel.rows[1] = wonLayout ? kWonRow1 : kRegularRow1;
        panel.rows[2] = wonLayout ? kWonRow2 : kRegularRow2;
        // JoystickPlayer needs scheme 1, so this replacement never combines with the scheme 5 and
        // 6 ones below.
        if (JoystickPlayer()) ReplaceFirst(panel.rows[1], Sheet(6), 174, 84, 55, 33, 13, -4, -12, 0);
        if (ControlScheme == 5 || ControlScheme == 6)
            ReplaceFirst(panel.rows[2], kMantle, 184, 131, 54, 43, 19, 4, -19, 8);
        if (ControlScheme == 6) ReplaceFirst(panel.rows[1], kMantle, 177, 81, 72, 43, 4, -4, -4, 0);
    }
    // Instruction rows rise 40 px for a lost bonus game and 10 px for a reached goal.
    const double lift = lost ? -40 : goal ? -10 : 0;
    for (int r = 1; r < 3; r++) Shift(panel.rows[r], 0, lift);
    return panel;
}

// A piece drawn sx times its width and sy times its height from (left, top).
void DrawPiece(const Piece& p, double left, double top, double sx, double sy) {
    DrawTexturedQuadScaled(p.slot, p.u, p.v, p.w, p.h, left, top, sx, sy);
}

// While the panel fades in: translucent, the title growing about its middle.
void DrawFadingRow(const Row& row, bool title, double timer) {
    // Alpha reaches 0 at timer 40: timer 35 gives 0.5.
    const double alpha = 1.0 - (timer - 30.0) / 10.0;
    // Only the title grows: timer 40 scales it by 1.05 about the centre of its bounding box, and
    // other rows keep scale 1.
    const double s = title ? 1.0 + 0.5 * (timer - 30.0) / 100.0 : 1.0;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Piece& p : row) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.w), y1 = std::max(y1, p.y + p.h);
    }
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    SetDrawColor(1.0, 1.0, 1.0, alpha);
    for (const Piece& p : row) DrawPiece(p, cx + (p.x - cx) * s, cy + (p.y - cy) * s, s, s);
}

void DrawSettledRow(const Row& row, bool pulsing, double timer) {
    // Settled rows ramp in over the first five timer units: timer 2 gives alpha 0.4.
    const double alpha = timer <= 5.0 ? timer / 5.0 : 1.0;
    const double grey = GameSettings.contrastMode == kContrastHigh && InBonusStage(BONUS_MALL) ? 0.4 : 1.0;
    // Every bonus stage except BONUS_VOID gets a dark brown shadow offset by 2 px at 75% of the
    // row's alpha.
    const bool shadow = StageIndex == kBonusStage && DifficultyIndex != BONUS_VOID;
    for (const Piece& p : row) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (shadow) {
            SetDrawColor(0.3, 0.1, 0.0, 0.75 * alpha);
            DrawTexturedQuad(p.slot, p.u, p.v, p.w, p.h, x + 2, y + 2);
        }
        if (pulsing) {
            const double c = std::cos(EndScanPhase);
            // Two translucent enlarged copies (alpha 0.3 and 0.6) pulse with cos of the phase. At
            // c = -1 the first is 1.4 wide and 1.8 tall, and at c = 1 both are exactly the piece
            // size.
            const double passes[2][3] = {{0.3, 1.2 - 0.2 * c, 1.4 - 0.4 * c}, {0.6, 1.1 - 0.1 * c, 1.2 - 0.2 * c}};
            for (const auto& pass : passes) {
                const double w = p.w * pass[1], h = p.h * pass[2];
                SetDrawColor(grey, grey, grey, pass[0] * alpha);
                // Each copy is centred horizontally, while 55% of its extra height goes above the
                // piece.
                DrawPiece(p, x - (w - p.w) / 2, y - 0.55 * (h - p.h), pass[1], pass[2]);
            }
        }
        SetDrawColor(grey, grey, grey, alpha);
        DrawTexturedQuad(p.slot, p.u, p.v, p.w, p.h, x, y);
    }
}

void DrawResultPanel() {
    // In the ending, choice 1 is forced, so under one-switch the second instruction row pulses.
    if (InEndingSequence()) EndScanChoice = 1;
    const Panel panel = ComposePanel();
    const double timer = GameStepState.resultGlow;
    const bool oneSwitch = ControlScheme >= 7 && ControlScheme <= 9;
    for (int r = 0; r < 3; r++) {
        if (timer > 30.0)
            DrawFadingRow(panel.rows[r], r == 0, timer);
        else
            DrawSettledRow(panel.rows[r], oneSwitch && r == EndScanChoice + 1, timer);
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// ---- The strip and the sentence ----

void DrawStripAndSentence() {
    // The offset is truncated, and the strip spans y 568 - s to 601 - s.
    const int s = static_cast<int>(GameStepState.bannerOffset);
    const bool listShown = GameSettings.highScoreListMode != 0;
    if (GameSettings.hudOn && listShown) {
        const int slot = Sheet(6);
        const double top = 568 - s, bottom = 601 - s;
        // Before the goal or the ending, three copies of the 242 texel piece build the strip.
        // After that, a single narrower slice is stretched across all 800 px.
        if (!StageGoalReached && !EndingActive) {
            DrawSheetQuad(slot, 14, 223, 242, 33, 642, top, 400, bottom);
            DrawSheetQuad(slot, 14, 223, 242, 33, 158, top, 400, bottom);
            DrawSheetQuad(slot, 14, 223, 242, 33, 0, top, 242, bottom);
        } else {
            DrawSheetQuad(slot, 30, 223, 226, 33, 0, top, 800, bottom);
        }
        if (GameSettings.contrastMode == kContrastHigh) {
            SetDrawColor(0.2, 0.0, 0.0, 0.8);
            // High contrast darkens the lower band, y 575..601, behind the sentence.
            DrawBox(0, 575 - s, 800, 601 - s);
            SetDrawColor(1.0, 1.0, 1.0, 1.0);
        }
    }
    // With the high score list mode at 0, neither the strip nor the sentence is drawn.
    if (!listShown) return;
    const int style = GameSettings.contrastMode == kContrastHigh ? 2 : 0;
    // The sentence's x is the truncated ticker, and style 2 is used under high contrast.
    DrawGlyphText(ResultText, 0, 0, 1, 0, nullptr, 0, style, 0, std::trunc(GameStepState.resultTicker), 575 - s,
                  1.0, 1.0);
}

}  // namespace

void DrawStageBanners() {
    if (BannersHidden) return;
    // Very high contrast draws no strip. It shows the block word, and only on game over.
    if (GameSettings.contrastMode == kContrastVeryHigh) {
        if (GameOverFlag) DrawBlockWord();
        return;
    }
    const bool endingFade = StageIndex < kBonusStage && EndingWalkState != 0 && FallCompleted && ScreenFadeAlpha != 0.0;
    if (!GameOverFlag && !endingFade) {
        // Outside the result cases, nothing is drawn once the offset is -71 or lower.
        if (GameStepState.bannerOffset <= -71.0) return;
    } else {
        DrawResultPanel();
    }
    DrawStripAndSentence();
}

// Returns ResultBannerShift negated, so a shift of -300 gives 300.
double ResultTickerWidth() { return -ResultBannerShift; }
