/*
 * Builds the text of each ticket page from the TicketTexts table, looked up by id: its banner, its
 * buttons, a spoken text and the drawn lines. The spoken text picks one of an entry's two variants
 * from an option, a server time or the unlock markers and fills "%s" with the support address; ids
 * 32, 119 and kServerMessageTicket are composed from parts instead. Drawn lines come from the
 * entry's drawn form split at line breaks, from the server message rows, or else from the spoken
 * text with its banner word removed and wrapped at blanks. All output goes through BoundedText,
 * which cuts to the buffer and keeps it terminated.
 */
#include "frontend/tickets/ticket_texts.h"

#include <cstring>

#include "framework/options.h"
#include "framework/progress.h"
#include "framework/shell.h"
#include "frontend/tickets/ticket_state.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"

// Signs the server message in both its spoken and its drawn form.
const char* TicketMessageSender = "the Dropvale team";

namespace {

constexpr int kServerMessageLinesShown = 7;
// Each pair is an index into the unlock markers and the exact value that counts as open there.
constexpr uint8_t kExtraModesMarker = 4, kExtraModesOpen = 'W';
constexpr uint8_t kVickyMarker = 8, kVickyOpen = 'E';

// Appends to a fixed buffer and cuts whatever does not fit; the result is
// always terminated.
struct BoundedText {
    char* out;
    int32_t size;
    int32_t length = 0;

    BoundedText(char* buffer, int32_t bufferSize) : out(buffer), size(bufferSize) {
        if (size > 0) out[0] = '\0';
    }
    void Add(const char* text, size_t count) {
        if (size <= 0) return;
        // One byte is kept for the terminator: with size 10 and length 9 the room is 0, so further
        // text is dropped.
        size_t room = static_cast<size_t>(size - 1 - length);
        if (count > room) count = room;
        std::memcpy(out + length, text, count);
        length += static_cast<int32_t>(count);
        out[length] = '\0';
    }
    void Add(const char* text) { Add(text, std::strlen(text)); }
    // The pattern with each "%s" replaced by the next argument (an empty
    // text once the arguments run out). Nothing else in it is special.
    void AddPattern(const char* pattern, const char* const* args, int argCount) {
        int next = 0;
        const char* p = pattern;
        // With pattern "a%sb%sc" and the single argument "X" the result is "aXbc".
        while (const char* mark = std::strstr(p, "%s")) {
            Add(p, static_cast<size_t>(mark - p));
            if (next < argCount) Add(args[next]);
            next++;
            p = mark + 2;
        }
        Add(p);
    }
};

bool Unlocked(uint8_t marker, uint8_t value) { return ProgressBlock.unlockMarkers[marker] == value; }

// Which of an entry's two texts applies now.
int TextVariant(int32_t id) {
    switch (id) {
        case 10: case 17: case 58: case 69:
            // The option decides which of the two texts applies, so a text can differ for joystick
            // and keyboard play.
            return FrameworkOption(OPT_JOYSTICK) != 0 ? 1 : 0;
        case 20:
            return GlobalServerTimes[0] == 0 ? 0 : 1;
        case 64: case 66: case 68:
            return Unlocked(kExtraModesMarker, kExtraModesOpen) ? 0 : 1;
        case 67:
            return Unlocked(kExtraModesMarker, kExtraModesOpen) ? 1 : 0;
        case 65:
            return Unlocked(kVickyMarker, kVickyOpen) ? 1 : 0;
        case 11:
            return Unlocked(kExtraModesMarker, kExtraModesOpen) || Unlocked(kVickyMarker, kVickyOpen) ? 1 : 0;
        default:
            return 0;
    }
}

void ComposeStagesToPlay(BoundedText& text) {
    static const char* const kCounts[8] = {"no", "one", "two", "three", "four", "five", "six", "all"};
    // The low seven bits count the stages and bit 0x80 picks "very hard"; the cap keeps the index
    // inside kCounts. For example, 0x82 gives "very hard", "two" and "s".
    int stages = TicketParameter & 0x7f;
    if (stages > 7) stages = 7;  // there are seven stages
    const char* args[3] = {(TicketParameter & 0x80) ? "very hard" : "hard", kCounts[stages], stages == 1 ? "" : "s"};
    text.AddPattern(
        "Note. Congratulations on completing %s. To unlock the bonus stage you still need to play through %s "
        "stage%s with default speed and modes. Unfinished stages are now flagged in the stage selection menu.",
        args, 3);
}

void ComposeUnsubmittedScores(BoundedText& text) {
    uint32_t local = RunSubmitSummary.localCount;
    uint32_t global = RunSubmitSummary.globalCount;
    const char* tail =
        " Do you want to enter a name for these and have them appear in the high score list? If you choose not to, "
        "the scores will be discarded.";
    char count[16];
    // Digits are written backwards from the end of the buffer: a total of 12 gives "2" and then
    // "1". The do-while makes a total of 0 give "0".
    char* end = count + sizeof count - 1;
    *end = '\0';
    uint32_t n = local + global;
    do {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    const char* args[1] = {end};
    // Local 1 and global 0 gives the singular text, local 0 and global 1 the singular online text,
    // and local 2 with global 1 gives "3 unsubmitted high scores including online scores".
    if (global == 0 && local == 1) {
        text.Add("Note. You have an unsubmitted high score. Do you want to enter a name for it and have it appear in the "
                 "high score list? If you choose not to, the score will be discarded.");
    } else if (global == 0) {
        text.AddPattern("Note. You have %s unsubmitted high scores.", args, 1);
        text.Add(tail);
    } else if (local + global == 1) {
        text.Add("Note. You have an unsubmitted online high score. Do you want to enter a name for it and have it "
                 "appear in the high score list? If you choose not to, the score will be discarded.");
    } else {
        text.AddPattern("Note. You have %s unsubmitted high scores including online scores.", args, 1);
        text.Add(tail);
    }
}

// The server's message: the sender, then the seven lines as they came, with
// every line break and angle bracket made a blank.
void ComposeServerMessage(BoundedText& text) {
    text.Add("A message from ");
    text.Add(TicketMessageSender);
    text.Add(".");
    for (int row = 0; row < kServerMessageLinesShown; row++) {
        text.Add(" ");
        // strnlen stops at the row's size, so a row that fills its array without a terminator is
        // still read within bounds.
        text.Add(ServerMessageLines[row], strnlen(ServerMessageLines[row], sizeof ServerMessageLines[row]));
    }
    // The blanking covers the whole composed text, the sender included, and only the part that
    // fit.
    for (int32_t i = 0; i < text.length; i++) {
        char& c = text.out[i];
        if (c == '\n' || c == '\r' || c == '<' || c == '>') c = ' ';
    }
}

// The drawn form leaves out the banner word, since the banner shows it.
const char* WithoutBannerWord(const char* text) {
    static const char* const kWords[] = {"Info. ", "Note. ", "Error. ", "Unlocked! ", "Unlocked. ", "Challenge. "};
    for (const char* word : kWords)
        if (std::strncmp(text, word, std::strlen(word)) == 0) return text + std::strlen(word);
    return text;
}

int32_t StoreLine(char (*lines)[kTicketLineSize], int32_t count, int32_t maxLines, const char* text, size_t length) {
    // Once maxLines is reached, further lines are dropped and the count stays unchanged.
    if (count >= maxLines) return count;
    BoundedText line(lines[count], kTicketLineSize);
    line.Add(text, length);
    return count + 1;
}

// Breaks a text into lines of at most kTicketWrapColumns characters at
// blanks.
int32_t WrapText(const char* text, char (*lines)[kTicketLineSize], int32_t maxLines) {
    int32_t count = 0;
    const char* p = text;
    while (*p != '\0' && count < maxLines) {
        while (*p == ' ') p++;
        if (*p == '\0') break;
        size_t length = std::strlen(p);
        size_t take = length;
        // Here p[take] lies inside the string because length is greater than take. Backing up to a
        // blank leaves that blank for the skip at the top of the loop.
        if (length > static_cast<size_t>(kTicketWrapColumns)) {
            take = kTicketWrapColumns;
            while (take > 0 && p[take] != ' ') take--;
            if (take == 0) take = kTicketWrapColumns;  // a word longer than a line is broken
        }
        size_t shown = take;
        while (shown > 0 && p[shown - 1] == ' ') shown--;
        count = StoreLine(lines, count, maxLines, p, shown);
        p += take;
    }
    return count;
}

// The server's message as drawn: the opening sentence, then each of the
// seven lines on lines of its own (an empty one leaves a paragraph gap),
// broken further only where a line is too long for the ticket.
int32_t ComposeServerMessageLines(char (*lines)[kTicketLineSize], int32_t maxLines) {
    char opening[kTicketLineSize];
    BoundedText sentence(opening, sizeof opening);
    sentence.Add("A message from ");
    sentence.Add(TicketMessageSender);
    sentence.Add(".");
    int32_t count = WrapText(opening, lines, maxLines);
    int last = kServerMessageLinesShown;
    while (last > 0 && ServerMessageLines[last - 1][0] == '\0') last--;
    for (int row = 0; row < last && count < maxLines; row++) {
        char line[kServerMessageRowSize + 1];
        const size_t length = strnlen(ServerMessageLines[row], sizeof ServerMessageLines[row]);
        std::memcpy(line, ServerMessageLines[row], length);
        line[length] = '\0';
        for (size_t i = 0; i < length; i++)
            if (line[i] == '\n' || line[i] == '\r') line[i] = ' ';
        const int32_t added = WrapText(line, lines + count, maxLines - count);
        // An empty row in the middle wraps to no lines, so an empty line is stored in its place as
        // a paragraph gap.
        count = added > 0 ? count + added : StoreLine(lines, count, maxLines, "", 0);
    }
    return count;
}

}  // namespace

const TicketTextEntry* FindTicketText(int32_t id) {
    for (int i = 0; i < TicketTextCount; i++)
        if (TicketTexts[i].id == id) return &TicketTexts[i];
    return nullptr;
}

int32_t TicketBanner(int32_t id) {
    const TicketTextEntry* entry = FindTicketText(id);
    return entry ? entry->banner : static_cast<int32_t>(TICKET_BANNER_NONE);
}

void TicketButtonsOf(int32_t id, int32_t buttons[3], int32_t* count) {
    const TicketTextEntry* entry = FindTicketText(id);
    *count = 0;
    // The count runs to the last used slot, so buttons {a, none, b} give a count of 3.
    for (int slot = 0; slot < 3; slot++) {
        buttons[slot] = entry ? entry->buttons[slot] : static_cast<int32_t>(TICKET_NO_BUTTON);
        if (buttons[slot] != TICKET_NO_BUTTON) *count = slot + 1;
    }
    // A page with no buttons, or an unknown id, gets a single close button.
    if (*count == 0) {
        buttons[0] = TICKET_CLOSE;
        *count = 1;
    }
}

void ComposeTicketSpokenText(int32_t id, char* out, int32_t size) {
    // The output is never longer than kTicketSpokenSize, whatever size the caller passes.
    BoundedText text(out, size < kTicketSpokenSize ? size : kTicketSpokenSize);
    switch (id) {
        // The composed ids return here and never read the table's spoken texts.
        case 32: return ComposeStagesToPlay(text);
        case 119: return ComposeUnsubmittedScores(text);
        case kServerMessageTicket: return ComposeServerMessage(text);
        default: break;
    }
    const TicketTextEntry* entry = FindTicketText(id);
    if (!entry) return;
    int variant = TextVariant(id);
    // A null variant falls back to variant 0, so an entry needs its second text only where the two
    // differ.
    const char* spoken = entry->spoken[variant] ? entry->spoken[variant] : entry->spoken[0];
    if (!spoken) return;
    const char* args[1] = {SupportEmailAddress};
    text.AddPattern(spoken, args, 1);
}

int32_t ComposeTicketDrawnLines(int32_t id, char (*lines)[kTicketLineSize], int32_t maxLines) {
    if (id == kServerMessageTicket) return ComposeServerMessageLines(lines, maxLines);
    const TicketTextEntry* entry = FindTicketText(id);
    if (!entry) return 0;
    int variant = TextVariant(id);
    const char* drawn = entry->drawn[variant] ? entry->drawn[variant] : entry->drawn[0];
    if (drawn) {
        int32_t count = 0;
        // Each piece between line breaks becomes one line, so "a\n\nb" gives three lines with an
        // empty one in the middle.
        for (const char* p = drawn;; ) {
            const char* end = std::strchr(p, '\n');
            size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
            count = StoreLine(lines, count, maxLines, p, length);
            if (!end) break;
            p = end + 1;
        }
        return count;
    }
    // An entry without a drawn form shows its spoken text, wrapped, with the word that the banner
    // already shows removed.
    char spoken[kTicketSpokenSize];
    ComposeTicketSpokenText(id, spoken, sizeof spoken);
    return WrapText(WithoutBannerWord(spoken), lines, maxLines);
}
