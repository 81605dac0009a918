// What the score-table tests share: the backend, the settings (keys, the
// tables on, the welcome ticket seen), progress, the tables' screen and
// cursor, the score blocks, the online client's state, tickets, speech and
// the key latches put back to a fresh start.
#pragma once

#include <cstdio>
#include <cstring>

#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/scoretables/score_board.h"
#include "frontend/scoretables/score_list_cursor.h"
#include "frontend/tickets/ticket_queue.h"
#include "platform/test/test_backend.h"
#include "platform/test/test_input.h"
#include "platform/test/test_speech.h"
#include "scores/online/online_state.h"
#include "scores/score_blocks.h"
#include "tests/front_end_reset.h"

inline void ResetScoreTablesShared() {
    TestSys_Reset();
    TestInput_Reset();
    TestSpeech_Reset();
    GameSettings = GameSettingsRecord{};
    GameSettings.controlSetting = 1;
    GameSettings.highScoreListMode = 2;
    GameSettings.ticketHiddenMasks[0] = 1u << 29;  // the welcome ticket seen
    ProgressBlock = ProgressBlockRecord{};
    ScoreTablesScreen = ScoreTablesScreenRecord{};
    ScoreListCursor = ScoreListCursorRecord{};
    FirstToHeaven = FirstToHeavenRecord{};
    std::memset(LocalScoreBlocks, 0, sizeof LocalScoreBlocks);
    std::memset(GlobalScoreBlocks, 0, sizeof GlobalScoreBlocks);
    std::memset(GlobalServerTimes, 0, sizeof GlobalServerTimes);
    OnlineRequest.requestActive = 0;
    OnlineRequest.errorKind = ONLINE_OK;
    OnlineNotRecognised = 0;
    RetryCountdown = 0;
    ClearTicketBlock();
    ClearSpeechQueue();
    SpeechVoice = SpeechVoiceRecord{};
    ScreenLeaving = 0;
    PendingFrontEndAction = 0;
    ClearKeyLatches();  // a latch left by an earlier run would eat the first arrow
}

// A first-to-Heaven record as a server reply brings it: Quill on 12 June
// 2009, with global data present and online scores on.
inline void GiveFirstToHeavenRecord() {
    GameSettings.onlineScoresOn = 1;
    GlobalServerTimes[0] = 1;
    FirstToHeaven.set = 1;
    FirstToHeaven.year = 2009;
    FirstToHeaven.month = 6;
    FirstToHeaven.day = 12;
    std::snprintf(FirstToHeaven.name, sizeof FirstToHeaven.name, "Quill");
}
