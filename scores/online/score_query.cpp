/*
 * Builds the query strings that the online score client sends. BuildHeader mixes the local date
 * and time with random bits into six header bytes, and those bytes mask every other field: f
 * carries the header itself, chained byte to byte, a carries the installation record, d carries
 * the player's name and e carries the payload. Each field is written with EncodeQueryHex, and the
 * raw bytes of f, a, d and e are summed on the way. The masked low 24 bits of that sum become
 * field c. DescribeRunForQuery packs the recorded run for a submission (type 2).
 */
#include "scores/online/score_query.h"

#include <cstdio>
#include <cstring>

#include "framework/settings.h"
#include "frontend/credits/credits_puzzle.h"
#include "game/game_state.h"
#include "game/items/holiday_theme.h"
#include "platform/rand15.h"
#include "platform/sys.h"
#include "scores/score_blocks.h"

namespace {

const char kQueryAlphabet[] = "a7E3b90C1d6F42e8";
constexpr int kNameBytes = 35;
constexpr int kNameLongest = 30;

// Each byte holds one date or time field plus random bits. The random bits sit at the top of bytes
// 0..2 and at the bottom of bytes 3..5, so two queries built in the same second can still have
// different headers.
void BuildHeader(uint8_t h[6]) {
    SysDateTime t;
    Sys_LocalTime(&t);
    h[0] = static_cast<uint8_t>(((Rand15() % 8) << 5) | ((t.year + 41) & 0xff));
    h[1] = static_cast<uint8_t>(((Rand15() % 16) << 4) | t.month);
    h[2] = static_cast<uint8_t>(((Rand15() % 8) << 5) | t.day);
    h[3] = static_cast<uint8_t>((t.hour << 3) | (Rand15() % 8));
    h[4] = static_cast<uint8_t>((t.minute << 2) | (Rand15() % 4));
    h[5] = static_cast<uint8_t>((t.second << 2) | (Rand15() % 4));
}

// Writes the most significant byte first and moves p past what it wrote. For example, v = 0x012345
// with bytes = 3 writes 01 23 45. Bits above the requested width are dropped.
void PutBigEndian(uint8_t*& p, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; i--) *p++ = static_cast<uint8_t>(v >> (8 * i));
}

// A 2-bit code that fills bits 3..4 of the run's flag byte. Pumpkins and hearts share code 3.
int HolidayCode() {
    switch (HolidayTheme) {
        case HOLIDAY_GIFTS: return 1;
        case HOLIDAY_EGGS: return 2;
        case HOLIDAY_PUMPKINS:
        case HOLIDAY_HEARTS: return 3;
        default: return 0;
    }
}

}  // namespace

// The result is always below 197. For example, the bytes 100 and 150 sum to 250, and 250 % 197 is
// 53.
uint8_t QueryCheckByte(const uint8_t* data, int count) {
    uint32_t sum = 0;
    for (int i = 0; i < count; i++) sum += data[i];
    return static_cast<uint8_t>(sum % 197);
}

// The high nibble is written first, so the byte 0x3C becomes kQueryAlphabet[3] followed by
// kQueryAlphabet[12]. The sum counts the raw bytes, not the characters.
void EncodeQueryHex(std::string& out, const uint8_t* data, int count, uint32_t* sum) {
    for (int i = 0; i < count; i++) {
        out += kQueryAlphabet[data[i] >> 4];
        out += kQueryAlphabet[data[i] & 15];
        if (sum) *sum += data[i];
    }
}

// The best of kind 8 is the bonus record this game sent (with the overall
// score of the run that set it), the best of kind 9 the tooth count: the run
// record keeps them apart from the per-table bests of kinds 0..7.
int DescribeRunForQuery(uint8_t* out) {
    const RunRecordData& r = RunRecord;
    bool special = r.chaos || r.alps;
    bool bonusLike = special || r.startStage == kBonusStage;
    uint8_t* p = out;
    uint8_t mask = 0;
    // Bit k of the mask is set for each table with a nonzero best. A chaos or alps run only ever
    // reports table 0.
    for (int k = 0; k < 8; k++)
        if (r.globalBest[k].value != 0 && (!special || k == 0)) mask |= static_cast<uint8_t>(1 << k);
    *p++ = mask;
    for (int k = 0; k < 8; k++)
        if (mask & (1 << k)) PutBigEndian(p, r.globalBest[k].value, 3);
    // On the bonus stage the variant bit is the bonus variant, otherwise it is the freestyle
    // switch.
    int variant = r.startStage == kBonusStage ? (r.bonusVariant != 0) : (r.freestyle != 0);
    // Code 3 means the 7-byte record tail follows, 1 means a bonus-like run without a record, and
    // 0 means a normal run.
    int specialCode = bonusLike ? (r.globalRecord != 0 ? 3 : 1) : 0;
    *p++ = static_cast<uint8_t>(((r.difficulty & 3) << 6) | (variant << 5) | (HolidayCode() << 3) | (specialCode << 1));
    if (!bonusLike) {
        *p++ = static_cast<uint8_t>(r.globalTeeth);
    } else {
        PutBigEndian(p, r.globalBest[0].companion, 4);
        if (r.globalRecord != 0) {
            PutBigEndian(p, r.globalRecord, 4);
            PutBigEndian(p, r.globalRecordScore & 0xffffff, 3);
        }
    }
    // Freestyle settings take three bytes, with three bits per setting in the first two. The third
    // byte holds debris in its high bits and the score level shifted two places up.
    if (r.freestyle && !special) {
        *p++ = static_cast<uint8_t>((((r.traps << 3) | r.movingPlatforms) << 3) | r.damage);
        *p++ = static_cast<uint8_t>((((r.monsters << 3) | r.items) << 3) | r.speedIndex);
        *p++ = static_cast<uint8_t>(((r.debris << 4) | r.scoreLevel) << 2);
    }
    // The length counts the bytes before the check byte, and the returned count includes the check
    // byte. For example, a normal non-freestyle run with tables 0 and 2 set gives 1 + 6 + 1 + 1 =
    // 9 bytes, so it returns 10.
    int length = static_cast<int>(p - out);
    *p = QueryCheckByte(out, length);
    return length + 1;
}

void ComposeScoreQuery(int32_t type, int32_t index, const char* name, char* out) {
    uint8_t h[6];
    BuildHeader(h);
    uint32_t sum = 0;

    uint8_t f[6];
    f[0] = h[0] ^ 0x5b;
    // h can be rebuilt from f alone: h[0] = f[0] ^ 0x5b, then h[i] = f[i] ^ h[i - 1].
    for (int i = 1; i < 6; i++) f[i] = h[i - 1] ^ h[i];
    std::string fText;
    EncodeQueryHex(fText, f, 6, &sum);

    uint8_t a[10];
    // The header repeats every six bytes, so byte 7 of the installation record is masked with
    // h[1].
    for (int i = 0; i < 10; i++) a[i] = InstallationBlock.installationRecord[i] ^ h[i % 6];
    std::string aText;
    EncodeQueryHex(aText, a, 10, &sum);

    // Message queries always show 99, and an index outside 0..99 is shown as 13. For example,
    // index 120 is sent as "13".
    int32_t shownIndex = type == 3 ? 99 : (index >= 0 && index <= 99 ? index : 13);
    std::string bText = std::to_string(shownIndex);

    std::string dText;
    if (type == 2) {
        uint8_t d[kNameBytes];
        // At most 30 name bytes are read. The byte after the name is the bare mask, standing for a
        // zero, and random filler makes up the rest, so every submission carries 35 name bytes
        // whatever the name's length.
        size_t length = name ? strnlen(name, kNameLongest) : 0;
        for (int i = 0; i < kNameBytes; i++) {
            uint8_t hi = h[i % 6];
            if (i < static_cast<int>(length)) d[i] = static_cast<uint8_t>(name[i]) ^ hi;
            else if (i == static_cast<int>(length)) d[i] = hi;
            else d[i] = static_cast<uint8_t>(Rand15() & 0xff) ^ hi;
        }
        EncodeQueryHex(dText, d, kNameBytes, &sum);
    }

    std::string eText;
    uint8_t e[72];
    int eLength = 0;
    if (type == 2) {
        eLength = DescribeRunForQuery(e);
    } else if (type == 3) {
        // The message number goes in as one byte, masked only by the header-based check sum.
        e[0] = static_cast<uint8_t>(index);
        eLength = 1;
    } else if (type == 4) {
        // The payload is two zero bytes, the 4-byte puzzle score and a check byte over those six
        // bytes, 7 bytes in all.
        uint8_t* p = e;
        *p++ = 0;
        *p++ = 0;
        PutBigEndian(p, CreditsPuzzleState.state.puzzleScore, 4);
        *p = QueryCheckByte(e, 6);
        eLength = 7;
    }
    // Submission and puzzle payloads are masked again with the already masked installation bytes,
    // cycling every 10. A message payload is left as it is.
    if (type == 2 || type == 4)
        for (int i = 0; i < eLength; i++) e[i] ^= a[i % 10];
    if (eLength > 0) EncodeQueryHex(eText, e, eLength, &sum);

    // For example, a sum of 0x012A4F gives the bytes 01, 2A and 4F, masked with h[1], h[3] and
    // h[5] in that order.
    uint8_t c[3] = {static_cast<uint8_t>((sum >> 16) ^ h[1]), static_cast<uint8_t>((sum >> 8) ^ h[3]),
                    static_cast<uint8_t>(sum ^ h[5])};
    std::string cText;
    EncodeQueryHex(cText, c, 3, nullptr);

    // Type 1 carries only a, b, c and f. Types 3 and 4 add e, and type 2 adds d and e. f always
    // comes last apart from the q flag.
    std::string query = "a=" + aText + "&b=" + bText + "&c=" + cText;
    if (type == 2) query += "&d=" + dText;
    if (type >= 2) query += "&e=" + eText;
    query += "&f=" + fText;
    if (type == 3) {
        // Flag bit 2 takes precedence over bit 1.
        if (GameSettings.oneTimeFlags & 2) query += "&q=5";
        else if (GameSettings.oneTimeFlags & 1) query += "&q=4";
    }
    // A query longer than 300 characters is cut at 300, so out always ends with a terminator.
    size_t n = query.size() < kScoreQuerySize - 1 ? query.size() : kScoreQuerySize - 1;
    std::memcpy(out, query.data(), n);
    out[n] = '\0';
}
