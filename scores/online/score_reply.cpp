/*
 * Turns a finished request's reply into the client's state. ProcessOnlineReply handles
 * server-message replies first, decoding them into ServerMessageLines. For every other reply it
 * checks the length header, then the status byte. Error statuses are acted on fully only when they
 * carry the two code bytes listed for them; they set the error kind, the retry time, the barred
 * state and tickets. Data replies can carry a first-to-Heaven date, followed by the table sections
 * chosen by the request kind. These are read through a bounds-checked ReplyCursor into a zeroed
 * scratch block, and each section is copied into GlobalScoreBlocks only once it has parsed. Any
 * short or malformed section ends in BadData.
 */
#include "scores/online/score_reply.h"

#include <cstring>

#include "framework/clock.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_queue.h"
#include "scores/run_records.h"

namespace {

// Lengths are 6-bit, so a length byte giving 35..63 makes the string fail.
constexpr int kReplyStringLongest = 34;
constexpr int kMessageLineLongest = 94;  // a line of 95 characters or more is skipped
constexpr int kSettingsMenu = 3;
constexpr int kOnlineRowSlot = 3;

// For each error status, the bytes that must sit at positions 4..5 of the reply and the ticket to
// show.
struct StatusCode {
    uint8_t status, code0, code1, ticket;
};
const StatusCode kStatusCodes[] = {
    {REPLY_NOT_RECOGNISED, 0x0C, 0x77, 21}, {REPLY_SERVER_ERROR, 0x82, 0x25, 25}, {REPLY_BARRED, 0x3A, 0x74, 124},
    {REPLY_BAD_REQUEST, 0x71, 0x03, 26},    {REPLY_UNEXPECTED, 0x42, 0x57, 27},
};
constexpr uint8_t kUnknownReplyTicket = 24;
constexpr uint8_t kServerMessageTicket = 255;

// Counts a ticket as waiting when it is open or already queued, so a reply never queues the same
// ticket twice.
bool TicketWaiting(uint8_t id) {
    if (TicketOpen(id)) return true;
    for (int i = 0; i < TicketQueue.count; i++)
        if (TicketQueue.entries[i].id == id) return true;
    return false;
}

// Reply tickets: 21..28 obey the player's hide switches, 124 (barred) does not.
void QueueReplyTicket(uint8_t id) {
    // Does nothing when the queue is full. Ticket 124 is appended whatever the hide switches say.
    if (TicketWaiting(id) || TicketQueue.count >= kTicketQueueSize) return;
    if (id == 124) AppendTicket(id, 0);
    else if (!OnlineTicketHidden(id)) QueueTicket(id, 0);
}

bool Need(ReplyCursor& c, int bytes) { return c.end - c.at >= bytes; }

bool ReadU32(ReplyCursor& c, uint32_t& v) {
    if (!Need(c, 4)) return false;
    // Reads big-endian: bytes 01 02 03 04 give 0x01020304.
    v = (uint32_t(c.at[0]) << 24) | (uint32_t(c.at[1]) << 16) | (uint32_t(c.at[2]) << 8) | c.at[3];
    c.at += 4;
    return true;
}

bool ReadEntry(ReplyCursor& c, ScoreEntry& e) {
    // An entry is a 3-byte number followed by a name whose flag bits are dropped.
    return ReadReplyNumber22(c, e) && ReadReplyString(c, nullptr, e.name, kScoreNameSize);
}

bool ReadEntries(ReplyCursor& c, ScoreEntry* entries, int count) {
    for (int i = 0; i < count; i++)
        if (!ReadEntry(c, entries[i])) return false;
    return true;
}

// Thresholds must not rise from one to the next.
bool ReadThresholds(ReplyCursor& c, uint32_t* out) {
    ScoreEntry e{};
    for (int i = 0; i < kScoreThresholds; i++) {
        if (!ReadReplyNumber22(c, e)) return false;
        // For example, 500, 400, 450 fails at the third value. The values read before it stay in
        // out, which is only the scratch block.
        if (i > 0 && e.value > out[i - 1]) return false;
        out[i] = e.value;
    }
    return true;
}

// Ten entries, 990 thresholds, a 32-bit record value and its name.
bool ReadBonusBlock(ReplyCursor& c, ScoreEntry* entries, uint32_t* thresholds, ScoreEntry& record) {
    if (!ReadEntries(c, entries, kScoreTableEntries) || !ReadThresholds(c, thresholds)) return false;
    record = ScoreEntry{};
    // The record's value is a full 32 bits, and its flag comes from the top bits of the name's
    // length byte.
    return ReadU32(c, record.value) && ReadReplyString(c, &record.flags, record.name, kScoreNameSize);
}

// Tables lie one after another with kScoreTableEntries each, so table t starts at entry t *
// kScoreTableEntries.
ScoreEntry* Table(ScoreTableBlock& b, int t) { return &b.entries[t * kScoreTableEntries]; }

// Kind 14 reads no bonus blocks, kind 15 reads one and kind 16 reads two. For kind 16, i = 0 fills
// table 1, thresholds 1 and record 2, and i = 1 fills table 0, thresholds 0 and record 1. A 30-bit
// puzzle value always follows. Each block is copied into the last global block as soon as it
// parses, so a later failure leaves earlier blocks stored.
bool ReadAwardTables(ReplyCursor& c, int kind, ScoreTableBlock& temp, uint32_t now) {
    ScoreTableBlock& special = GlobalScoreBlocks[kGlobalScoreBlocks - 1];
    for (int i = 0; i < kind - 14; i++) {
        int table = i == 0 ? 1 : 0;
        int thresholds = i == 0 ? 1 : 0;
        int record = i == 0 ? 2 : 1;
        if (!ReadBonusBlock(c, Table(temp, table), temp.thresholds[thresholds], temp.records[record])) return false;
        std::memcpy(Table(special, table), Table(temp, table), sizeof(ScoreEntry) * kScoreTableEntries);
        std::memcpy(special.thresholds[thresholds], temp.thresholds[thresholds], sizeof special.thresholds[0]);
        special.records[record] = temp.records[record];
    }
    ScoreEntry puzzle{};
    if (!ReadReplyNumber30(c, puzzle)) return false;
    special.records[3] = ScoreEntry{};
    special.records[3].value = puzzle.value;
    GlobalServerTimes[13] = now;
    GlobalFetchTimes[13] = now;
    return true;
}

// Kinds 0..3 carry one difficulty's main section, kinds 5..8 and 9..12 one difficulty's first or
// second bonus table, and kind 4 the freestyle table. Kind 13 carries all of these, in difficulty
// order, with freestyle last. For example, kind 10 matches j = 1 with the second bonus, so it
// fills table 9, thresholds 2 and record 2, and stamps time slot 10.
bool ReadDifficultyTables(ReplyCursor& c, int kind, ScoreTableBlock& temp, uint32_t now) {
    for (int j = 0; j < 4; j++) {
        ScoreTableBlock& block = GlobalScoreBlocks[j];
        if (kind == j || kind == 13) {
            if (!ReadEntries(c, Table(temp, 0), kScoreTableEntries) || !ReadThresholds(c, temp.thresholds[0]))
                return false;
            // Tables 1..7 carry only five entries each. Their remaining entries are copied from
            // the zeroed scratch block, so they stay zero.
            for (int t = 1; t <= 7; t++)
                if (!ReadEntries(c, Table(temp, t), 5)) return false;
            if (!Need(c, 1)) return false;
            ScoreEntry& third = temp.records[3];
            third = ScoreEntry{};
            // The lone byte holds a 6-bit value and a 2-bit flag, and a name follows it.
            third.value = *c.at & 63;
            third.flags = static_cast<uint8_t>(*c.at >> 6);
            c.at++;
            if (!ReadReplyString(c, nullptr, third.name, kScoreNameSize)) return false;
            std::memcpy(block.entries, temp.entries, sizeof(ScoreEntry) * 8 * kScoreTableEntries);
            std::memcpy(block.thresholds[0], temp.thresholds[0], sizeof block.thresholds[0]);
            block.records[3] = third;
            // Kind 13 stamps each difficulty's own time slot.
            int stamp = kind == 13 ? j : kind;
            GlobalServerTimes[stamp] = GlobalFetchTimes[stamp] = now;
        }
        for (int bonus = 0; bonus < 2; bonus++) {
            int own = bonus == 0 ? 5 + j : 9 + j;
            if (kind != 13 && kind != own) continue;
            int table = 8 + bonus;
            if (!ReadBonusBlock(c, Table(temp, table), temp.thresholds[1 + bonus], temp.records[1 + bonus]))
                return false;
            std::memcpy(Table(block, table), Table(temp, table), sizeof(ScoreEntry) * kScoreTableEntries);
            std::memcpy(block.thresholds[1 + bonus], temp.thresholds[1 + bonus], sizeof block.thresholds[0]);
            block.records[1 + bonus] = temp.records[1 + bonus];
            GlobalServerTimes[own] = GlobalFetchTimes[own] = now;
        }
    }
    if (kind == 4 || kind == 13) {
        if (!ReadEntries(c, Table(temp, 0), kScoreTableEntries) || !ReadThresholds(c, temp.thresholds[0]))
            return false;
        ScoreTableBlock& freestyle = GlobalScoreBlocks[4];
        // The freestyle block is cleared first, so its other tables, thresholds and records read
        // as zero.
        std::memset(&freestyle, 0, sizeof freestyle);
        std::memcpy(freestyle.entries, temp.entries, sizeof(ScoreEntry) * kScoreTableEntries);
        std::memcpy(freestyle.thresholds[0], temp.thresholds[0], sizeof freestyle.thresholds[0]);
        GlobalServerTimes[4] = GlobalFetchTimes[4] = now;
    }
    return true;
}

void ReadServerMessage(const OnlineRequestRecord& r, uint32_t payload) {
    std::memset(ServerMessageLines, 0, sizeof ServerMessageLines);
    // Only bytes that arrived make up the text, however long the header says it is.
    uint32_t available = r.receivedBytes - 4;
    uint32_t length = payload < available ? payload : available;
    const uint8_t* p = r.replyBuffer + 4;
    int row = 0, stored = 0;
    char line[kMessageLineLongest + 1];
    int lineLength = 0;
    bool tooLong = false;
    // The extra step at i == length acts as a final zero, so a last line without a terminator is
    // still stored.
    for (uint32_t i = 0; i <= length; i++) {
        uint8_t ch = i < length ? static_cast<uint8_t>(p[i] ^ 0x5b) : 0;
        // Characters beyond 94 mark the line as too long, and the whole line is then dropped at
        // its terminator.
        if (ch != 0) {
            if (lineLength < kMessageLineLongest) line[lineLength++] = static_cast<char>(ch);
            else tooLong = true;
            continue;
        }
        if (i == length && lineLength == 0 && !tooLong) break;  // no unterminated tail
        if (!tooLong) {
            std::memset(ServerMessageLines[row], 0, kServerMessageRowSize);
            std::memcpy(ServerMessageLines[row], line, lineLength);
            stored++;
            // Once the last row is reached, each further line overwrites it. An empty line between
            // two zeros is stored as an empty row.
            if (row < kServerMessageRows - 1) row++;
        }
        lineLength = 0;
        tooLong = false;
    }
    // Byte 1 announces a further message, kept unless it names the one just fetched.
    if (r.replyBuffer[1] != 0 && r.replyBuffer[1] != r.requestKind) PendingServerMessage = r.replyBuffer[1];
    if (stored > 0) QueueTicket(kServerMessageTicket, 2);
}

void FreeRequestSlot(const OnlineRequestRecord& r) {
    // A submission frees its saved slot by index, checked against the slot count. Fetches and
    // messages free the priority slot.
    if (r.requestMode == MODE_SUBMISSION) {
        if (r.requestSlotIndex < kScoreRequestSlots) ScoreRequestSlots[r.requestSlotIndex].inUse = 0;
    } else {
        PriorityRequestSlot.inUse = 0;
    }
}

bool BadData(OnlineRequestRecord& r) {
    // Clears the update request and returns false. Only a fetch's priority slot is released here.
    if (r.requestMode == MODE_FETCH) PriorityRequestSlot.inUse = 0;
    r.errorKind = ONLINE_BAD_REPLY;
    OnlineUpdateNow = 0;
    return false;
}

}  // namespace

bool OnlineTicketHidden(uint8_t id) {
    if (id < 1 || id > 32) return false;
    // Ticket 1 maps to bit 0 and ticket 21 to bit 20. Either the saved mask or this session's mask
    // hides the ticket.
    uint32_t bit = 1u << (id - 1);
    return (GameSettings.ticketHiddenMasks[0] & bit) || (TicketSessionMasks.ids[0] & bit);
}

bool ReadReplyString(ReplyCursor& c, uint8_t* flag, char* text, int textSize) {
    if (!Need(c, 1)) return false;
    // The low 6 bits give the length and the top 2 bits the flag. For example, 0x45 means flag 1
    // and five characters.
    int length = *c.at & 63;
    if (length > kReplyStringLongest || !Need(c, 1 + length)) return false;
    if (flag) *flag = static_cast<uint8_t>(*c.at >> 6);
    c.at++;
    int kept = length < textSize - 1 ? length : textSize - 1;
    for (int i = 0; i < kept; i++) text[i] = static_cast<char>(c.at[i] ^ 0xe3);
    text[kept] = '\0';
    // The cursor always skips the full length, even when text kept fewer characters.
    c.at += length;
    return true;
}

bool ReadReplyNumber22(ReplyCursor& c, ScoreEntry& entry) {
    if (!Need(c, 3)) return false;
    // For example, the bytes 40 00 0A give the value 10 with flag 1.
    uint32_t v = (uint32_t(c.at[0]) << 16) | (uint32_t(c.at[1]) << 8) | c.at[2];
    entry.value = v & 0x3fffff;
    entry.flags = static_cast<uint8_t>(v >> 22);
    c.at += 3;
    return true;
}

bool ReadReplyNumber30(ReplyCursor& c, ScoreEntry& entry) {
    uint32_t v;
    if (!ReadU32(c, v)) return false;
    entry.value = v & 0x3fffffff;
    entry.flags = static_cast<uint8_t>(v >> 30);
    return true;
}

bool ProcessOnlineReply(OnlineRequestRecord& r) {
    const uint8_t* b = r.replyBuffer;
    uint32_t received = r.receivedBytes;
    // A reply that ran past the buffer is bad whatever its mode.
    if (r.overflow || received > kReplyBufferSize) return BadData(r);
    // The slot is released and the message number handed over before the content is checked. A
    // short reply, a nonzero status or a payload under 5 is accepted with nothing shown.
    if (r.requestMode == MODE_MESSAGE) {
        PriorityRequestSlot.inUse = 0;
        TicketMessageIndex = static_cast<uint8_t>(PendingServerMessage);
        PendingServerMessage = 0;
        if (received < 4) return true;
        uint32_t payload = (uint32_t(b[2]) << 8) | b[3];
        if (b[0] != 0 || payload < 5) return true;
        ReadServerMessage(r, payload);
        return true;
    }
    // Bytes 2..3 must give the number of bytes after the 4-byte header: 104 bytes received needs
    // 0x0064. At least 6 bytes are needed so that bytes 4..5 exist.
    if (received < 6 || ((uint32_t(b[2]) << 8) | b[3]) != received - 4) return BadData(r);

    uint8_t status = b[0];
    if (status != REPLY_DATA && status != REPLY_DATA_NOTICE && status != REPLY_DATA_WARNING) {
        const StatusCode* known = nullptr;
        for (const StatusCode& s : kStatusCodes)
            if (s.status == status) known = &s;
        // An error status is acted on in full only when bytes 4..5 match its listed codes.
        bool codesMatch = known && b[4] == known->code0 && b[5] == known->code1;
        OnlineNotRecognised = 0;
        // A barred status turns online scores off even when the codes do not match. If the
        // settings menu is open, its online row is greyed.
        if (status == REPLY_BARRED) {
            GameSettings.onlineScoresOn = 0;
            OnlineBarred = 1;
            if (InFrontEnd && MenuState.menuId == kSettingsMenu) MenuItemSlots[kOnlineRowSlot].disabled = 1;
        }
        if (!codesMatch) {
            r.errorKind = ONLINE_BAD_REPLY;
            QueueReplyTicket(kUnknownReplyTicket);
        } else {
            switch (status) {
                case REPLY_NOT_RECOGNISED:
                    OnlineNotRecognised = 1;
                    r.errorKind = ONLINE_REFUSED;
                    // The retry is 5 s when the player asked for an update and 70 s otherwise. The
                    // ticket only shows in the second case.
                    OnlineRetryTime = GetTimeMs() + (OnlineUpdateNow ? 5000.0 : 70000.0);
                    if (!OnlineUpdateNow) QueueReplyTicket(known->ticket);
                    break;
                case REPLY_BARRED: r.errorKind = ONLINE_REFUSED; break;
                case REPLY_BAD_REQUEST:
                    r.errorKind = ONLINE_BAD_REPLY;
                    if (r.requestMode == MODE_SUBMISSION && r.requestSlotIndex < kScoreRequestSlots)
                        ScoreRequestSlots[r.requestSlotIndex].rejections++;
                    break;
                default: r.errorKind = ONLINE_SERVER_ERROR; break;
            }
            if (status != REPLY_NOT_RECOGNISED) QueueReplyTicket(known->ticket);
        }
        if (r.requestMode == MODE_FETCH) PriorityRequestSlot.inUse = 0;
        // The update request survives only a matched not-recognised reply, so the 5 s retry still
        // counts as the player's update.
        if (!(codesMatch && status == REPLY_NOT_RECOGNISED)) OnlineUpdateNow = 0;
        return true;
    }

    OnlineNotRecognised = 0;
    if (status == REPLY_DATA_NOTICE) QueueReplyTicket(22);
    if (status == REPLY_DATA_WARNING) QueueReplyTicket(23);
    // An earlier announcement that has not been fetched yet is kept.
    if (b[1] != 0 && PendingServerMessage == 0) PendingServerMessage = b[1];

    static ScoreTableBlock temp;
    // The scratch block is zeroed for every reply, so parts a reply leaves unread copy across as
    // zero.
    std::memset(&temp, 0, sizeof temp);
    ReplyCursor c{b + 4, b + received};
    // The reply is at least 6 bytes long, so byte 4 is always there. Zero means no first-to-Heaven
    // record is present.
    uint8_t d0 = *c.at++;
    if (d0 != 0) {
        if (!Need(c, 1)) return BadData(r);
        uint8_t d1 = *c.at++;
        uint8_t flag = 0;
        char name[35];
        if (!ReadReplyString(c, &flag, name, sizeof name)) return BadData(r);
        // The month takes one bit from d0 and three from d1. With bit 0 of d0 set and d1 >> 5
        // equal to 5, the month is 13, so the date is ignored, though its bytes are still
        // consumed.
        uint32_t month = (d1 >> 5) + 8u * (d0 & 1);
        uint32_t day = d1 & 31;
        // A date that cannot be one is ignored rather than shown.
        if (month >= 1 && month <= 12 && day >= 1) {
            FirstToHeaven.year = (d0 >> 1) + 2000u;
            FirstToHeaven.month = month;
            FirstToHeaven.day = day;
            FirstToHeaven.set = 1;
            FirstToHeaven.nameFlags = flag;
            std::memcpy(FirstToHeaven.name, name, sizeof FirstToHeaven.name);
        }
    }

    // A kind outside 0..16 reads nothing past the date and still counts as score data.
    int kind = static_cast<int>(r.requestKind);
    uint32_t now = GetTimeSeconds();
    bool ok = true;
    if (kind >= 14 && kind <= 16) ok = ReadAwardTables(c, kind, temp, now);
    else if (kind >= 0 && kind <= 13) ok = ReadDifficultyTables(c, kind, temp, now);
    if (!ok) return BadData(r);

    // The slot is freed only after every section has parsed, and the received flag starts the
    // award check for global names.
    FreeRequestSlot(r);
    OnlineScoresReceived = 1;
    OnlineUpdateNow = 0;
    return true;
}
