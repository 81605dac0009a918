// Drawing of the framework settings screen and of the global-score cache
// view: text over dark panels, no pictures of their own.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "game/hero/score_multiplier.h"
#include "platform/sys.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scores/online/online_state.h"
#include "scores/score_blocks.h"

namespace {

// Layout in canvas units: a row's y is listPosition * 15 + 122, e.g. listPosition 2 gives 152.
constexpr double kRowSpacing = 15.0;
constexpr double kRowTop = 122.0;
constexpr double kLabelX = 265.0;
constexpr double kValueRight = 495.0;
constexpr double kLetterRight = 525.0;
// Alpha of the trigger letters while key bindings are off.
constexpr double kDimmed = 0.4;
constexpr char kNoTime = '-';

// The value DrawGlyphText returns is used as the text's width at `scale`; DrawText passes the same
// arguments apart from the draw flag, tabular flag, position and alpha.
double MeasureText(const char* text, double scale = 1.0) {
    return DrawGlyphText(text, 0, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, scale, 1.0);
}

void DrawText(const char* text, double x, double y, double alpha = 1.0, uint8_t tabular = 0, double scale = 1.0) {
    DrawGlyphText(text, 0, tabular, 1, 0, nullptr, 0, 0, 0, x, y, scale, alpha);
}

// The scale at which a text of `width` at scale 1 fits into `room`.
double FittingScale(double width, double room) { return width > room && width > 0.0 ? room / width : 1.0; }

// A text drawn narrower when it would run past `right`.
void DrawTextWithin(const char* text, double x, double y, double right) {
    DrawText(text, x, y, 1.0, 0, FittingScale(MeasureText(text), right - x));
}

// A plain panel in canvas coordinates (y counted down from the top).
void DrawPanel(double x0, double y0, double x1, double y1, double r, double g, double b, double a) {
    // The quad takes y counted up from the bottom, hence the flip against kCanvasHeight. White is
    // restored afterwards so text drawn later is not tinted.
    BindUntextured();
    SetDrawColor(r, g, b, a);
    DrawUntexturedQuad(x0, kCanvasHeight - y1, x1, kCanvasHeight - y0);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// The band runs from 1 above the text's y to 14 below it, just inside the 15-unit row spacing.
void DrawHighlight(double x0, double y, double x1) { DrawPanel(x0, y - 1.0, x1, y + 14.0, 0.2, 0.3, 0.7, 0.9); }

void DrawTimerLine() {
    char text[80];
    switch (GameTimer.mode) {
        case 1: std::snprintf(text, sizeof text, "active timer: performance R%.9f", GameTimer.msPerCount); break;
        case 2:
            std::snprintf(text, sizeof text, "active timer: multimedia R%d", static_cast<int>(GameTimer.period));
            break;
        case 3: {
            uint32_t increment = 0;
            int32_t error = 0;
            if (Sys_SystemTimeIncrement(&increment, &error))
                std::snprintf(text, sizeof text, "active timer: system R%d", static_cast<int>(increment));
            else
                std::snprintf(text, sizeof text, "active timer: system E%d", static_cast<int>(error));
            break;
        }
        default: std::snprintf(text, sizeof text, "active timer: UNKNOWN"); break;
    }
    // Fitted between x 514 and 20 units before the canvas's right edge.
    DrawTextWithin(text, 514.0, 118.0, kCanvasWidth - 20.0);
}

void DrawRow(int row) {
    const FrameworkOptionRowRecord& record = FrameworkOptionTable[row];
    double y = record.listPosition * kRowSpacing + kRowTop;
    if (static_cast<int32_t>(record.sequence) == FrameworkSelectedSeq) {
        // Drawing also records the selected row's index, so FrameworkSelectedRow follows the
        // selection each frame.
        FrameworkSelectedRow = row;
        DrawHighlight(kLabelX - 7.0, y, kLetterRight + 7.0);
    }
    // Two extra bytes leave room for the ": " appended to the label.
    char label[kFrameworkOptionTextSize + 2] = "";
    FrameworkOptionOp(row, FOP_LABEL, 0, label, false);
    int32_t count = FrameworkOptionOp(row, FOP_COUNT, 0, nullptr, false);
    if (count > 0 && row != OPT_VIEW_GLOBAL_CACHE) {
        std::strcat(label, ": ");
        char name[kFrameworkOptionTextSize] = "";
        FrameworkOptionOp(row, FOP_VALUE_NAME, FrameworkOption(row), name, false);
        // A long label and value are drawn narrower so that they still meet
        // between the label's start and the value's right edge.
        double scale =
            FittingScale(MeasureText(label) + MeasureText(name) + 2.0 * MeasureText("."), kValueRight - kLabelX);
        double labelEnd = kLabelX + MeasureText(label, scale);
        double nameX = kValueRight - MeasureText(name, scale);
        double dotWidth = MeasureText(".", scale);
        char dots[kFrameworkOptionTextSize] = "";
        // The gap is filled with whole dots: with labelEnd 350, nameX 460 and a dot 4 wide, that
        // is 27 dots. The clamp keeps the count at least 0 when the texts overlap and leaves the
        // zeroed buffer's last byte as its terminator.
        int dotCount = dotWidth > 0.0 ? static_cast<int>((nameX - labelEnd) / dotWidth) : 0;
        dotCount = std::clamp(dotCount, 0, kFrameworkOptionTextSize - 1);
        std::memset(dots, '.', static_cast<size_t>(dotCount));
        DrawText(label, kLabelX, y, 1.0, 0, scale);
        DrawText(dots, labelEnd, y, 1.0, 0, scale);
        DrawText(name, nameX, y, 1.0, 0, scale);
    } else {
        DrawText(label, kLabelX, y);
    }
    // Rows that refuse a key draw no letter; a letter is right-aligned at kLetterRight and dimmed
    // while key bindings are off.
    if (record.defaultTriggerKey == kTriggerKeyRefused) return;
    uint8_t key = GameSettings.frameworkTriggerKeys[row];
    if (key < 'A' || key > 'Z') return;
    char letter[2] = {static_cast<char>(key), 0};
    DrawText(letter, kLetterRight - MeasureText(letter), y, FrameworkOption(OPT_KEY_BINDINGS) ? 1.0 : kDimmed);
}

void DrawCentred(const char* text, double y) { DrawText(text, 400.0 - MeasureText(text) / 2.0, y); }

// Button 0 is centred at x 330 and button 1 at x 470; the highlight follows FrameworkDialogButton
// with 8 units of margin on each side.
void DrawButtons(const char* first, const char* second, double y) {
    const char* labels[2] = {first, second};
    const double centres[2] = {330.0, 470.0};
    for (int i = 0; i < 2; i++) {
        double w = MeasureText(labels[i]);
        if (FrameworkDialogButton == i) DrawHighlight(centres[i] - w / 2.0 - 8.0, y, centres[i] + w / 2.0 + 8.0);
        DrawText(labels[i], centres[i] - w / 2.0, y);
    }
}

// The cache dialog draws the view opaque, with a strip of buttons below it. The proxy prompt shows
// the address as typed. A result note (20 and above) draws its two lines without buttons.
void DrawDialog() {
    int32_t state = FrameworkDialogState;
    if (state == kFrameworkCacheDialog) {
        DrawGlobalScoresCacheView(1);
        DrawPanel(180.0, 395.0, 630.0, 432.0, 0.0, 0.05, 0.1, 1.0);
        DrawButtons("UPDATE NOW", "RETURN", 408.0);
        return;
    }
    DrawPanel(96.0, 220.0, 704.0, 350.0, 0.05, 0.05, 0.2, 0.95);
    if (state == kFrameworkProxyDialog) {
        DrawText("Enter the location of your proxy:", 102.0, 240.0);
        DrawText(GameSettings.proxyAddress, 102.0, 265.0);
        DrawButtons("Yes", "No", 315.0);
        return;
    }
    const FrameworkDialogText* dialog = FindFrameworkDialogText(state);
    if (!dialog) return;
    DrawCentred(dialog->lines[0], 245.0);
    DrawCentred(dialog->lines[1], 265.0);
    if (state < kFrameworkFirstNote) DrawButtons("Yes", "No", 315.0);
}

// The global tables in the view's order, and the difficulty each belongs to
// (-1 none).
const char* const kTableNames[kGlobalTableStamps] = {
    "Very Easy", "Easy", "Hard", "Very Hard", "Freestyle", "The Mall", "The Game",
    "The Void",  "Heaven", "Mall 2", "Game 2", "Void 2", "Heaven 2", "Awards",
};
// Indexes 0..3 are the difficulties themselves; Freestyle (4) and Awards (13) have none. The eight
// stage tables 5..12 repeat the four difficulties, e.g. 10 ("Game 2") gives (10 - 5) % 4 = 1.
int32_t TableDifficulty(int index) {
    if (index == 4 || index >= 13) return -1;
    return index < 4 ? index : (index - 5) % 4;
}

// The table the current settings play for: a bonus stage's, Freestyle or the
// difficulty's own.
int CurrentTableIndex() {
    // The clamp keeps the index into stageSetting in range. Stage 8 picks tables 5..8 and stage 9
    // picks 9..12, e.g. difficulty 2 with stage 9 gives 11.
    int32_t difficulty = std::clamp(GameSettings.difficultyIndex, 0, 3);
    int32_t stage = GameSettings.stageSetting[difficulty];
    if (stage == 8) return difficulty + 5;
    if (stage == 9) return difficulty + 9;
    return FreestyleFlags ? 4 : difficulty;
}

// The table whose stamps a fetch of a server table index updates.
int StampOfFetch(int kind) { return kind <= 12 ? kind : (kind == 13 ? 0 : 13); }

// When the online client will next ask for a table, in its own seconds.
int64_t NextPlannedFetch(int index, int64_t now) {
    // A pending priority request for the table: now if it was never fetched, otherwise 100 seconds
    // after the fetch while no reply has come and 900 once one has. Before any reply for table 0
    // and this table, it is now or 70 seconds after the fetch. After that, the table being played
    // waits an hour after its reply, e.g. received 1000 and fetched 4500 give max(4600, 4570) =
    // 4600.
    int64_t fetched = GlobalFetchTimes[index], received = GlobalServerTimes[index];
    const ScoreRequestSlot& slot = PriorityRequestSlot;
    if (slot.inUse && slot.mode == 1 && StampOfFetch(slot.kind) == index) {
        if (fetched == 0) return now;
        return fetched + (received == 0 ? 100 : 900);
    }
    if (GlobalServerTimes[0] == 0 && received == 0) return OnlineUpdateNow ? now : fetched + 70;
    if (index == CurrentTableIndex()) return std::max(received + 3600, fetched + 70);
    if (index == 13) return std::max(received + 21600, fetched + 900);
    int64_t stale = (TableDifficulty(index) == GameSettings.difficultyIndex) ? 21600 : 86400;
    return std::max(received + stale, fetched + 900);
}

// One column: a number of seconds, or a mark for no time.
void AppendColumn(char* line, size_t size, bool known, int64_t seconds) {
    // Each column is 10 characters wide and right-aligned; clamping to nine digits keeps even
    // -999999999 within those 10 characters.
    size_t used = std::strlen(line);
    if (known)
        std::snprintf(line + used, size - used, "%10d", static_cast<int>(std::clamp<int64_t>(seconds, -999999999, 999999999)));
    else
        std::snprintf(line + used, size - used, "%10c", kNoTime);
}

}  // namespace

// An empty string results from a table out of range. A "next" time already past shows as 0, and
// that column shows the mark while online scores are off.
void FormatGlobalCacheColumns(int table, char* out, int size) {
    if (size <= 0) return;
    out[0] = 0;
    if (table < 0 || table >= kGlobalTableStamps) return;
    int64_t now = GetTimeSeconds();
    size_t room = static_cast<size_t>(size);
    AppendColumn(out, room, GlobalFetchTimes[table] != 0, now - GlobalFetchTimes[table]);
    AppendColumn(out, room, GlobalServerTimes[table] != 0, now - GlobalServerTimes[table]);
    AppendColumn(out, room, GameSettings.onlineScoresOn != 0,
                 std::max<int64_t>(0, NextPlannedFetch(table, now) - now));
}

void DrawFrameworkSettingsScreen() {
    // Order matters: the canvas is dimmed, then the title, timer and rows are drawn, and any
    // dialog is drawn last, on top.
    DrawPanel(0.0, 0.0, kCanvasWidth, kCanvasHeight, 0.0, 0.0, 0.0, 0.85);
    char title[64];
    std::snprintf(title, sizeof title, "Dropvale v%d.%d.4.%u%c", 1, 0, InstallationBlock.installationNumber, 'u');
    DrawText(title, 265.0, 75.0);
    DrawText("Framework settings", 265.0, 105.0);
    DrawTimerLine();
    for (int row = 0; row < kFrameworkOptionRows; row++)
        if (FrameworkOptionTable[row].present) DrawRow(row);
    if (FrameworkDialogState != 0) DrawDialog();
}

void DrawGlobalScoresCacheView(int32_t mode) {
    // Opaque when drawn behind the cache dialog (mode not 0) or when the option's value is 2;
    // otherwise half transparent.
    bool opaque = mode != 0 || FrameworkOption(OPT_VIEW_GLOBAL_CACHE) == 2;
    DrawPanel(180.0, 110.0, 630.0, 395.0, 0.0, 0.05, 0.1, opaque ? 1.0 : 0.5);
    constexpr double kNameX = 190.0, kColumnsX = 285.0, kTop = 120.0;
    // The header's words stand over the right edges of their columns.
    char blank[48] = "";
    // The width of one empty column, measured with the tabular flag that the number lines use,
    // places each header word flush with its column's right edge.
    AppendColumn(blank, sizeof blank, false, 0);
    double columnWidth = DrawGlyphText(blank, 0, 1, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
    const char* const header[3] = {"attempt", "cached", "next"};
    for (int c = 0; c < 3; c++)
        DrawText(header[c], kColumnsX + (c + 1) * columnWidth - MeasureText(header[c]), kTop);
    for (int i = 0; i < kGlobalTableStamps; i++) {
        // Table rows start 18 below the header and are 15 apart; the counters come 10 below the
        // last one.
        double y = kTop + 18.0 + i * kRowSpacing;
        char line[48];
        FormatGlobalCacheColumns(i, line, sizeof line);
        DrawText(kTableNames[i], kNameX, y);
        DrawText(line, kColumnsX, y, 1.0, 1);
    }
    char counters[40];
    double y = kTop + 18.0 + kGlobalTableStamps * kRowSpacing + 10.0;
    std::snprintf(counters, sizeof counters, "senders: %d", PriorityRequestSlot.sends);
    DrawText(counters, kNameX, y);
    std::snprintf(counters, sizeof counters, "attempts: %d", PriorityRequestSlot.attempts);
    DrawText(counters, kNameX + 145.0, y);
    std::snprintf(counters, sizeof counters, "msg: %d", PendingServerMessage);
    DrawText(counters, kNameX + 300.0, y);
}
