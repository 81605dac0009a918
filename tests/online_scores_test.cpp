// The online score client: the queries it composes, the replies it reads,
// its scheduler on a scripted clock, and real transfers against a loopback
// score server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/clock.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/game_state.h"
#include "platform/http_fetch.h"
#include "platform/rand15.h"
#include "platform/test/test_backend.h"
#include "scores/online/online_client.h"
#include "frontend/name_entry/name_entry.h"
#include "scores/online/score_query.h"
#include "scores/online/score_reply.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"
#include "tests/score_server.h"

namespace {

constexpr uint64_t k2000In100ns = 126144000000000000ull;
constexpr uint32_t kStartSeconds = 800000000u;  // some day in 2025

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        ResetAll();
        unsetenv("DROPVALE_SCORE_URL");
    }

    void ResetAll() {
        TestSys_Reset();
        GameTimer.mode = 1;
        GameTimer.base = 0.0;
        GameTimer.msPerCount = 1e-6;
        seconds_ = kStartSeconds;
        TestSys_SetSystemTime100ns(k2000In100ns + uint64_t(seconds_) * 10000000ull);
        TestSys_SetLocalTime(SysDateTime{2026, 12, 12, 21, 30, 15, 6});
        SeedRand15(7);
        GameSettings = GameSettingsRecord{};
        GameSettings.onlineScoresOn = 1;
        GameSettings.highScoreListMode = 1;
        ProgressBlock = ProgressBlockRecord{};
        ClearTicketBlock();
        InFrontEnd = 1;
        MenuState = MenuStateRecord{};
        std::memset(MenuItemSlots, 0, sizeof MenuItemSlots);
        std::memset(GlobalScoreBlocks, 0, sizeof GlobalScoreBlocks);
        std::memset(GlobalServerTimes, 0, sizeof GlobalServerTimes);
        std::memset(GlobalFetchTimes, 0, sizeof GlobalFetchTimes);
        std::memset(ScoreRequestSlots, 0, sizeof ScoreRequestSlots);
        std::memset(ServerMessageLines, 0, sizeof ServerMessageLines);
        FirstToHeaven = FirstToHeavenRecord{};
        InstallationBlock = InstallationBlockRecord{};
        for (int i = 0; i < 10; i++) InstallationBlock.installationRecord[i] = uint8_t(0x30 + i * 7);
        InstallationBlock.installationNumber = 0x80000005u;  // sent signed
        RunRecord = RunRecordData{};
        ResetOnlineClient();
        TestSys_AdvanceMs(1000.0);  // the game clock is never 0 in play: 0 means never sent
        Http_SetTimeouts(2000, 2000);
        Http_SetExtraCaFile("");
    }

    // Moves the game clock and the calendar clock together.
    void Advance(double ms) {
        TestSys_AdvanceMs(ms);
        seconds_ += static_cast<uint32_t>(ms / 1000.0);
        TestSys_SetSystemTime100ns(k2000In100ns + uint64_t(seconds_) * 10000000ull);
    }

    // Hands a reply to the parser as if the request (mode, kind) received it.
    bool Feed(const std::vector<uint8_t>& bytes, uint8_t mode = MODE_FETCH, uint32_t kind = 13, uint32_t slot = 0) {
        OnlineRequest = OnlineRequestRecord{};
        OnlineRequest.requestMode = mode;
        OnlineRequest.requestKind = kind;
        OnlineRequest.requestSlotIndex = slot;
        size_t n = bytes.size() < kReplyBufferSize ? bytes.size() : kReplyBufferSize;
        std::memcpy(OnlineRequest.replyBuffer, bytes.data(), n);
        OnlineRequest.receivedBytes = static_cast<uint32_t>(n);
        OnlineRequest.overflow = bytes.size() > kReplyBufferSize;
        return ProcessOnlineReply(OnlineRequest);
    }

    bool Queued(uint8_t id) const {
        for (int i = 0; i < TicketQueue.count; i++)
            if (TicketQueue.entries[i].id == id) return true;
        return false;
    }

    uint32_t seconds_ = kStartSeconds;
};

// ---------------------------------------------------------------------------
// Queries

using ScoreQueryTest = OnlineFixture;

TEST_F(ScoreQueryTest, FieldsDecodeAndCheckForEveryType) {
    CreditsPuzzleState.state.puzzleScore = 0x01020304;
    struct Case {
        int type, index;
        const char* b;
        bool hasD, hasE;
    } cases[] = {
        {1, 13, "13", false, false}, {1, 150, "13", false, false}, {3, 42, "99", false, true},
        {4, 14, "14", false, true},
    };
    for (const Case& c : cases) {
        char out[kScoreQuerySize];
        ComposeScoreQuery(c.type, c.index, nullptr, out);
        std::string q = out;
        SCOPED_TRACE(q);
        DecodedQuery d = DecodeScoreQuery(q, c.type == 4);
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.b, c.b);
        EXPECT_EQ(q.find("&d=") != std::string::npos, c.hasD);
        EXPECT_EQ(q.find("&e=") != std::string::npos, c.hasE);
        EXPECT_EQ(0, std::memcmp(d.installation, InstallationBlock.installationRecord, 10));
        // The header carries the local time.
        EXPECT_EQ(d.h[0] & 31, 2026 - 2007);
        EXPECT_EQ(d.h[1] & 15, 12);
        EXPECT_EQ(d.h[2] & 31, 12);
        EXPECT_EQ(d.h[3] >> 3, 21);
        EXPECT_EQ(d.h[4] >> 2, 30);
        EXPECT_EQ(d.h[5] >> 2, 15);
        if (c.type == 3) {
            EXPECT_EQ(d.e, std::vector<uint8_t>{42});
        }
        if (c.type == 4) {
            EXPECT_EQ(d.e, (std::vector<uint8_t>{0, 0, 1, 2, 3, 4, (1 + 2 + 3 + 4) % 197}));
            EXPECT_TRUE(d.eCheckOk);
        }
        EXPECT_EQ(q.rfind("a=", 0), 0u);
        EXPECT_LE(q.size(), 300u);
    }
}

TEST_F(ScoreQueryTest, SameSecondQueriesDifferInTheirRandomBits) {
    char first[kScoreQuerySize], second[kScoreQuerySize];
    ComposeScoreQuery(1, 0, nullptr, first);
    ComposeScoreQuery(1, 0, nullptr, second);
    DecodedQuery a = DecodeScoreQuery(first, false), b = DecodeScoreQuery(second, false);
    EXPECT_NE(std::string(first), std::string(second));
    EXPECT_NE(std::string(first).substr(std::string(first).find("&c=")),
              std::string(second).substr(std::string(second).find("&c=")));
    EXPECT_TRUE(a.valid && b.valid);
}

TEST_F(ScoreQueryTest, SubmissionCarriesMaskedNameAndRunDescription) {
    RunRecord.difficulty = 2;
    RunRecord.startStage = 3;
    RunRecord.globalBest[0] = {0x123456, 0};
    RunRecord.globalBest[3] = {0x000102, 0};
    RunRecord.globalTeeth = 0x1ff;
    EXPECT_EQ(NameSubmissionIndex(), 2);
    char out[kScoreQuerySize];
    ComposeScoreQuery(2, NameSubmissionIndex(), "Ann", out);
    DecodedQuery d = DecodeScoreQuery(out, true);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.b, "2");
    EXPECT_EQ(d.name, "Ann");
    std::vector<uint8_t> expected{0x09, 0x12, 0x34, 0x56, 0x00, 0x01, 0x02, 0x80, 0xff};
    uint32_t sum = 0;
    for (uint8_t v : expected) sum += v;
    expected.push_back(uint8_t(sum % 197));
    EXPECT_EQ(d.e, expected);
    // Byte 3 of d is the bare header byte H3.
    std::string q = out;
    size_t at = q.find("&d=") + 3 + 6;
    std::vector<uint8_t> byte3;
    const char* alpha = "a7E3b90C1d6F42e8";
    uint8_t v = uint8_t(((std::strchr(alpha, q[at]) - alpha) << 4) | (std::strchr(alpha, q[at + 1]) - alpha));
    EXPECT_EQ(v, d.h[3]);
}

TEST_F(ScoreQueryTest, MessageQueryAsksWithTheAwardMilestone) {
    struct Case {
        uint8_t flags;
        const char* q;
    } cases[] = {{0, ""}, {1, "4"}, {3, "5"}, {2, "5"}};
    for (const Case& c : cases) {
        GameSettings.oneTimeFlags = c.flags;
        char out[kScoreQuerySize];
        ComposeScoreQuery(3, 7, nullptr, out);
        EXPECT_EQ(DecodeScoreQuery(out, false).q, c.q);
    }
}

// ---------------------------------------------------------------------------
// Replies

using ScoreReplyTest = OnlineFixture;

TEST_F(ScoreReplyTest, EveryTableLayoutLandsInItsBlock) {
    for (int kind = 0; kind <= 16; kind++) {
        SCOPED_TRACE(kind);
        ResetAll();
        PriorityRequestSlot.inUse = 1;
        ASSERT_TRUE(Feed(FullReply(kind), MODE_FETCH, kind));
        EXPECT_EQ(OnlineRequest.errorKind, ONLINE_OK);
        EXPECT_EQ(PriorityRequestSlot.inUse, 0);
        EXPECT_EQ(OnlineScoresReceived, 1);
        for (int j = 0; j < 4; j++) {
            const ScoreTableBlock& b = GlobalScoreBlocks[j];
            bool regular = kind == j || kind == 13;
            EXPECT_EQ(b.entries[0].value, regular ? 100000u + j * 1000 : 0u);
            EXPECT_EQ(b.entries[3 * 10 + 4].value, regular ? 130000u + j * 1000 - 4 : 0u);
            EXPECT_EQ(b.entries[3 * 10 + 5].value, 0u);  // tables 1..7 hold five
            EXPECT_EQ(b.records[3].value, regular ? 7u : 0u);
            EXPECT_EQ(GlobalServerTimes[j] != 0, regular);
            bool bonus = kind == 13 || kind == 5 + j, second = kind == 13 || kind == 9 + j;
            EXPECT_EQ(b.entries[80].value, bonus ? 150000u + j * 1000 : 0u);
            EXPECT_EQ(b.records[1].value, bonus ? 10u + j : 0u);
            EXPECT_EQ(b.entries[90].value, second ? 170000u + j * 1000 : 0u);
            EXPECT_EQ(b.thresholds[2][989], second ? 170000u + j * 1000 - 10 - 989 : 0u);
            EXPECT_EQ(b.records[2].value, second ? 20u + j : 0u);
            EXPECT_EQ(GlobalServerTimes[5 + j] != 0, bonus);
            EXPECT_EQ(GlobalServerTimes[9 + j] != 0, second);
        }
        EXPECT_EQ(GlobalScoreBlocks[4].entries[0].value, kind == 4 || kind == 13 ? 90000u : 0u);
        const ScoreTableBlock& special = GlobalScoreBlocks[5];
        EXPECT_EQ(special.entries[10].value, kind >= 15 ? 300000u : 0u);  // the Alps, table 1
        EXPECT_EQ(special.entries[0].value, kind >= 16 ? 200000u : 0u);   // Chaos, table 0
        EXPECT_EQ(special.records[3].value, kind >= 14 ? 777u : 0u);
        EXPECT_EQ(GlobalServerTimes[13] != 0, kind >= 14);
    }
}

TEST_F(ScoreReplyTest, LargestReplyFitsAndNamesKeepTheirFlags) {
    std::vector<uint8_t> reply = FullReply(13, 0, 0, 30);
    EXPECT_GT(reply.size(), 45000u);
    EXPECT_LT(reply.size(), size_t(kReplyBufferSize));
    ASSERT_TRUE(Feed(reply));
    EXPECT_STREQ(GlobalScoreBlocks[2].entries[0].name, "P102000.......................");
    EXPECT_EQ(GlobalScoreBlocks[2].entries[0].flags, 1);
    EXPECT_STREQ(GlobalScoreBlocks[1].records[3].name, "Teeth");
}

TEST_F(ScoreReplyTest, StatusesGiveTheirErrorsAndTickets) {
    struct Case {
        uint8_t status, code0, code1;
        uint8_t errorKind, ticket;
        bool understood;
    } cases[] = {
        {0, 0, 0, ONLINE_OK, 0, true},       {5, 0, 0, ONLINE_OK, 22, true},
        {6, 0, 0, ONLINE_OK, 23, true},      {1, 0x0C, 0x77, ONLINE_REFUSED, 21, true},
        {2, 0x82, 0x25, ONLINE_SERVER_ERROR, 25, true}, {3, 0x3A, 0x74, ONLINE_REFUSED, 124, true},
        {7, 0x71, 0x03, ONLINE_BAD_REPLY, 26, true},    {8, 0x42, 0x57, ONLINE_SERVER_ERROR, 27, true},
        {9, 0x00, 0x00, ONLINE_BAD_REPLY, 24, true},    {2, 0x82, 0x26, ONLINE_BAD_REPLY, 24, true},
        {3, 0x00, 0x00, ONLINE_BAD_REPLY, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        ResetAll();
        PriorityRequestSlot.inUse = 1;
        std::vector<uint8_t> reply;
        if (c.status == 0 || c.status == 5 || c.status == 6) {
            reply = FullReply(1, c.status);
        } else {
            ReplyWriter w;
            w.Byte(c.code0);
            w.Byte(c.code1);
            reply = w.Finish(c.status, 0);
        }
        EXPECT_EQ(Feed(reply, MODE_FETCH, 1), c.understood);
        EXPECT_EQ(OnlineRequest.errorKind, c.errorKind);
        if (c.ticket) {
            EXPECT_TRUE(Queued(c.ticket));
        } else {
            EXPECT_EQ(TicketQueue.count, 0);
        }
        EXPECT_EQ(PriorityRequestSlot.inUse, 0);
        bool barred = c.status == 3;
        EXPECT_EQ(GameSettings.onlineScoresOn, barred ? 0 : 1);
        EXPECT_EQ(OnlineBarred, barred ? 1u : 0u);
        EXPECT_EQ(OnlineNotRecognised, c.status == 1 ? 1 : 0);
    }
}

TEST_F(ScoreReplyTest, RejectionsCountAndNotRecognisedWaitsFiveSecondsWhenAsked) {
    ScoreRequestSlots[4].inUse = 1;
    ReplyWriter w;
    w.Byte(0x71);
    w.Byte(0x03);
    EXPECT_TRUE(Feed(w.Finish(7, 0), MODE_SUBMISSION, 2, 4));
    EXPECT_EQ(ScoreRequestSlots[4].rejections, 1);
    EXPECT_EQ(ScoreRequestSlots[4].inUse, 1);

    ReplyWriter nr;
    nr.Byte(0x0C);
    nr.Byte(0x77);
    OnlineUpdateNow = 1;
    double now = GetTimeMs();
    EXPECT_TRUE(Feed(nr.Finish(1, 0)));
    EXPECT_DOUBLE_EQ(OnlineRetryTime, now + 5000.0);
    EXPECT_EQ(OnlineUpdateNow, 1);  // asked again about every 5 seconds
    EXPECT_FALSE(Queued(21));
    // The barred ticket shows even when hidden; 25 obeys the hide switch.
    GameSettings.ticketHiddenMasks[0] = 0xffffffffu;
    ReplyWriter se;
    se.Byte(0x82);
    se.Byte(0x25);
    EXPECT_TRUE(Feed(se.Finish(2, 0)));
    EXPECT_FALSE(Queued(25));
    ReplyWriter barred;
    barred.Byte(0x3A);
    barred.Byte(0x74);
    InFrontEnd = 1;
    MenuState.menuId = 3;
    EXPECT_TRUE(Feed(barred.Finish(3, 0)));
    EXPECT_TRUE(Queued(124));
    EXPECT_EQ(MenuItemSlots[3].disabled, 1);
}

TEST_F(ScoreReplyTest, MalformedRepliesAreBadData) {
    std::vector<uint8_t> longName = [] {
        ReplyWriter w;
        w.Byte(0);
        w.Number22(5);
        w.Byte(35);
        for (int i = 0; i < 35; i++) w.Byte('a' ^ 0xe3);
        return w.Finish(0, 0);
    }();
    std::vector<uint8_t> offByOne = FullReply(1);
    offByOne[3]++;
    std::vector<uint8_t> truncated = FullReply(1);
    truncated.resize(truncated.size() - 2);
    truncated[2] = uint8_t((truncated.size() - 4) >> 8);
    truncated[3] = uint8_t(truncated.size() - 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"five bytes", {0, 0, 0, 1, 0}},
        {"length one more than arrived", offByOne},
        {"field past the end", truncated},
        {"35-character string", longName},
        {"past the buffer", std::vector<uint8_t>(60000, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAll();
        PriorityRequestSlot.inUse = 1;
        OnlineUpdateNow = 1;
        EXPECT_FALSE(Feed(c.bytes, MODE_FETCH, 1));
        EXPECT_EQ(OnlineRequest.errorKind, ONLINE_BAD_REPLY);
        EXPECT_EQ(PriorityRequestSlot.inUse, 0);
        EXPECT_EQ(OnlineUpdateNow, 0);
        EXPECT_EQ(TicketQueue.count, 0);
        EXPECT_EQ(GlobalServerTimes[1], 0u);
    }
}

TEST_F(ScoreReplyTest, RisingThresholdKeepsTheBlocksBeforeIt) {
    std::vector<uint8_t> reply = FullReply(13);
    // Find block 2's first threshold: date byte, then blocks 0 and 1 whole.
    ReplyWriter before;
    before.Byte(0);
    for (int j = 0; j < 2; j++) {
        before.RegularPart(100000 + j * 1000);
        before.BonusBlock(150000 + j * 1000, 10 + j);
        before.BonusBlock(170000 + j * 1000, 20 + j);
    }
    ReplyWriter entries;
    entries.Entries(10, 102000);
    size_t second = 4 + before.bytes.size() + entries.bytes.size() + 3;  // threshold 1 of block 2
    reply[second] = 0x3f;  // larger than threshold 0
    GlobalScoreBlocks[2].entries[0].value = 4242;
    EXPECT_FALSE(Feed(reply));
    EXPECT_EQ(GlobalScoreBlocks[0].entries[0].value, 100000u);
    EXPECT_EQ(GlobalScoreBlocks[1].records[2].value, 21u);
    EXPECT_EQ(GlobalScoreBlocks[2].entries[0].value, 4242u);
    EXPECT_NE(GlobalServerTimes[1], 0u);
    EXPECT_EQ(GlobalServerTimes[2], 0u);
}

TEST_F(ScoreReplyTest, DateRecord) {
    struct Case {
        uint8_t d0, d1;
        bool set;
        uint32_t year, month, day;
    } cases[] = {{21, 0x2F, true, 2010, 9, 15}, {21, 0xAF, false, 0, 0, 0}, {21, 0x20, false, 0, 0, 0},
                 {20, 0x3F, true, 2010, 1, 31}};
    for (const Case& c : cases) {
        ResetAll();
        ReplyWriter w;
        w.Byte(c.d0);
        w.Byte(c.d1);
        w.String("Skye", 2);
        EXPECT_TRUE(Feed(w.Finish(0, 0), MODE_FETCH, 99));
        EXPECT_EQ(FirstToHeaven.set, c.set ? 1 : 0);
        if (!c.set) continue;
        EXPECT_EQ(FirstToHeaven.year, c.year);
        EXPECT_EQ(FirstToHeaven.month, c.month);
        EXPECT_EQ(FirstToHeaven.day, c.day);
        EXPECT_STREQ(FirstToHeaven.name, "Skye");
        EXPECT_EQ(FirstToHeaven.nameFlags, 2);
    }
}

std::vector<uint8_t> MessageReply(const std::vector<std::string>& lines, int extraLength = 0, uint8_t number = 0) {
    ReplyWriter w;
    for (const std::string& line : lines) {
        for (char ch : line) w.Byte(uint8_t(ch) ^ 0x5b);
        w.Byte(0x5b);
    }
    std::vector<uint8_t> out = w.Finish(0, number);
    uint32_t length = uint32_t(w.bytes.size() + extraLength);
    out[2] = uint8_t(length >> 8);
    out[3] = uint8_t(length);
    return out;
}

TEST_F(ScoreReplyTest, ServerMessages) {
    PendingServerMessage = 9;
    PriorityRequestSlot.inUse = 1;
    std::vector<std::string> nine;
    for (int i = 1; i <= 9; i++) nine.push_back("line " + std::to_string(i));
    nine[2] = std::string(95, 'x');  // too long: skipped
    EXPECT_TRUE(Feed(MessageReply(nine, 0, 12), MODE_MESSAGE, 9));
    EXPECT_EQ(PriorityRequestSlot.inUse, 0);
    EXPECT_EQ(TicketMessageIndex, 9);
    EXPECT_STREQ(ServerMessageLines[0], "line 1");
    EXPECT_STREQ(ServerMessageLines[2], "line 4");
    EXPECT_STREQ(ServerMessageLines[6], "line 8");
    EXPECT_STREQ(ServerMessageLines[7], "line 9");
    EXPECT_EQ(PendingServerMessage, 12);
    EXPECT_TRUE(Queued(255));

    // A length beyond what arrived takes only the received text.
    ResetAll();
    EXPECT_TRUE(Feed(MessageReply({"short", "tail"}, 400), MODE_MESSAGE, 3));
    EXPECT_STREQ(ServerMessageLines[0], "short");
    EXPECT_STREQ(ServerMessageLines[1], "tail");
    EXPECT_STREQ(ServerMessageLines[2], "");

    // Too short, or a failure status: understood, nothing shown.
    ResetAll();
    std::strcpy(ServerMessageLines[0], "old");
    EXPECT_TRUE(Feed(MessageReply({"hi"}), MODE_MESSAGE, 3));
    EXPECT_STREQ(ServerMessageLines[0], "old");
    EXPECT_FALSE(Queued(255));
}

// ---------------------------------------------------------------------------
// Scheduler on the scripted clock (no server listens: every start fails at
// once or waits; what matters is what is asked for and when).

class OnlineSchedulerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        setenv("DROPVALE_SCORE_URL", ("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/kzdv.hss.php").c_str(), 1);
    }
    // Runs one step and lets a started request end (it fails: closed port).
    void Step() {
        UpdateOnlineScores(1.0);
        for (int i = 0; i < 400 && OnlineRequest.requestActive; i++) {
            PumpOnlineRequest();
            if (OnlineRequest.requestActive) usleep(5000);
        }
    }
};

TEST_F(OnlineSchedulerTest, OffDoesNothing) {
    GameSettings.onlineScoresOn = 0;
    UpdateOnlineScores(1.0);
    EXPECT_EQ(PriorityRequestSlot.inUse, 0);
    EXPECT_EQ(GlobalFetchTimes[0], 0u);
    EXPECT_EQ(GetOnlineScoresStatus(), -1);
}

TEST_F(OnlineSchedulerTest, FailedFetchWaitsSeventySecondsOrUntilAsked) {
    Step();
    EXPECT_EQ(PriorityRequestSlot.inUse, 1);
    EXPECT_EQ(PriorityRequestSlot.kind, 13);
    EXPECT_EQ(PriorityRequestSlot.sends, 1);
    for (int i = 0; i <= 12; i++) EXPECT_EQ(GlobalFetchTimes[i], seconds_);
    EXPECT_EQ(OnlineRequest.errorKind, ONLINE_OPEN_FAILED);
    EXPECT_EQ(GetOnlineScoresStatus(), 5);
    Step();  // the failure ticket for a fetch
    EXPECT_TRUE(TicketOpen(20) || Queued(20));
    EXPECT_EQ(RetryCountdown, 70u);
    Advance(69000);
    Step();
    EXPECT_EQ(PriorityRequestSlot.sends, 1);
    // Asking for an update cuts the wait to 4.9 s from the moment of asking.
    ResetAll();
    Step();
    Advance(10000);
    OnlineUpdateNow = 1;
    Step();
    EXPECT_DOUBLE_EQ(OnlineRetryTime, GetTimeMs() + 4900.0);
}

TEST_F(OnlineSchedulerTest, FetchIsResentEveryHundredSecondsUntilElevenSends) {
    for (int round = 0; round < 11; round++) {
        Step();
        EXPECT_EQ(PriorityRequestSlot.sends, round + 1);
        if (round == 10) break;
        Advance(99000);
        Step();  // not yet due
        EXPECT_EQ(PriorityRequestSlot.sends, round + 1);
        Advance(2000);
    }
    // After the eleventh send the slot is freed at the next chance, and a
    // fresh fetch of all tables takes it.
    Advance(71000);
    Step();
    EXPECT_EQ(PriorityRequestSlot.sends, 1);
    EXPECT_EQ(PriorityRequestSlot.kind, 13);
}

TEST_F(OnlineSchedulerTest, SubmissionsDropAtTheirLimitsWithoutTicket) {
    GlobalServerTimes[0] = GlobalFetchTimes[0] = seconds_;  // data present: no first fetch
    for (int i = 0; i <= 12; i++) GlobalServerTimes[i] = GlobalFetchTimes[i] = seconds_;
    ScoreRequestSlots[0] = ScoreRequestSlot{};
    ScoreRequestSlots[0].inUse = 1;
    ScoreRequestSlots[0].rejections = 3;
    ScoreRequestSlots[1].inUse = 1;
    ScoreRequestSlots[1].sends = 301;
    ScoreRequestSlots[2].inUse = 1;
    ScoreRequestSlots[2].slotIndex = 2;
    std::strcpy(ScoreRequestSlots[2].queryText, "a=1");
    OnlineFailureTicketArmed = 0;
    Step();
    EXPECT_EQ(ScoreRequestSlots[0].inUse, 0);
    EXPECT_EQ(ScoreRequestSlots[1].inUse, 0);
    EXPECT_EQ(ScoreRequestSlots[2].sends, 1);
    EXPECT_EQ(OnlineRequest.requestMode, MODE_SUBMISSION);
    // Not resent within 15 minutes of its start, then resent.
    Advance(71000);
    Step();
    EXPECT_EQ(ScoreRequestSlots[2].sends, 1);
    Advance(830000);
    Step();
    EXPECT_EQ(ScoreRequestSlots[2].sends, 2);
}

// A server message the player has read is not asked for again when the
// server announces it once more; one not read yet is fetched.
TEST_F(OnlineSchedulerTest, AServerMessageAlreadyReadIsNotFetchedAgain) {
    auto freshTables = [this] {
        for (uint32_t& stamp : GlobalServerTimes) stamp = seconds_;
        for (uint32_t& stamp : GlobalFetchTimes) stamp = seconds_;
    };
    for (int32_t n : {9, 40, 63, 64, 96, 224, 255}) {
        SCOPED_TRACE(n);
        ResetAll();
        freshTables();
        PendingServerMessage = n;
        Step();
        EXPECT_EQ(OnlineRequest.requestMode, MODE_MESSAGE) << "not read yet: asked for";
        EXPECT_EQ(OnlineRequest.requestKind, static_cast<uint32_t>(n));
        // Read: its ticket closed with the hide switch on.
        ResetAll();
        freshTables();
        TicketMessageIndex = static_cast<uint8_t>(n);
        TicketPages[0].id = 255;
        TicketPages[0].hideSwitch = 1;
        CloseTicket();
        PendingServerMessage = n;
        Step();
        EXPECT_EQ(PendingServerMessage, 0);
        EXPECT_NE(OnlineRequest.requestMode, MODE_MESSAGE) << "read: not asked for again";
    }
    ResetAll();
    freshTables();
    PendingServerMessage = 256;
    Step();
    EXPECT_EQ(PendingServerMessage, 0);
    EXPECT_NE(OnlineRequest.requestMode, MODE_MESSAGE);
}

TEST_F(OnlineSchedulerTest, BlockedStatusIsSteadyAtFortyNineAndBlinksBelow) {
    for (int i = 0; i <= 13; i++) GlobalServerTimes[i] = GlobalFetchTimes[i] = seconds_;
    OnlineRetryTime = 1e12;  // nothing sends
    for (int i = 0; i < 49; i++) ScoreRequestSlots[i].inUse = 1;
    OnlineRetryTime = 0;
    OnlineBarred = 1;  // requests refused, the step still counts
    UpdateOnlineScores(1.0);
    EXPECT_EQ(RequestsBlocked, 1);
    EXPECT_EQ(GetOnlineScoresStatus(), 6);
    ScoreRequestSlots[48].inUse = 0;
    int blocked = 0;
    for (int i = 0; i < 160; i++) {
        UpdateOnlineScores(1.0);
        blocked += GetOnlineScoresStatus() == 6;
    }
    EXPECT_EQ(RequestsBlocked, 0);
    EXPECT_EQ(blocked, 60);  // 3.0 of every 8.0 units of the cycle
    // A fiftieth submission finds no slot: ticket 28 at the head.
    for (int i = 0; i < 50; i++) ScoreRequestSlots[i].inUse = 1;
    EXPECT_FALSE(QueueScoreRequest("a=1", 2));
    EXPECT_EQ(TicketQueue.entries[0].id, 28);
}

TEST_F(OnlineSchedulerTest, ClockSanityPullsFarStampsBack) {
    GlobalServerTimes[3] = seconds_ + 200000;
    GlobalFetchTimes[5] = seconds_ - 100000;
    GlobalFetchTimes[6] = seconds_ - 94000;
    OnlineRetryTime = 1e12;
    UpdateOnlineScores(1.0);
    EXPECT_EQ(GlobalServerTimes[3], seconds_ - 90000);
    EXPECT_EQ(GlobalFetchTimes[5], seconds_ - 92000);
    EXPECT_EQ(GlobalFetchTimes[6], seconds_ - 94000);
}

// ---------------------------------------------------------------------------
// Transfers against the loopback server.

class OnlineLoopbackTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        setenv("DROPVALE_SCORE_URL", server_.Url().c_str(), 1);
        unsetenv("http_proxy");
        unsetenv("HTTP_PROXY");
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
    }
    // Pumps client and server until the request ends (bounded).
    void Finish() {
        for (int i = 0; i < 1000 && OnlineRequest.requestActive; i++) {
            server_.Poll(5);
            PumpOnlineRequest();
        }
        ASSERT_EQ(OnlineRequest.requestActive, 0) << "request did not end";
    }
    void FetchAll() {
        FetchGlobalScores(13);
        Finish();
    }
    ScoreServer server_;
};

TEST_F(OnlineLoopbackTest, FetchOfAllTablesArrives) {
    server_.Script(SERVE_REPLY, FullReply(13));
    FetchAll();
    EXPECT_EQ(OnlineRequest.errorKind, ONLINE_OK);
    EXPECT_EQ(OnlineRequest.requestState, REQUEST_FINISHED);
    EXPECT_EQ(GlobalScoreBlocks[3].entries[0].value, 103000u);
    EXPECT_NE(GlobalServerTimes[0], 0u);
    EXPECT_EQ(GetOnlineScoresStatus(), 0);
    ASSERT_EQ(server_.Log().size(), 1u);
    const LoggedRequest& r = server_.Log()[0];
    EXPECT_EQ(r.agent, "KZDV");
    EXPECT_TRUE(r.noCache);
    EXPECT_FALSE(r.viaProxy);
    DecodedQuery d = DecodeScoreQuery(r.query, false);
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.b, "13");
    EXPECT_EQ(d.g, "-2147483643");
}

TEST_F(OnlineLoopbackTest, TransferFailuresHaveTheirKinds) {
    std::vector<uint8_t> big(60000, 0);
    struct Case {
        const char* what;
        ServeMode mode;
        std::vector<uint8_t> body;
        uint8_t kind;
    } cases[] = {
        {"HTTP 500 with a page", SERVE_HTTP_500, {}, ONLINE_BAD_REPLY},
        {"60,000 bytes", SERVE_REPLY, big, ONLINE_BAD_REPLY},
        {"dropped mid-body", SERVE_DROP_BODY, FullReply(1), ONLINE_READ_FAILED},
        {"no answer", SERVE_SILENT, {}, ONLINE_OPEN_FAILED},
    };
    Http_SetTimeouts(1000, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoreServer server;
        setenv("DROPVALE_SCORE_URL", server.Url().c_str(), 1);
        server.Script(c.mode, c.body);
        ResetAll();
        Http_SetTimeouts(1000, 1000);
        FetchGlobalScores(1);
        for (int i = 0; i < 1000 && OnlineRequest.requestActive; i++) {
            server.Poll(5);
            PumpOnlineRequest();
        }
        EXPECT_EQ(OnlineRequest.requestActive, 0);
        EXPECT_EQ(OnlineRequest.errorKind, c.kind);
        EXPECT_GE(OnlineRetryTime, GetTimeMs() + 69999.0);
    }
    setenv("DROPVALE_SCORE_URL", ("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/kzdv.hss.php").c_str(), 1);
    ResetAll();
    FetchGlobalScores(1);
    Finish();
    EXPECT_EQ(OnlineRequest.errorKind, ONLINE_OPEN_FAILED);
}

TEST_F(OnlineLoopbackTest, ProxySettings) {
    server_.Script(SERVE_REPLY, FullReply(1));
    std::string deadProxy = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    std::string liveProxy = "http://127.0.0.1:" + std::to_string(server_.Port());
    // The URL's own port is dead: only a request through the proxy arrives.
    std::string deadUrl = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/kzdv.hss.php";
    struct Case {
        const char* what;
        int option;
        std::string address, env, url;
        uint8_t kind;
        bool viaProxy;
    } cases[] = {
        {"set", HTTP_PROXY_SET, liveProxy, "", deadUrl, ONLINE_OK, true},
        {"auto", HTTP_PROXY_AUTO, "", liveProxy, deadUrl, ONLINE_OK, true},
        {"none ignores the environment", HTTP_PROXY_NONE, "", deadProxy, server_.Url(), ONLINE_OK, false},
        {"credentials refused", HTTP_PROXY_SET, "http://user:secret@127.0.0.1:" + std::to_string(server_.Port()), "",
         deadUrl, ONLINE_OPEN_FAILED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t logged = server_.Log().size();
        ResetAll();
        GameSettings.frameworkSettings[OPT_PROXY] = static_cast<int8_t>(c.option);
        std::snprintf(GameSettings.proxyAddress, sizeof GameSettings.proxyAddress, "%s", c.address.c_str());
        if (c.env.empty()) unsetenv("http_proxy");
        else setenv("http_proxy", c.env.c_str(), 1);
        setenv("DROPVALE_SCORE_URL", c.url.c_str(), 1);
        FetchGlobalScores(1);
        Finish();
        EXPECT_EQ(OnlineRequest.errorKind, c.kind);
        if (c.kind == ONLINE_OK) {
            ASSERT_EQ(server_.Log().size(), logged + 1);
            EXPECT_EQ(server_.Log().back().viaProxy, c.viaProxy);
        } else {
            for (int i = 0; i < 20; i++) server_.Poll(5);
            EXPECT_EQ(server_.Log().size(), logged);  // never reached the proxy
            EXPECT_GE(OnlineRetryTime, GetTimeMs() + 69999.0);
        }
    }
    unsetenv("http_proxy");
}

TEST_F(OnlineLoopbackTest, HttpsIsRefusedUntilTheCertificateIsTrusted) {
    char folder[] = "/tmp/dropvale-tls-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_TRUE(MakeLoopbackCertificate(folder)) << "the openssl tool is needed";
    std::string cert = std::string(folder) + "/cert.pem";
    {
        ScoreServer secure(cert, std::string(folder) + "/key.pem");
        secure.Script(SERVE_REPLY, FullReply(1));
        setenv("DROPVALE_SCORE_URL", secure.Url().c_str(), 1);
        for (bool trusted : {false, true}) {
            SCOPED_TRACE(trusted);
            ResetAll();
            if (trusted) Http_SetExtraCaFile(cert);
            FetchGlobalScores(1);
            for (int i = 0; i < 1000 && OnlineRequest.requestActive; i++) {
                secure.Poll(5);
                PumpOnlineRequest();
            }
            ASSERT_EQ(OnlineRequest.requestActive, 0);
            EXPECT_EQ(OnlineRequest.errorKind, trusted ? ONLINE_OK : ONLINE_OPEN_FAILED);
            EXPECT_EQ(secure.Log().size(), trusted ? 1u : 0u);
        }
        EXPECT_EQ(GlobalScoreBlocks[1].entries[0].value, 101000u);
    }
    std::remove(cert.c_str());
    std::remove((std::string(folder) + "/key.pem").c_str());
    rmdir(folder);
}

}  // namespace
