// The drawing of the score-tables board from its cells, and its footer.
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/settings.h"
#include "frontend/lamp_board.h"
#include "frontend/scoretables/score_board.h"
#include "platform/qgl.h"
#include "render/colour.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scores/online/online_state.h"

namespace {

// Bit 24 marks a mall record as a shopping amount held in the bits below it; otherwise the value
// is 200 less the floors, so 150 reads 50 and (1 << 24) | 300 reads $300.
constexpr uint32_t kMallShopping = 1u << 24;
constexpr int kGlyphStyleHighlight = 2;

// Indexed by a title cell's value; only 1..27 are ever drawn.
const char* const kTitles[28] = {
    "",
    "THE BELFRY",
    "THE CRYPT",
    "BEDROCK",
    "THE MANTLE",
    "THE CORE",
    "THE GATES",
    "HELL",
    "THE MALL",
    "THE GAME",
    "VOID",
    "HEAVEN",
    "THE MALL, HARD",
    "THE GAME, HARD",
    "VOID, HARD",
    "HEAVEN, HARD",
    "FLOOR RECORD",
    "GOAL DIFFERENCE RECORD",
    "SURVIVAL RECORD",
    "BALLOON RECORD",
    "TOOTH RECORD",
    "FIRST TO HEAVEN",
    "FREESTYLE",
    "CHAOS",
    "DISTANCE RECORD",
    "THE ALPS",
    "SPEED RECORD",
    "SHOPPING RECORD",
};
const char* const kDifficultyHeadings[4] = {"VERY EASY", "EASY", "HARD", "VERY HARD"};

double Scale() { return VeryHighContrast() ? 1.5 : 1.0; }

void Text(const std::string& text, int glyphSet, double x, double y, int style, double alpha = 1.0) {
    DrawGlyphText(text.c_str(), glyphSet, 1, 1, 0, nullptr, 0, style, 0, x, y, Scale(), alpha);
}

// Passes 0 where Text passes 1 and takes the drawer's return value as the width, which callers use
// to centre text on 400 or right-align it at 650.
double Width(const std::string& text, int glyphSet) {
    return DrawGlyphText(text.c_str(), glyphSet, 1, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, Scale(), 1.0);
}

// Where an entry lives: a block, and a table or a record slot.
struct EntryPlace {
    bool global;
    int block;
    int table;   // -1 for a record slot
    int record;  // 1..3
};

// Finds an entry by its address, searching the local blocks before the global ones. The table is
// the offset into entries divided by kScoreTableEntries, so entries + 2 * kScoreTableEntries + 3
// is table 2. An address in no block gives local block 0, table 0.
EntryPlace PlaceOf(const ScoreEntry* e) {
    for (int pass = 0; pass < 2; pass++) {
        const ScoreTableBlock* blocks = pass ? GlobalScoreBlocks : LocalScoreBlocks;
        const int count = pass ? kGlobalScoreBlocks : kLocalScoreBlocks;
        for (int b = 0; b < count; b++) {
            const ScoreTableBlock& block = blocks[b];
            if (e >= block.entries && e < block.entries + kScoreTables * kScoreTableEntries)
                return {pass == 1, b, static_cast<int>((e - block.entries) / kScoreTableEntries), 0};
            if (e >= block.records && e < block.records + 4)
                return {pass == 1, b, -1, static_cast<int>(e - block.records)};
        }
    }
    return {false, 0, 0, 0};
}

// The value as the table shows it: the record rows of the bonus stages by
// their stage's encoding; every table, the bonus tables 8 and 9 too, holds
// points.
std::string ValueText(const ScoreEntry& e, const EntryPlace& place) {
    char text[48];
    const uint32_t v = e.value;
    // The special block is the last global block on the global side and kSpecialScoreBlock on the
    // local side.
    const bool special = place.block == (place.global ? kGlobalScoreBlocks - 1 : kSpecialScoreBlock);
    const bool bonusRecord = place.table < 0 && (place.record == 1 || place.record == 2);
    // Speeds are table 1 and record slot 2 of the special block.
    if (special && place.table == 1) {
        std::snprintf(text, sizeof text, "%u kph", v);
    } else if (special && place.table < 0 && place.record == 2) {
        std::snprintf(text, sizeof text, "%6u kph", v);
    } else if (!special && place.block < 4 && bonusRecord) {
        // An empty record prints as a padded zero, not as 200 floors.
        if (v == 0) return "     0";
        // The block picks the decoding: 0 is the mall, 1 a goal difference, 2 meters, 3 a plain
        // count.
        switch (place.block) {
            case 0:
                if (v & kMallShopping)
                    std::snprintf(text, sizeof text, "$%u", v & ~kMallShopping);
                else
                    std::snprintf(text, sizeof text, "%d", 200 - static_cast<int>(v));
                break;
            case 1:
                // The top 16 bits are a signed goal difference and the next two bytes the score:
                // 0x00030502 reads ' 3 (5-2)', and a top half of 0xFFFE reads -2.
                std::snprintf(text, sizeof text, "%2d (%u-%u)",
                              static_cast<int16_t>(v >> 16), v >> 8 & 0xFFu, v & 0xFFu);
                break;
            case 2: std::snprintf(text, sizeof text, "%6um", v); break;
            default: std::snprintf(text, sizeof text, "%u", v); break;
        }
    } else {
        std::snprintf(text, sizeof text, "%u", v);
    }
    return text;
}

// What the global rows say while no global data has arrived.
std::string OnlineStatusText() {
    char text[48];
    if (OnlineRequest.requestActive == 0 && RetryCountdown <= 60) {
        std::snprintf(text, sizeof text, "RETRYING IN %u", RetryCountdown);
        return text;
    }
    if (OnlineRequest.errorKind == ONLINE_REFUSED || OnlineNotRecognised) return "NOT YET RECOGNIZED";
    if (OnlineRequest.errorKind == ONLINE_OK) return "UPDATING";
    return "NETWORK ERROR";
}

// Draws either the name row or the date row, chosen by the cell's value, centred on 400. Nothing
// is drawn when the name is empty or the month or day is out of range.
void DrawFirstToHeavenRow(const ScoreBoardCell& cell, double y) {
    const FirstToHeavenRecord& f = FirstToHeaven;
    const std::string name(f.name, strnlen(f.name, sizeof f.name - 1));
    if (name.empty() || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) return;
    const int style = f.nameFlags & 1 ? kGlyphStyleHighlight : 0;
    if (cell.value == kFirstToHeavenRow) {
        Text(name, 1, 400 - Width(name, 1) / 2, y, style);
    } else {
        char date[32];
        std::snprintf(date, sizeof date, "%u-%02u-%02u", f.year, f.month, f.day);
        Text(date, 0, 400 - Width(date, 0) / 2, y, style);
    }
}

// Uses the global entry when the screen or the cell is global. Until the first global server time
// arrives, the row shows its place and a dimmed status instead. A null entry draws nothing, not
// even its place.
void DrawEntryRow(const ScoreBoardCell& cell, double y) {
    const bool global = ScoreTablesScreen.globalScores != 0 || cell.kind == CELL_GLOBAL_ENTRY;
    const ScoreEntry* e = global ? cell.global : cell.local;
    char place[8];
    std::snprintf(place, sizeof place, "%d.", cell.value);
    if (global && GlobalServerTimes[0] == 0) {
        Text(place, 0, 150, y, 0);
        Text(OnlineStatusText(), 0, 200, y, 0, 0.6);
        return;
    }
    if (e == nullptr) return;
    const int style = e->flags != 0 ? kGlyphStyleHighlight : 0;
    const std::string name(e->name, strnlen(e->name, sizeof e->name));
    const std::string value = ValueText(*e, PlaceOf(e));
    Text(place, 0, 150, y, style);
    Text(name, 0, 200, y, style);
    Text(value, 0, 650 - Width(value, 0), y, style);
}

// Drawn 40 above the cell's y and left out in very-high-contrast mode.
void DrawDecoration(double y) {
    if (VeryHighContrast()) return;
    DrawTexturedQuadF(kLampSheetSlot, 0, 40, 256, 24, 272, y - 40, 1.0);
}

}  // namespace

// e must not be null, and it must point into a score block for the special formats to apply.
std::string ScoreEntryValueText(const ScoreEntry* e) { return ValueText(*e, PlaceOf(e)); }

// Draws only the cells first..last inclusive from VisibleScoreBoardCells, each shifted up by the
// scroll, then hands the last visible index to MoveScoreBoardCursor.
void DrawHighScoreTable() {
    int32_t first, last;
    VisibleScoreBoardCells(&first, &last);
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
    for (int32_t i = first; i <= last; i++) {
        const ScoreBoardCell& cell = ScoreBoardCells[i];
        const double y = cell.y - ScoreTablesScreen.scroll;
        switch (cell.kind) {
            case CELL_HEADING: {
                const std::string heading = kDifficultyHeadings[cell.value & 3];
                Text(heading, 1, 400 - Width(heading, 1) / 2, y - 6, 0);
                break;
            }
            case CELL_TITLE:
                if (cell.value > 0 && cell.value < 28) Text(kTitles[cell.value], 0, 150, y, 3);
                break;
            case CELL_ENTRY:
            case CELL_GLOBAL_ENTRY:
                // First-to-Heaven rows are told apart by their value, whatever the cell kind.
                if (cell.value == kFirstToHeavenRow || cell.value == kFirstToHeavenDateRow)
                    DrawFirstToHeavenRow(cell, y);
                else
                    DrawEntryRow(cell, y);
                break;
            case CELL_DECORATION: DrawDecoration(y); break;
            default: break;
        }
    }
    MoveScoreBoardCursor(last);
}

void DrawScoreTableFooter() {
    const ScoreTablesScreenRecord& s = ScoreTablesScreen;
    if (!VeryHighContrast()) {
        // The strip picture stretched over the band.
        BindTextureSlot(kLampSheetSlot);
        // The top 34/256 of the sheet is stretched over a band 34 units tall and 620 wide.
        qglBegin(GL_QUADS);
        qglTexCoord2d(0.0, 0.0);
        qglVertex2d(90, kCanvasHeight - 466);
        qglTexCoord2d(0.0, 34.0 / 256.0);
        qglVertex2d(90, kCanvasHeight - 500);
        qglTexCoord2d(1.0, 34.0 / 256.0);
        qglVertex2d(710, kCanvasHeight - 500);
        qglTexCoord2d(1.0, 0.0);
        qglVertex2d(710, kCanvasHeight - 466);
        qglEnd();
    } else {
        // Very-high-contrast mode gets a plain black band 40 tall instead; white is restored for
        // the labels drawn after it.
        SetDrawColor(0.0, 0.0, 0.0, 1.0);
        DrawUntexturedQuad(90, kCanvasHeight - 600, 710, kCanvasHeight - 560);
        SetDrawColor(1.0, 1.0, 1.0, 1.0);
    }
    const double base = VeryHighContrast() ? 568.0 : 474.0;
    if (s.globalScores) {
        // LOCAL is drawn at half the alpha of GLOBAL.
        Text("LOCAL", 0, 110, base, 0, s.columnAlpha[0] * 0.5);
        Text("GLOBAL", 0, 600, base, 0, s.columnAlpha[0]);
    }
    // fade is clamped at 0 below but not above: a switchValue of -10 gives 0.5, and -20 or less
    // gives 0.
    const double fade = 1.0 + s.switchValue / 20.0;
    const std::string tab = kDifficultyHeadings[s.currentTable & 3];
    Text(tab, 0, 400 - Width(tab, 0) / 2, base, 0, s.columnAlpha[1] * (fade < 0 ? 0 : fade));
}
