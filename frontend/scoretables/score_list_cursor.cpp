/*
 * Walks a speech cursor over the score tables by column (difficulty), table and entry, and builds
 * the sentences it speaks. Tables 0..12 come from the column's block, 13 (freestyle) from global
 * block 4, and 14..17 from the special block. SpeakScoreTableEntry runs each front-end step and,
 * once the voice is silent, speaks one thing in this priority: a queued first-to-Heaven record, a
 * side label, a title, then an entry. After an entry, advancePending makes the next silent step
 * move on through the entry, table and column steps. ShowScoreListTable then moves the board to
 * the table whose title was read.
 */
#include "frontend/scoretables/score_list_cursor.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/scoretables/score_board.h"
#include "scores/score_blocks.h"

ScoreListCursorRecord ScoreListCursor;

namespace {

constexpr int kFreestyleTable = 13;
constexpr int kAlpsTable = 14;
constexpr int kChaosTable = 16;
constexpr int kLastTable = 17;
constexpr int kChaosMarker = 15;
constexpr int kAlpsMarker = 16;
constexpr int kFreestyleBlock = 4;
constexpr int kGlobalSpecialBlock = kGlobalScoreBlocks - 1;
constexpr uint32_t kMallShopping = 1u << 24;
constexpr int32_t kFirstToHeavenShown = -2;  // the board shows the first-to-Heaven record

const char* const kDifficultyNames[4] = {"Very easy", "Easy", "Hard", "Very hard"};
const char* const kStageNames[8] = {"", "belfry", "crypt", "bedrock", "mantle", "core", "gates", "hell"};
const char* const kBonusNames[4] = {"the mall", "the game", "void", "heaven"};
const char* const kPlaceWords[10] = {"First", "Second",  "Third",  "Fourth", "Fifth",
                                     "Sixth", "Seventh", "Eighth", "Ninth",  "Tenth"};
const char* const kMonthNames[12] = {"january", "february", "march",     "april",   "may",      "june",
                                     "july",    "august",   "september", "october", "november", "december"};
const char* const kDayWords[31] = {
    "first",        "second",       "third",       "fourth",       "fifth",        "sixth",
    "seventh",      "eighth",       "ninth",       "tenth",        "eleventh",     "twelfth",
    "thirteenth",   "fourteenth",   "fifteenth",   "sixteenth",    "seventeenth",  "eighteenth",
    "nineteenth",   "twentieth",    "twentyfirst", "twentysecond", "twentythird",  "twentyfourth",
    "twentyfifth",  "twentysixth",  "twentyseventh", "twentyeighth", "twentyninth", "thirtieth",
    "thirtyfirst"};

// Reading modes: 1 starts on the global side, 2 reads each entry local then global, and 3 reads
// each table local then global. Neither 0 nor 1 ever flips, and 0 also hides freestyle.
int ReadingMode() { return GameSettings.scoreTableView & 3; }
bool GlobalView() { return ScoreTablesScreen.globalScores != 0; }
bool FreestyleShown() { return GlobalView() && ScoreTablesScreen.hiddenColumns != 0 && ReadingMode() != 0; }
bool AlpsOpen() { return IsUnlocked(kAlpsMarker); }
bool ChaosOpen() { return IsUnlocked(kChaosMarker); }
int Column() { return ScoreListCursor.column & 3; }

// Entries read per table: ten for the overall and freestyle tables, one for each record slot, five
// for the rest.
int EntriesIn(int table) {
    switch (table) {
        case 0:
        case kFreestyleTable: return 10;
        case 9:
        case 11:
        case 12:
        case 15:
        case kLastTable: return 1;
        default: return 5;
    }
}

// Only column 3 runs past the tooth record: to distance when Chaos is open, or else to speed when
// the Alps are open.
int LastTableOf(int column) {
    if (column == 3 && ChaosOpen()) return kLastTable;
    if (column == 3 && AlpsOpen()) return 15;
    return 12;
}

// Returns true when the flip lands on the global side, and asks for the side to be named.
bool FlipSide() {
    ScoreListCursor.globalSide ^= 1;
    ScoreListCursor.speakSideLabel = 1;
    return ScoreListCursor.globalSide != 0;
}

// An entry of a table of a column, from the local or the global blocks.
const ScoreEntry& EntryOf(int column, int table, int entry, bool global) {
    const ScoreTableBlock& block = global ? GlobalScoreBlocks[column] : LocalScoreBlocks[column];
    const ScoreTableBlock& special =
        global ? GlobalScoreBlocks[kGlobalSpecialBlock] : LocalScoreBlocks[kSpecialScoreBlock];
    const int e = entry < 0 ? 0 : entry % kScoreTableEntries;
    switch (table) {
        case 8: return block.entries[8 * kScoreTableEntries + e];
        case 9: return block.records[1];
        case 10: return block.entries[9 * kScoreTableEntries + e];
        case 11: return block.records[2];
        case 12: return block.records[3];
        case kFreestyleTable: return GlobalScoreBlocks[kFreestyleBlock].entries[e];
        case kAlpsTable: return special.entries[1 * kScoreTableEntries + e];
        case 15: return special.records[2];
        case kChaosTable: return special.entries[e];
        case kLastTable: return special.records[1];
        default: return block.entries[(table < 0 || table > 7 ? 0 : table) * kScoreTableEntries + e];
    }
}

// The entry under the cursor and whether it comes from a global block.
const ScoreEntry& CursorEntry(bool* global) {
    const ScoreListCursorRecord& c = ScoreListCursor;
    *global = c.table == kFreestyleTable || c.globalSide;
    return EntryOf(Column(), c.table, c.entry, *global);
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string NameOf(const char* name, size_t size) { return std::string(name, strnlen(name, size)); }

// The last-scores flag outranks the own-scores flag, which counts only when the caller allows it.
std::string Suffix(uint8_t flags, bool ownScoresCount) {
    if (flags & 1) return " This is one of the last scores.";
    if (ownScoresCount && (flags & 2)) return " This is one of your scores.";
    return "";
}

// Decodes the value as the board's ValueText does: a mall value of 150 reads 50 floors, and
// 0x00030502 reads 3 goals, 5 versus 2.
std::string BonusRecordText(const std::string& name, uint32_t value) {
    switch (Column()) {
        case 0:
            if (value & kMallShopping) return Format("%s with a value of $%u.", name.c_str(), value & ~kMallShopping);
            return Format("%s with %d floors.", name.c_str(), 200 - static_cast<int>(value));
        case 1:
            return Format("%s with %d goals. %u versus %u.", name.c_str(), static_cast<int16_t>(value >> 16),
                          value >> 8 & 0xFFu, value & 0xFFu);
        case 2: return Format("%s with %u meter.", name.c_str(), value);
        default: return Format("%s with %u balloons.", name.c_str(), value);
    }
}

// The table read before `table` in its column, -1 none: the Alps follow
// the tooth record.
int PreviousTableOf(int table) {
    if (table == kAlpsTable) return 12;
    if (table <= 0 || table == kFreestyleTable) return -1;
    return table - 1;
}

int32_t HeadingOf(int difficulty) {
    for (int32_t i = 0; i < ScoreBoardCellCount; i++)
        if (ScoreBoardCells[i].kind == CELL_HEADING && ScoreBoardCells[i].value == difficulty) return i;
    return -1;
}

}  // namespace

// Moves the board to the table whose title was just read. While a title is still waiting to be
// spoken the board stays put. The one exception is a single jump to the first-to-Heaven rows when
// their section opens the global tables.
void ShowScoreListTable() {
    ScoreTablesScreenRecord& s = ScoreTablesScreen;
    const int d = Column();
    const int table = ScoreListCursor.table;
    // The board moves on with the table's title. Before it the first-to-
    // Heaven record is read: it shows where it opens the board.
    if (ScoreListCursor.speakTitle) {
        if (!GlobalView() || !s.firstToHeavenSection || s.shownTable == kFirstToHeavenShown) return;
        int32_t row = 0;
        while (row < ScoreBoardCellCount && !(ScoreBoardCells[row].kind == CELL_ENTRY &&
                                              ScoreBoardCells[row].value == kFirstToHeavenRow))
            row++;
        if (row == ScoreBoardCellCount) return;
        s.shownTable = kFirstToHeavenShown;
        ShowScoreBoardTable(row, 2, s.shownDifficulty);
        return;
    }
    if (d == s.shownDifficulty && table == s.shownTable) return;
    s.shownTable = table;
    if (d != s.shownDifficulty) {
        s.shownDifficulty = d;
        // The board is laid out again with the read difficulty as its first column.
        BuildScoreBoard(false);
    }
    // A table the board does not list (a locked stage in the smart list,
    // the Alps or Chaos without their section) shows the last one listed
    // before it in the column, or the column's heading.
    for (int t = table; t >= 0; t = PreviousTableOf(t)) {
        // Each table is looked up by the address of its local first entry, whichever side is being
        // read.
        const int32_t row = ScoreBoardRowOf(&EntryOf(d, t, 0, false));
        if (row >= 0) {
            ShowScoreBoardTable(row, EntriesIn(t), d);
            return;
        }
    }
    ShowScoreBoardCell(HeadingOf(d), d);
}

void InitScoreListCursor(int32_t column, int32_t table) {
    ScoreListCursorRecord& c = ScoreListCursor;
    c = ScoreListCursorRecord{};
    c.column = column;
    c.table = table;
    c.speakTitle = 1;
    c.globalSide = ReadingMode() == 1;
    c.speakFirstToHeaven = GlobalView() && ScoreTablesScreen.firstToHeavenSection;
    // In global view the start table is overridden in turn, so Chaos beats the Alps and both beat
    // freestyle.
    if (GlobalView()) {
        if (FreestyleShown()) c.table = kFreestyleTable;
        if (ScoreTablesScreen.viewFlags[1]) c.table = kAlpsTable;
        if (ScoreTablesScreen.viewFlags[0]) c.table = kChaosTable;
    }
    // A start on a special table keeps the column for when it wraps.
    c.holdColumn = c.table != 0;
}

// In mode 2 the cursor stays on an entry until both sides are read: the flip from local to global
// keeps the entry, and the flip back moves on. Returns true, with entry reset to 0, once the
// table's EntriesIn are used up.
bool AdvanceScoreListEntry() {
    ScoreListCursorRecord& c = ScoreListCursor;
    if (ReadingMode() == 2 && GlobalView() && c.table != kFreestyleTable) {
        if (FlipSide()) return false;
    }
    if (++c.entry < EntriesIn(c.table)) return false;
    c.entry = 0;
    return true;
}

// In mode 3 a table is read again on the global side before moving on. Freestyle and the tooth
// record 12 both lead to the Alps in column 3 when they are open; otherwise freestyle goes to
// table 0 without wrapping, while 12 wraps. With the Alps open and Chaos locked, column 3 runs 12,
// 14, 15, then wraps at 16.
bool ScoreListNextTable(bool resetEntry) {
    ScoreListCursorRecord& c = ScoreListCursor;
    c.speakTitle = 1;
    if (resetEntry) c.entry = 0;
    if (ReadingMode() == 3 && GlobalView() && FlipSide()) return false;
    if (c.table == kFreestyleTable) {
        c.table = Column() == 3 && AlpsOpen() ? kAlpsTable : 0;
        return false;
    }
    if (c.table == 12) {
        if (Column() == 3 && AlpsOpen()) {
            c.table = kAlpsTable;
            return false;
        }
        c.table = 0;
        return true;
    }
    c.table++;
    if ((c.table == kChaosTable && !ChaosOpen()) || c.table > kLastTable) {
        c.table = 0;
        return true;
    }
    return false;
}

// A cursor inside a table first goes back to that table's first entry, and in mode 3 a global
// reading goes back to the local one. Below table 0 the cursor enters the previous column at its
// last table.
bool ScoreListPrevTable() {
    ScoreListCursorRecord& c = ScoreListCursor;
    c.speakTitle = 1;
    if (c.entry != 0) {
        c.entry = 0;
        return false;
    }
    if (ReadingMode() == 3 && GlobalView() && !FlipSide()) return false;
    if (c.table == kAlpsTable) {
        c.table = 12;
        return false;
    }
    if (c.table <= 0) {
        ScoreListPrevColumn();
        // Replaces any freestyle start that ScoreListPrevColumn chose with the column's last
        // table.
        c.table = LastTableOf(Column());
        return true;
    }
    c.table--;
    return false;
}

// A start on a special table swallows one step, and freestyle returns to table 0 of the same
// column. Past column 3 the cursor wraps to column 0, starting on freestyle when it is shown.
// Unless quiet, it also queues the first-to-Heaven record when that record has a year and a name
// and its section did not open the tables.
bool ScoreListNextColumn(bool resetTable, bool quiet) {
    ScoreListCursorRecord& c = ScoreListCursor;
    c.speakTitle = 1;
    if (c.holdColumn) {
        c.holdColumn = 0;
        return false;
    }
    if (c.table == kFreestyleTable || c.table > kLastTable) {
        c.table = 0;
        return false;
    }
    if (resetTable) c.table = c.entry = 0;
    if (++c.column <= 3) return false;
    c.column = 0;
    if (GlobalView()) {
        if (FreestyleShown()) c.table = kFreestyleTable;
        const FirstToHeavenRecord& f = FirstToHeaven;
        if (!quiet && !ScoreTablesScreen.firstToHeavenSection && f.year != 0 && f.name[0] != 0)
            c.speakFirstToHeaven = 1;
    }
    return true;
}

// The first step back goes to table 0 of the same column; only from there does the column change,
// wrapping from 0 to 3 and onto freestyle when it is shown.
bool ScoreListPrevColumn() {
    ScoreListCursorRecord& c = ScoreListCursor;
    c.speakTitle = 1;
    if (c.table != 0 || c.entry != 0) {
        c.table = c.entry = 0;
        return false;
    }
    const bool wrapped = c.column <= 0;
    c.column = wrapped ? 3 : c.column - 1;
    if (wrapped && FreestyleShown()) c.table = kFreestyleTable;
    return wrapped;
}

std::string ScoreTableTitleText() {
    const ScoreListCursorRecord& c = ScoreListCursor;
    const int d = Column();
    switch (c.table) {
        case 8: return Format("%s.", kBonusNames[d]);
        case 9:
        case 11: {
            if (d == 0) {
                // In column 0 the wording follows the shopping bit of the global record, on either
                // side.
                const ScoreEntry& record = GlobalScoreBlocks[0].records[c.table == 9 ? 1 : 2];
                return record.value & kMallShopping ? "Shopping record." : "Floor record.";
            }
            const char* const records[4] = {"", "Record goal difference.", "Survival record.", "Balloon record."};
            return records[d];
        }
        case 10: return Format("%s, hard.", kBonusNames[d]);
        case 12: return Format("%s tooth record.", kDifficultyNames[d]);
        case kFreestyleTable: return "Freestyle.";
        case kAlpsTable: return "The Alps.";
        case 15: return "Speed record.";
        case kChaosTable: return "Chaos.";
        case kLastTable: return "Distance record.";
        // Table 0 takes the empty stage name, leaving only the difficulty.
        default: return Format("%s %s", kDifficultyNames[d], kStageNames[c.table >= 1 && c.table <= 7 ? c.table : 0]);
    }
}

// Record slots get their own units, and the other tables get a place word and points. The
// own-scores suffix counts on the global side and for the tooth record.
std::string ScoreTableEntryText() {
    const ScoreListCursorRecord& c = ScoreListCursor;
    bool global = false;
    const ScoreEntry& entry = CursorEntry(&global);
    const std::string name = NameOf(entry.name, sizeof entry.name);
    std::string text;
    switch (c.table) {
        case 9:
        case 11: text = BonusRecordText(name, entry.value); break;
        case 12: text = Format("%s with %u teeth.", name.c_str(), entry.value); break;
        case 15: text = Format("%s with %u kilometers per hour.", name.c_str(), entry.value); break;
        case kLastTable: text = Format("%s with %u platforms.", name.c_str(), entry.value); break;
        default:
            text = Format("%s. %s with %u points.", kPlaceWords[c.entry >= 0 && c.entry < 10 ? c.entry : 0],
                          name.c_str(), entry.value);
            break;
    }
    return text + Suffix(entry.flags, global || c.table == 12);
}

std::string FirstToHeavenText() {
    const FirstToHeavenRecord& f = FirstToHeaven;
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) return "";
    return Format("%s was first to enter heaven on %s the %s %u.", NameOf(f.name, sizeof f.name - 1).c_str(),
                  kMonthNames[f.month - 1], kDayWords[f.day - 1], f.year) +
           Suffix(f.nameFlags, true);
}

// While the voice is speaking, it only stops speech when the screen is leaving. A pending advance
// cascades: an entry wrap steps the table, and a table wrap steps the column. In local view the
// global-only flags are cleared.
void SpeakScoreTableEntry() {
    ScoreListCursorRecord& c = ScoreListCursor;
    if (IsSpeaking()) {
        if (ScreenLeaving) StopSpeech();
        return;
    }
    if (c.advancePending) {
        c.advancePending = 0;
        if (AdvanceScoreListEntry() && ScoreListNextTable(false)) ScoreListNextColumn(false, false);
    }
    if (ScreenLeaving) return;
    if (!GlobalView()) {
        c.globalSide = c.speakSideLabel = c.speakFirstToHeaven = 0;
    } else {
        if (c.speakFirstToHeaven) {
            c.speakFirstToHeaven = 0;
            const std::string text = FirstToHeavenText();
            if (!text.empty()) SpeakText(text.c_str());
            return;
        }
        if (c.speakSideLabel && !c.speakTitle) {
            c.speakSideLabel = 0;
            if (c.table != kFreestyleTable) SpeakText(c.globalSide ? "global" : "local");
            return;
        }
    }
    if (c.speakTitle) {
        c.speakTitle = 0;
        // A title is followed by its side label on the next silent step, except for freestyle.
        c.speakSideLabel = 1;
        SpeakText(ScoreTableTitleText().c_str());
        return;
    }
    // Freestyle is global only, so the cursor's side follows it.
    if (c.table == kFreestyleTable) c.globalSide = 1;
    SpeakText(ScoreTableEntryText().c_str());
    c.advancePending = 1;
}
