/*
 * Runs the game's contact with an online score script over HTTP, one transfer at a time.
 * OnlineRequest holds the single transfer; PriorityRequestSlot carries table fetches and server
 * messages, and ScoreRequestSlots queue score submissions. UpdateOnlineScores, called with a time
 * step, decides what to send next: it books failure tickets, keeps timestamps sane, resends the
 * priority fetch, fetches missing or stale tables, resends submissions, then refreshes tables and
 * asks for a pending message. PumpOnlineRequest advances the transfer and hands a complete reply
 * to ProcessOnlineReply. Freshness is judged by GlobalServerTimes and GlobalFetchTimes, in
 * seconds, and a failure pauses sending for 70 seconds.
 */
#include "scores/online/online_client.h"

#include <cstdlib>
#include <cstring>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/options.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "frontend/tickets/ticket_queue.h"
#include "game/hero/score_multiplier.h"
#include "game/run/game_frame.h"
#include "platform/http_fetch.h"
#include "scores/online/score_query.h"
#include "scores/online/score_reply.h"

OnlineRequestRecord OnlineRequest;
ScoreRequestSlot PriorityRequestSlot;
// A GetTimeMs value before which no request is sent; each failure sets it 70 seconds ahead.
double OnlineRetryTime;
uint8_t OnlineUpdateNow;
uint8_t OnlineNotRecognised;
uint8_t OnlineScoresReceived;
uint32_t OnlineBarred;
uint8_t RequestsBlocked;
uint8_t OnlineFailureTicketArmed;
int32_t PendingRequestCount;
// Cycles from 0 up to 8; the pending-submissions status shows while it is 5 or more.
double OnlineBadgeTimer;
// Seconds until the next table fetch retry, 0 when none is waiting, at most 70.
uint32_t RetryCountdown;
int32_t PendingServerMessage;

const char* const DefaultScoreScriptUrl = "https://scores.example.com/dropvale/kzdv.hss.php";

namespace {

constexpr double kFailurePauseMs = 70000.0;
constexpr int kAwardTablesStamp = 13;
constexpr int kCreditsMarker = 19;
constexpr int kAwardsMarker = 20;
constexpr int kChaosMarker = 15;
constexpr int kAlpsMarker = 16;
constexpr int kAwardsMenu = 15;
constexpr uint8_t kSlotsFullTicket = 28;

// Clearing requestActive lets a new request be set up; sending pauses for kFailurePauseMs (70 s).
void Fail(uint8_t kind) {
    OnlineRequest.errorKind = kind;
    OnlineRequest.requestActive = 0;
    OnlineRetryTime = GetTimeMs() + kFailurePauseMs;
    // A server message that could not be fetched must not hold the priority
    // slot: table fetches would wait behind it until restart.
    if (OnlineRequest.requestMode == MODE_MESSAGE) PriorityRequestSlot.inUse = 0;
}

// Cancels any running transfer and zeroes the whole record, so every request starts from a blank
// record; nothing is done while OnlineBarred is set.
bool BeginOnlineRequest() {
    if (OnlineBarred) return false;
    Http_Cancel();
    std::memset(&OnlineRequest, 0, sizeof OnlineRequest);
    return true;
}

bool SetOnlineRequest(const std::string& url, int32_t mode, int32_t kind, int32_t slotIndex) {
    OnlineRequestRecord& r = OnlineRequest;
    // An active request without an error is not replaced; a failed one may be. The URL must fit
    // with its terminator, so a URL of exactly sizeof requestUrl bytes is refused.
    if (r.requestActive && r.errorKind == ONLINE_OK) return false;
    if (url.size() >= sizeof r.requestUrl) return false;
    std::memcpy(r.requestUrl, url.c_str(), url.size() + 1);
    // requestActive holds the mode, so the request counts as active exactly when the mode is
    // nonzero.
    r.requestActive = r.requestMode = static_cast<uint8_t>(mode);
    r.errorKind = ONLINE_OK;
    r.requestState = REQUEST_IDLE;
    r.requestKind = static_cast<uint32_t>(kind);
    r.requestSlotIndex = static_cast<uint32_t>(slotIndex);
    return true;
}

// Starts the transfer; false when it failed at once (the failure is booked).
bool StartOnlineRequest() {
    OnlineRequestRecord& r = OnlineRequest;
    if (!r.requestActive) return false;
    r.errorKind = ONLINE_OK;
    r.requestState = REQUEST_OPENING;
    HttpFetchRequest request;
    request.url = r.requestUrl;
    request.proxyMode = GameSettings.frameworkSettings[OPT_PROXY];
    request.agent = "KZDV";
    // A proxy is passed only in the set-proxy mode, its address read with strnlen bounded by
    // kProxyAddressSize.
    if (request.proxyMode == HTTP_PROXY_SET) {
        // A proxy address that carries a user name or password is refused
        // outright: it is never handed on, so it can leak nowhere.
        if (ProxyAddressHasCredentials(GameSettings.proxyAddress)) {
            Fail(ONLINE_OPEN_FAILED);
            return false;
        }
        request.proxy.assign(GameSettings.proxyAddress, strnlen(GameSettings.proxyAddress, kProxyAddressSize));
    }
    // The reply goes into the record's own buffer; on success the state moves to waiting and
    // PumpOnlineRequest takes over.
    if (!Http_Start(request, r.replyBuffer, kReplyBufferSize)) {
        Fail(ONLINE_OPEN_FAILED);
        return false;
    }
    r.requestState = REQUEST_WAITING;
    return true;
}

void CopyQuery(ScoreRequestSlot& slot, const char* query) {
    // Leaves room for the terminator, so a long query is cut short rather than overrunning
    // queryText.
    size_t n = strnlen(query, sizeof slot.queryText - 1);
    std::memcpy(slot.queryText, query, n);
    slot.queryText[n] = '\0';
}

// 16 when chaos is unlocked, else 15 when alps is, else 14; all three share the award stamp.
int32_t AwardTablesIndex() {
    if (IsUnlocked(kChaosMarker)) return 16;
    return IsUnlocked(kAlpsMarker) ? 15 : 14;
}

bool AwardTablesOpen() { return IsUnlocked(kCreditsMarker) && IsUnlocked(kAwardsMarker); }

// The stamp index of a server table index: 0..12 their own, 13 and up the
// award tables' (13), except that a fetch of 13 counts as table 0.
int StampOfFetch(int kind) {
    // Examples: 5 keeps stamp 5, a negative kind uses 0, 13 (all main tables at once) uses 0, and
    // 14..16 use 13.
    if (kind <= 12) return kind < 0 ? 0 : kind;
    return kind == 13 ? 0 : kAwardTablesStamp;
}

// A failure ticket appears at most once per run of failures: success re-arms it, and reaching the
// ticket step disarms it even when the ticket is hidden. Refused requests and an already queued or
// open ticket hold it back; fetches use 24 for a bad reply and 20 otherwise, other modes 19.
void ConsiderFailureTicket() {
    uint8_t kind = OnlineRequest.errorKind;
    if (kind == ONLINE_OK) {
        OnlineFailureTicketArmed = 1;
        return;
    }
    if (kind == ONLINE_REFUSED || TicketQueue.count != 0 || TicketState != TICKET_CLOSED ||
        !OnlineFailureTicketArmed)
        return;
    uint8_t ticket = 19;
    if (OnlineRequest.requestMode == MODE_FETCH) ticket = kind == ONLINE_BAD_REPLY ? 24 : 20;
    if (!OnlineTicketHidden(ticket)) {
        TicketQueue.count = 1;
        TicketQueue.entries[0] = TicketQueueEntry{ticket, 0};
        OpenNextTicket(0);
    }
    OnlineFailureTicketArmed = 0;
}

void UpdateRetryCountdown(uint32_t now) {
    // The countdown runs only while a failed request left tables missing: the main tables, or the
    // award tables when open.
    bool complete = GlobalServerTimes[0] != 0 && (!AwardTablesOpen() || GlobalServerTimes[kAwardTablesStamp] != 0);
    if (OnlineRequest.requestActive || OnlineRequest.errorKind == ONLINE_OK || complete) {
        RetryCountdown = 0;
        return;
    }
    int64_t fetched = GlobalServerTimes[0] == 0 ? GlobalFetchTimes[0] : GlobalFetchTimes[kAwardTablesStamp];
    // Seconds until 70 s after the last fetch; a result below zero or above 70 shows as 70. A
    // fetch at 1000 with now at 1030 gives 40.
    int64_t left = fetched - static_cast<int64_t>(now) + 70;
    RetryCountdown = left < 0 || left > 70 ? 70 : static_cast<uint32_t>(left);
}

void CheckClockSanity(uint32_t now) {
    for (int i = 0; i < kGlobalTableStamps; i++) {
        int64_t server = GlobalServerTimes[i], fetched = GlobalFetchTimes[i];
        // A stamp over 95000 s from now either way is reset: server stamps to 90000 s old and
        // fetch stamps to 92000 s old, both past the 86400 s and 900 s ages used below, so the
        // tables come due again.
        if (server != 0 && (server - now > 95000 || now - server > 95000)) GlobalServerTimes[i] = now - 90000;
        if (fetched != 0 && (fetched - now > 95000 || now - fetched > 95000)) GlobalFetchTimes[i] = now - 92000;
    }
}

// The signed 64-bit sum keeps stamp + age from wrapping; a stamp of 0 counts as old once now
// exceeds age.
bool Older(uint32_t stamp, uint32_t age, uint32_t now) { return int64_t(stamp) + age < int64_t(now); }

// 13 for the award tables in the awards menu; otherwise 5..8 for stage setting 8 and 9..12 for
// stage setting 9 by difficulty, 4 for freestyle, else 0..3 the difficulty itself.
int32_t CurrentTableIndex() {
    if (InFrontEnd && MenuState.menuId == kAwardsMenu && IsUnlocked(kCreditsMarker)) return 13;
    int32_t difficulty = GameSettings.difficultyIndex & 3;
    int32_t stage = GameSettings.stageSetting[difficulty];
    if (stage == 8) return difficulty + 5;
    if (stage == 9) return difficulty + 9;
    return FreestyleFlags ? 4 : difficulty;
}

// Inverts that numbering: 10 gives (10 - 5) % 4 = 1, and table 4 belongs to no difficulty.
int DifficultyOfTable(int index) {
    if (index == 4) return -1;
    return index < 4 ? index : (index - 5) % 4;
}

// A message counts as read by bit n - 1 of the saved set that closing its
// ticket marks (word (n - 1) / 32); messages 1..32 are dropped only while
// they are also hidden or were read this session.
bool MessageDropped(int32_t n) {
    // Numbers outside 1..255 are always dropped; n = 40 tests bit 7 of word 1.
    if (n < 1 || n > 255) return true;
    uint32_t bit = 1u << ((n - 1) % 32);
    if (n <= 32) {
        return (uint32_t(GameSettings.messageTicketWords[0]) & bit) &&
               ((uint32_t(GameSettings.messageTicketWord) & bit) || (TicketSessionMasks.messages & bit));
    }
    return uint32_t(GameSettings.messageTicketWords[(n - 1) / 32]) & bit;
}

// Step 14: keeping received tables fresh, the award tables, then the server
// message.
void RefreshTables(uint32_t now) {
    // When none of tables 0..12 was received within a day or fetched within 900 s, all are fetched
    // together as 13 and nothing else happens this call.
    bool anyRecent = false;
    for (int i = 0; i <= 12; i++)
        anyRecent = anyRecent || (GlobalServerTimes[i] != 0 && !Older(GlobalServerTimes[i], 86400, now)) ||
                    (GlobalFetchTimes[i] != 0 && !Older(GlobalFetchTimes[i], 900, now));
    if (!anyRecent) {
        FetchGlobalScores(13);
        return;
    }
    int currentDifficulty = GameSettings.difficultyIndex & 3;
    // Otherwise only the first stale table is asked for: current-difficulty tables go stale after
    // 6 hours, the rest and table 4 after a day, and none is asked again within 900 s of its last
    // fetch.
    for (int i = 0; i <= 12; i++) {
        uint32_t age = (i != 4 && DifficultyOfTable(i) == currentDifficulty) ? 21600 : 86400;
        if (Older(GlobalServerTimes[i], age, now) && Older(GlobalFetchTimes[i], 900, now)) {
            FetchGlobalScores(i);
            return;
        }
    }
    if (Older(GlobalServerTimes[kAwardTablesStamp], 21600, now) && Older(GlobalFetchTimes[kAwardTablesStamp], 900, now) &&
        AwardTablesOpen())
        FetchGlobalScores(AwardTablesIndex());
    // The message waits for a free transfer and priority slot; a fetch sent just above takes the
    // slot, leaving the message for a later call.
    if (OnlineRequest.requestActive || PriorityRequestSlot.inUse) return;
    if (PendingServerMessage == 0) return;
    int32_t n = PendingServerMessage;
    if (MessageDropped(n)) {
        PendingServerMessage = 0;
        return;
    }
    char query[kScoreQuerySize];
    ComposeScoreQuery(3, n, nullptr, query);
    SendPriorityScoreRequest(query, n, MODE_MESSAGE);
}

}  // namespace

// A non-empty DROPVALE_SCORE_URL environment variable replaces the default script address.
std::string ScoreScriptUrl() {
    const char* env = std::getenv("DROPVALE_SCORE_URL");
    return env && *env ? env : DefaultScoreScriptUrl;
}

// False while a transfer runs, sending is paused, or the request cannot be set up. attempts counts
// every try past the first check, sends only those set up. True even when the transfer fails at
// once, since StartOnlineRequest books that failure itself.
bool SendOnlineScoresRequest(ScoreRequestSlot& slot, int32_t mode) {
    double now = GetTimeMs();
    if (OnlineRequest.requestActive || now < OnlineRetryTime) return false;
    slot.attempts++;
    std::string url = ScoreScriptUrl() + "?" + std::string(slot.queryText, strnlen(slot.queryText, sizeof slot.queryText)) +
                      "&g=" + std::to_string(static_cast<int32_t>(InstallationBlock.installationNumber));
    if (!BeginOnlineRequest()) return false;
    if (!SetOnlineRequest(url, mode, slot.kind, slot.slotIndex)) return false;
    slot.sends++;
    slot.startTime = now;
    StartOnlineRequest();
    return true;
}

// The slot is taken even when the send is refused for now, so the caller sees true and
// UpdateOnlineScores resends fetches from it later; false only when the slot is already busy.
bool SendPriorityScoreRequest(const char* query, int32_t kind, int32_t mode) {
    ScoreRequestSlot& slot = PriorityRequestSlot;
    if (slot.inUse) return false;
    slot = ScoreRequestSlot{};
    CopyQuery(slot, query);
    slot.kind = static_cast<uint8_t>(kind);
    slot.inUse = 1;
    slot.mode = static_cast<uint8_t>(mode);
    SendOnlineScoresRequest(slot, mode);
    return true;
}

// Stamps are set only when the slot was taken: a fetch of 13 stamps every main table, higher
// indices the award stamp.
void FetchGlobalScores(int32_t index) {
    char query[kScoreQuerySize];
    ComposeScoreQuery(1, index, nullptr, query);
    if (!SendPriorityScoreRequest(query, index, MODE_FETCH)) return;
    uint32_t now = GetTimeSeconds();
    if (index == 13)
        for (int i = 0; i <= 12; i++) GlobalFetchTimes[i] = now;
    else
        GlobalFetchTimes[index < 13 ? index : kAwardTablesStamp] = now;
}

// Takes the first free slot and records its index; with every slot busy the queue is marked
// blocked and a ticket is queued.
bool QueueScoreRequest(const char* query, int32_t kind) {
    for (int i = 0; i < kScoreRequestSlots; i++) {
        ScoreRequestSlot& slot = ScoreRequestSlots[i];
        if (slot.inUse) continue;
        slot = ScoreRequestSlot{};
        CopyQuery(slot, query);
        slot.kind = static_cast<uint8_t>(kind);
        slot.inUse = 1;
        slot.slotIndex = i;
        SendOnlineScoresRequest(slot, MODE_SUBMISSION);
        return true;
    }
    RequestsBlocked = 1;
    QueueTicket(kSlotsFullTicket, 1);
    return false;
}

// Received bytes switch a waiting request to reading; open and read failures go through Fail, a
// complete reply to ProcessOnlineReply.
void PumpOnlineRequest() {
    OnlineRequestRecord& r = OnlineRequest;
    if (!r.requestActive || !Http_Running()) return;
    uint32_t received = 0;
    bool overflow = false;
    HttpFetchResult result = Http_Pump(&received, &overflow);
    r.receivedBytes = received;
    r.overflow = overflow;
    if (received > 0 && r.requestState == REQUEST_WAITING) r.requestState = REQUEST_READING;
    switch (result) {
        case HTTP_RUNNING: return;
        case HTTP_OPEN_FAILED: Fail(ONLINE_OPEN_FAILED); r.requestState = REQUEST_FAILED; return;
        case HTTP_READ_FAILED: Fail(ONLINE_READ_FAILED); r.requestState = REQUEST_FAILED; return;
        case HTTP_DONE: break;
    }
    r.requestState = REQUEST_CLOSING;
    // A reply that cannot be processed pauses sending like a failure; otherwise errorKind, which
    // ProcessOnlineReply may set, chooses finished or failed.
    if (!ProcessOnlineReply(r)) {
        r.errorKind = ONLINE_BAD_REPLY;
        OnlineRetryTime = GetTimeMs() + kFailurePauseMs;
        r.requestState = REQUEST_FAILED;
    } else {
        r.requestState = r.errorKind == ONLINE_OK ? REQUEST_FINISHED : REQUEST_FAILED;
    }
    r.requestActive = 0;
}

// Reads and clears the flag in one call, so each reply is reported once.
bool TakeOnlineReplyArrived() {
    bool arrived = OnlineScoresReceived != 0;
    OnlineScoresReceived = 0;
    return arrived;
}

void UpdateOnlineScores(double step) {
    if (!GameSettings.onlineScoresOn) return;
    ConsiderFailureTicket();
    uint32_t now = GetTimeSeconds();
    UpdateRetryCountdown(now);
    CheckClockSanity(now);
    // The later steps each check requestActive or the priority slot, so once one of them sends,
    // the rest wait for a later call.
    if (OnlineRequest.requestActive) return;
    double nowMs = GetTimeMs();
    if (nowMs < OnlineRetryTime) {
        // OnlineUpdateNow cuts a long pause short: with 60 s left, the next try comes in 4.9 s.
        if (OnlineUpdateNow && OnlineRetryTime > nowMs + 5000.0) OnlineRetryTime = nowMs + 4900.0;
        return;
    }
    // Outside the front end the badge timer follows the game speed factor.
    double badgeStep = InFrontEnd ? step : step * GameSpeedFactors[SpeedIndex & 7];

    ScoreRequestSlot& priority = PriorityRequestSlot;
    if (priority.inUse && priority.mode == MODE_FETCH) {
        // The priority fetch is dropped after more than 2 rejections or 10 sends; otherwise it is
        // resent 100 s after its last fetch while its table was never received, 900 s once it was.
        if (priority.rejections > 2 || priority.sends > 10) {
            priority.inUse = 0;
        } else {
            int stamp = StampOfFetch(priority.kind);
            bool due = GlobalServerTimes[stamp] == 0 ? Older(GlobalFetchTimes[stamp], 100, now)
                                                     : Older(GlobalFetchTimes[stamp], 900, now);
            if (due && SendOnlineScoresRequest(priority, MODE_FETCH)) {
                GlobalFetchTimes[stamp] = now;
                return;
            }
        }
    }
    if (!priority.inUse) {
        // Until the main tables arrive they are asked for every 70 s, or at once with
        // OnlineUpdateNow; open award tables likewise.
        if (GlobalServerTimes[0] == 0 && (Older(GlobalFetchTimes[0], 70, now) || OnlineUpdateNow))
            FetchGlobalScores(13);
        if (!priority.inUse && GlobalServerTimes[kAwardTablesStamp] == 0 && AwardTablesOpen() &&
            (Older(GlobalFetchTimes[kAwardTablesStamp], 70, now) || OnlineUpdateNow))
            FetchGlobalScores(AwardTablesIndex());
    }
    if (!priority.inUse) {
        // The table on show is refetched when its data is over an hour old and it was not asked
        // for in the last 70 s; when every main table is stale, all are fetched at once instead.
        int32_t current = CurrentTableIndex();
        int stamp = current == 13 ? kAwardTablesStamp : current;
        if (Older(GlobalServerTimes[stamp], 3600, now) && Older(GlobalFetchTimes[stamp], 70, now)) {
            if (current < 13) {
                bool allStale = true;
                for (int i = 0; i <= 12; i++)
                    allStale = allStale && Older(GlobalServerTimes[i], 86400, now) && Older(GlobalFetchTimes[i], 900, now);
                if (allStale) {
                    FetchGlobalScores(13);
                    return;
                }
                FetchGlobalScores(current);
            } else {
                FetchGlobalScores(AwardTablesIndex());
            }
        }
    }

    // Advances 0.05 per unit of step and wraps at 8.
    OnlineBadgeTimer += badgeStep * 0.05;
    if (OnlineBadgeTimer >= 8.0) OnlineBadgeTimer = 0.0;

    int32_t count = 0;
    for (const ScoreRequestSlot& slot : ScoreRequestSlots) count += slot.inUse ? 1 : 0;
    PendingRequestCount = count;
    // 49 or more queued submissions count as blocked; an empty queue clears bits 21 and 22 of the
    // first session ticket mask.
    RequestsBlocked = count >= 49;
    if (count == 0) TicketSessionMasks.ids[0] &= ~((1u << 21) | (1u << 22));

    if (!OnlineRequest.requestActive) {
        for (ScoreRequestSlot& slot : ScoreRequestSlots) {
            if (!slot.inUse) continue;
            // A submission is given up after 3 rejections or 301 sends; it is resent when never
            // started or more than 900000 ms (15 minutes) after its last send, one per call.
            if (slot.rejections >= 3 || slot.sends >= 301) {
                slot.inUse = 0;
                continue;
            }
            if (slot.startTime != 0.0 && nowMs - slot.startTime <= 900000.0) continue;
            if (SendOnlineScoresRequest(slot, MODE_SUBMISSION)) {
                slot.startTime = nowMs;
                return;
            }
        }
    }
    // Refresh runs only with nothing in flight and the priority slot free.
    if (!OnlineRequest.requestActive && !priority.inUse) RefreshTables(now);
}

// -1 when online scores are off; 6 when blocked, or with submissions pending while idle and the
// badge timer at 5 or more; 4 or 5 after an error and 0 or 1 when idle, each pair split by whether
// the main tables were received; 2 in the reading or failed state of an active request, 3
// otherwise.
int32_t GetOnlineScoresStatus() {
    if (!GameSettings.onlineScoresOn) return -1;
    bool active = OnlineRequest.requestActive != 0;
    if (RequestsBlocked || (!active && PendingRequestCount != 0 && OnlineBadgeTimer >= 5.0)) return 6;
    if (OnlineRequest.errorKind != ONLINE_OK) return GlobalServerTimes[0] ? 4 : 5;
    if (!active) return GlobalServerTimes[0] ? 0 : 1;
    return OnlineRequest.requestState == REQUEST_READING || OnlineRequest.requestState == REQUEST_FAILED ? 2 : 3;
}

// Cancels the transfer before clearing its record; queued submission slots and the table stamps
// are left as they are.
void ResetOnlineClient() {
    Http_Cancel();
    std::memset(&OnlineRequest, 0, sizeof OnlineRequest);
    PriorityRequestSlot = ScoreRequestSlot{};
    OnlineRetryTime = 0.0;
    OnlineUpdateNow = OnlineNotRecognised = OnlineScoresReceived = 0;
    OnlineBarred = 0;
    RequestsBlocked = OnlineFailureTicketArmed = 0;
    PendingRequestCount = 0;
    OnlineBadgeTimer = 0.0;
    RetryCountdown = 0;
    PendingServerMessage = 0;
}
