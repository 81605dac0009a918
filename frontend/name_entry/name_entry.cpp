/*
 * Runs the name entry after a high score. PromptNameEntry picks a method by control scheme and
 * records it in NameEntryState.phase: 1 wheel, 2 pointer board, 3 typed, 4 remembered-name list, 5
 * joystick board, 6 reduced-key board. RouteNameEntryEvent passes pointer presses and typed keys
 * to the current phase's handler, and NameEntryScreenStep steps it each frame through
 * NameEntryStep, handling escape and the enter action in every phase. When a step reports the
 * entry finished, the name is settled and a fade starts. Once that fade reaches state 2,
 * HandOverName records the score locally, queues the online submission and opens the score tables.
 */
#include "frontend/name_entry/name_entry.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/options.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "framework/window.h"
#include "frontend/front_end_frame.h"
#include "frontend/front_end_state.h"
#include "frontend/menu_transition.h"
#include "frontend/name_entry/letter_board.h"
#include "frontend/name_entry/name_keys.h"
#include "frontend/screen_entries.h"
#include "frontend/screens.h"
#include "frontend/tickets/ticket_state.h"
#include "game/bonus/void_tiles.h"
#include "game/game_state.h"
#include "game/run/screen_fades.h"
#include "scores/end_of_run.h"
#include "scores/online/online_client.h"
#include "scores/online/score_query.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"

namespace {

constexpr int kTickSound = 20;
constexpr int kConfirmSound = 21;
constexpr int kTypedSound = 267;
constexpr int kWheelSound = 268;
constexpr int kClearSound = 270;
constexpr double kLeaveRate = 0.05;
constexpr int32_t kListRows = 6;
constexpr int32_t kNewNameRow = 5;  // the sixth row of a full list
constexpr int kActionEnter = 4;

// Prompts say "score" when exactly one place was won in the local and global tables together, so 1
// + 0 gives "Great score." and 1 + 1 gives "Great scores.".
const char* Plural() {
    return RunSubmitSummary.localCount + RunSubmitSummary.globalCount == 1 ? "" : "s";
}

// Formats take the plural suffix first and the remembered name second; formats without a name
// ignore it.
void SayPrompt(const char* format) {
    char text[160];
    std::snprintf(text, sizeof text, format, Plural(), GameSettings.playerName);
    SayNameEntry(text);
}

// A prompt that proposes the last name; with no name to propose (none yet,
// or only blanks) it asks for the name alone.
void SayPromptProposing(const char* proposing, const char* alone) {
    SayPrompt(NameIsBlank(GameSettings.playerName) ? alone : proposing);
}

void TakeProposedName() {
    NameEntryRecord& s = NameEntryState;
    CopyNameText(s.name, kNameEntryMaxLength + 1, GameSettings.playerName);
    s.length = static_cast<int32_t>(std::strlen(s.name));
}

void BecomeAnonymous() {
    std::snprintf(NameEntryState.name, sizeof NameEntryState.name, "Anonymous");
    NameEntryState.length = 9;
    NameEntryState.anonymous = 1;
}

// Wheel names join the remembered list without duplicates. An existing entry leaves the list
// unchanged; otherwise the first empty slot takes the name. A full list drops slot 0, shifts the
// rest down one and puts the name last.
void KeepWheelName() {
    auto& list = GameSettings.playerNameList;
    const char* name = NameEntryState.name;
    for (const auto& entry : list)
        if (std::strcmp(entry, name) == 0) return;
    for (auto& entry : list) {
        if (entry[0] == 0) {
            CopyNameText(entry, kPlayerNameSize, name);
            return;
        }
    }
    for (int i = 0; i + 1 < kPlayerNameListCount; i++) std::memcpy(list[i], list[i + 1], kPlayerNameSize);
    CopyNameText(list[kPlayerNameListCount - 1], kPlayerNameSize, name);
}

// The named entry goes into the local tables, the submission is queued,
// and the score tables follow.
void HandOverName() {
    const char* name = NameEntryState.name;
    FrontEndScreen = SCREEN_SCORE_TABLES;
    ScreenLeaving = 0;
    RunSubmitSummary = RunSubmitSummaryRecord{};
    // Table category: the low two bits of the difficulty, replaced by 5 for an alps run or 4 for a
    // chaos run, with alps checked first.
    int32_t category = RunRecord.difficulty & 3;
    if (RunRecord.alps)
        category = 5;
    else if (RunRecord.chaos)
        category = 4;
    // The local tables always get the entry; online submission needs the online option and a
    // submission index.
    InsertLocalScore(name, RunLocalBlock(), false, false, category);
    int32_t index = NameSubmissionIndex();
    if (GameSettings.onlineScoresOn && index >= 0) {
        char query[kScoreQuerySize];
        ComposeScoreQuery(2, index, name, query);
        QueueScoreRequest(query, index);
        RunSubmitSummary = RunSubmitSummaryRecord{};
    }
    EnterScoreTablesScreen(1);
}

}  // namespace

// -1 means not submitted, which is always the case for offline runs. Freestyle runs are submitted
// only when regular (table 4). Otherwise regular runs use 0..3 by difficulty, bonus runs 5 +
// difficulty, hard bonus runs 9 + difficulty (difficulty 2 gives 11), alps 15 and chaos 16.
int32_t NameSubmissionIndex() {
    if (RunRecord.offline) return -1;
    RunKind kind = RecordedRunKind();
    int32_t difficulty = RunRecord.difficulty & 3;
    bool freestyle = RunRecord.freestyle != 0;
    switch (kind) {
        case RUN_REGULAR: return freestyle ? 4 : difficulty;
        case RUN_ALPS: return freestyle ? -1 : 15;
        case RUN_CHAOS: return freestyle ? -1 : 16;
        case RUN_BONUS: return freestyle ? -1 : difficulty + 5;
        case RUN_HARD_BONUS: return freestyle ? -1 : difficulty + 9;
    }
    return -1;
}

void PromptNameEntry() {
    NameEntryState.lastSpokenKey = -1;
    StopSpeech();
    ClearSpeechQueue();
    switch (ControlScheme) {
        case 1: {
            // Scheme 1 uses the joystick board only with the joystick option on and more joystick
            // inputs than half the key inputs. For example, 10 key and 6 joystick inputs give 5 <
            // 6, so the board is used; otherwise the name is typed.
            uint32_t keys = InputUseCounters.keyInputs, joystick = InputUseCounters.joystickInputs;
            if (FrameworkOption(OPT_JOYSTICK) != 0 && keys / 2 < joystick) {
                // The prompt resets NameEntryState, so the phase is assigned after it.
                PromptNameEntryBoard(true);
                NameEntryState.phase = 5;
            } else {
                PromptNameEntryTyped();
                NameEntryState.phase = 3;
            }
            break;
        }
        case 2:
            PromptNameEntryBoard(false);
            NameEntryState.phase = 2;
            break;
        case 4:
        case 5:
        case 6:
            PromptNameEntryBoard(true);
            NameEntryState.highlightColumn = 0.0;
            NameEntryState.highlightRow = 3.0;
            NameEntryState.selected = kKeyDelete;
            NameEntryState.phase = 6;
            break;
        case 7:
        case 8:
        case 9: PromptNameEntrySelect(); break;
        default: break;
    }
}

void PromptNameEntryBoard(bool scanned) {
    NameEntryRecord& s = NameEntryState;
    s = NameEntryRecord{};
    s.selected = scanned ? 0 : -1;
    s.upperCase = 1;
    TakeProposedName();
    int places[kNameEntryPositions] = {};
    LayoutNameLetters(320.0, places);
    for (int i = 0; i < s.length; i++) {
        s.letterX[i] = places[i];
        s.letterY[i] = 150.0;
    }
    // After a proposed name ending in a letter, the next letter starts lower case; an empty name
    // or one ending in a blank keeps upper case.
    if (s.length > 0 && s.name[s.length - 1] != ' ') s.upperCase = 0;
    LayoutNameWheel();
    s.doneTimer = 0.0;
    s.prefilled = 1;
    UpdateCursorVisibility(true);
    SayPromptProposing("Great score%s. Please enter your name, or click end if you are %s.",
                       "Great score%s. Please enter your name.");
}

void PromptNameEntryTyped() {
    NameEntryRecord& s = NameEntryState;
    s = NameEntryRecord{};
    TakeProposedName();
    s.doneTimer = 0.0;
    s.prefilled = 1;
    SayPromptProposing("Great score%s. Please type your name or press enter if you are %s.",
                       "Great score%s. Please type your name.");
}

void PromptNameEntrySelect() {
    NameEntryRecord& s = NameEntryState;
    s = NameEntryRecord{};
    InitNameWheel();
    s.phase = 4;
    const auto& list = GameSettings.playerNameList;
    // With the first slot empty there is nothing to choose, and the wheel (phase 1), set up above,
    // starts at once.
    if (list[0][0] == 0) {
        s.phase = 1;
        SayPrompt("Great score%s. Please enter your name.");
        return;
    }
    SayPrompt("Great score%s. Please select your name from the list or choose enter new name.");
    int32_t speed = GameSettings.menuScanSpeed;
    double period = MenuScanPeriods[speed > 0 && speed <= 5 ? speed : 2];
    s.scanPeriod = period;
    s.scanTimer = period;
    s.selected = 4;
    s.newNameRow = kNewNameRow;
    s.scanPhase = 0.0;
    s.doneTimer = 0.0;
    // The first empty slot after slot 0 becomes the "enter new name" row in place of row 5.
    // Without speech the scan starts one row before it, so the first tick lands on it: with slots
    // 0 and 1 named, newNameRow is 2 and selected is 1.
    int32_t empty = 0;
    for (int32_t i = 1; i < kPlayerNameListCount && empty == 0; i++)
        if (list[i][0] == 0) empty = i;
    if (empty != 0) {
        s.newNameRow = empty;
        s.selected = empty - 1;
        if (SpeechOn()) s.selected = empty;
    } else if (SpeechOn()) {
        s.selected = kNewNameRow;
    }
    if (SpeechOn()) {
        // The scan starts on "enter new name" and waits there while the
        // prompt is spoken.
        s.scanPhase = 3.141592;
        s.scanTimer = period * 0.5;
    }
}

bool NameSlotListStep(double dt) {
    NameEntryRecord& s = NameEntryState;
    if (ScreenFade.state != 0 || ExitFade.state != 0) return true;
    if (s.doneTimer != 0.0) return false;
    UpdateNameEntryLights(dt);
    // The wave -cos(scanPhase) is -1 at each tick and peaks at 1 half a period later. If speech is
    // playing at the peak, the scan holds there with neither timer nor phase advancing, so it
    // waits for the speech to end.
    double wave = -std::cos(s.scanPhase);
    if (SpeechOn() && IsSpeaking() && wave > 0.98 && wave < 1.02) return true;
    s.scanTimer -= dt;
    if (s.scanTimer <= 0.0) {
        s.scanTimer = s.scanPeriod;
        s.scanPhase = 0.0;
        PlaySample(kTickSound, 0, 1.0);
        // From the "enter new name" row the scan wraps to slot 0. Otherwise it steps forward,
        // skipping empty slots but stopping on the new-name row or row 5.
        if (s.selected == s.newNameRow || s.selected >= kNewNameRow) {
            s.selected = 0;
        } else {
            do {
                s.selected = (s.selected + 1) % kListRows;
            } while (s.selected < kNewNameRow && s.selected != s.newNameRow &&
                     GameSettings.playerNameList[s.selected][0] == 0);
        }
        if (s.selected == kNewNameRow || s.selected == s.newNameRow)
            SayNameEntry("enter new name");
        else
            SayNameEntry(GameSettings.playerNameList[s.selected]);
    }
    s.scanPhase += (6.283184 / s.scanPeriod) * dt;
    return true;
}

void SelectPlayerName(InputEventRecord& event) {
    NameEntryRecord& s = NameEntryState;
    if (ScreenFade.state != 0 || ExitFade.state != 0) return;
    bool press = event.type == INPUT_LEFT_DOWN || event.type == INPUT_RIGHT_DOWN;
    if (!press && !(event.type == INPUT_CHARACTER && event.character == ' ')) return;
    KeyLatches[0] = 1;
    if (s.selected == s.newNameRow || s.selected >= kNewNameRow) {
        InitNameWheel();
        PlaySample(kWheelSound, 0, 0.2);
        NameEntryState.phase = 1;
        event.type = INPUT_NOTHING;
        SayNameEntry("Please enter your name.");
        PlaySample(kConfirmSound, 0, 1.0);
        return;
    }
    CopyNameText(s.name, sizeof s.name, GameSettings.playerNameList[s.selected]);
    CutNameToLimit();
    s.doneTimer = 1.0;
    SayThankYou();
    PlaySample(kConfirmSound, 0, 1.0);
}

void TypedNameKeyInput(const InputEventRecord& event) {
    NameEntryRecord& s = NameEntryState;
    if (s.doneTimer != 0.0 || s.anonymous) return;
    if (event.type == INPUT_CHARACTER) {
        int32_t c = event.character;
        bool taken = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == ' ';
        if (!taken) return;
        // The candidate is the name plus the new character, so both the character count and the
        // measured width are checked before anything is appended. Its buffer has room for one
        // character past the maximum and the terminator.
        char candidate[kNameEntryMaxLength + 2] = {};
        CopyNameText(candidate, kNameEntryMaxLength + 1, s.name);
        candidate[std::strlen(candidate)] = static_cast<char>(c);
        if (s.length + 1 > kNameEntryMaxLength || MeasureNameText(candidate) > kNameMaxWidth) {
            PlayNameError();
            return;
        }
        char spoken[2] = {static_cast<char>(c), 0};
        SpeakText(spoken);
        AppendNameCharacter(static_cast<char>(c));
        s.prefilled = 0;
        PlaySample(kTypedSound, 0, 0.7);
        return;
    }
    NameEditKey edit = TakeNameEditKey(event);
    if (edit == NAME_KEY_ENTER) {
        s.doneTimer = 1.0;
        SayThankYou();
        PlaySample(kConfirmSound, 0, 1.0);
    } else if (edit == NAME_KEY_DELETE) {
        SpeakText(DeleteTypedCharacter() ? "clear" : "back");
    }
}

void RouteNameEntryEvent(InputEventRecord& event) {
    int32_t phase = NameEntryState.phase;
    // Pointer presses go to the pointer board, to the wheel as a switch press for its next step,
    // or to the list. Characters and keys go to typed entry, the board's keyboard typing or the
    // list. Phase 6 receives no events here.
    if (event.type == INPUT_LEFT_DOWN || event.type == INPUT_RIGHT_DOWN) {
        if (phase == 2)
            LetterBoardEventInput(event);
        else if (phase == 1)
            WheelSwitchPressed = 1;
        else if (phase == 4)
            SelectPlayerName(event);
    } else if (event.type == INPUT_CHARACTER || event.type == INPUT_KEY) {
        if (phase == 3)
            TypedNameKeyInput(event);
        else if (phase == 2 || phase == 5)
            LetterBoardKeyInput(event);
        else if (phase == 4)
            SelectPlayerName(event);
    }
}

// Returns false once the current phase's entry is finished. The wheel's key step runs first and
// ends the entry when it returns false. Typed entry only updates lights and finishes once
// doneTimer is set. An unknown phase never finishes.
bool NameEntryStep(double dt) {
    switch (NameEntryState.phase) {
        case 1: return NameWheelKeyStep(dt) ? NameWheelStep() : false;
        case 2:
        case 5:
        case 6: return LetterBoardStep(dt);
        case 3:
            UpdateNameEntryLights(dt);
            return NameEntryState.doneTimer == 0.0;
        case 4: return NameSlotListStep(dt);
        default: return true;
    }
}

void NameEntryScreenStep(double dt) {
    NameEntryRecord& s = NameEntryState;
    ScrollVoidTileField(dt);
    FadeSceneColours(7, dt);
    bool calm = !ScreenLeaving && PendingFrontEndAction == ACTION_NONE;
    if (TicketState == 0 && calm) {
        // Escape on an empty name leaves as "Anonymous"; with a name, escape first clears it, so a
        // second escape leaves.
        if (TakeEscapePress()) {
            if (s.length == 0) {
                PlayLeaveSound();
                BecomeAnonymous();
                LeaveScreen(kLeaveRate);
            } else {
                PlaySample(kClearSound, 0, 0.4);
                ClearName();
                s.upperCase = 1;
                s.prefilled = 0;
                LayoutNameWheel();
            }
        } else if (s.length > 0 && !KeyLatches[2] && IsActionDown(kActionEnter)) {
            KeyLatches[2] = 1;
            // A name of blanks only is entered as "Anonymous", as the end
            // of an entry does; the remembered name stays.
            if (NameIsBlank(s.name))
                BecomeAnonymous();
            else
                CopyNameText(GameSettings.playerName, kPlayerNameSize, s.name);
            LeaveScreen(kLeaveRate);
        }
    }
    if (ScreenFade.state == 2 && ScreenLeaving) {
        HandOverName();
        return;
    }
    if (FrontEndScreen != SCREEN_NAME_ENTRY || PendingFrontEndAction != ACTION_NONE || ScreenLeaving) return;
    if (NameEntryStep(dt)) return;
    ScreenLeaving = 1;
    // Empty, blank or anonymous names become "Anonymous"; wheel names join the remembered list;
    // other names become the remembered player name. The fade then runs at the leave rate until
    // HandOverName.
    if (s.length == 0 || NameIsBlank(s.name) || s.anonymous)
        BecomeAnonymous();
    else if (s.phase == 1)
        KeepWheelName();
    else
        CopyNameText(GameSettings.playerName, kPlayerNameSize, s.name);
    ScreenFade = FadeRecord{kLeaveRate, 0.0, 1, 1};
}
