// Speech output and the speech queue.
#include "framework/speech.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "framework/clock.h"
#include "framework/framework_screen.h"
#include "framework/setting_texts.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "frontend/credits/credits_puzzle.h"
#include "frontend/front_end_state.h"
#include "frontend/menus/menu_values.h"
#include "frontend/tickets/ticket_state.h"
#include "game/game_state.h"
#include "platform/speech.h"
#include "render/hud/pointer_buttons.h"

SpeechVoiceRecord SpeechVoice;
// One slot per kind at index kind - 1; a newer text of a kind overwrites the older one still
// pending.
SpeechSlot SpeechQueue[kSpeechKinds];
SpeechQueueFlagsRecord SpeechQueueFlags = {0, -1, 0, 0, -1.0};
// While set, SpeakText and StopSpeech do nothing and FlushSpeechQueue turns speech off once the
// voice falls silent.
uint8_t SpeechSwitchOffPending;
uint8_t SpeechMuted;

namespace {

// The voice's middle pitch is lowered by ten steps for every text; each text
// then sits at its pitch level's offset from there.
constexpr int32_t kVoiceMiddlePitch = -10;
// Added to the middle pitch -10: level 0 gives -20, so engine pitch 0; level 2 gives -10, so 25;
// level 4 gives 0, so 50.
constexpr int32_t kPitchLevelSteps[5] = {-10, -5, 0, 5, 10};
// Voice volume in percent and rate in steps (-10..10, 0 normal) by level.
constexpr int kVolumePercent[3] = {60, 80, 100};
// Through EngineRate: level 0 is -8 steps, 175 × 3^-0.8 ≈ 73, clamped to 80; level 1 ≈ 113; level
// 2 is 175; level 3 ≈ 272; level 4 ≈ 421.
constexpr int kRateSteps[5] = {-8, -4, 0, 4, 8};

// espeak-ng's scales: pitch 0..100 around 50, speed 80..450 words per minute
// around 175. One pitch step is 2.5 on that scale; ten rate steps triple or
// third the speed.
constexpr double kEnginePitchPerStep = 2.5;
constexpr double kEngineNeutralPitch = 50.0;
constexpr double kEngineNeutralRate = 175.0;

// Rounds, then clamps to 0..100; for example -10 steps gives 50 - 25 = 25.
int EnginePitch(int32_t steps) {
    long pitch = std::lround(kEngineNeutralPitch + kEnginePitchPerStep * steps);
    return static_cast<int>(pitch < 0 ? 0 : (pitch > 100 ? 100 : pitch));
}

// Rate scales geometrically: each ten steps multiply the neutral 175 by 3, and the result is
// clamped to 80..450.
int EngineRate(int32_t steps) {
    long rate = std::lround(kEngineNeutralRate * std::pow(3.0, steps / 10.0));
    return static_cast<int>(rate < 80 ? 80 : (rate > 450 ? 450 : rate));
}

// An out-of-range level becomes 0 here but the nearest end in ClampLevel: 7 gives 0 and 4.
int32_t LevelOrZero(int32_t level) { return level >= 0 && level <= 4 ? level : 0; }
int32_t ClampLevel(int32_t level) { return level < 0 ? 0 : (level > 4 ? 4 : level); }

// Logs only when the environment variable named by kSpeechLogVariable holds a path; the file is
// opened in append mode and closed for each text, and a failed open is silently skipped.
void LogSpokenText(const char* text) {
    const char* path = std::getenv(kSpeechLogVariable);
    if (path == nullptr || path[0] == '\0') return;
    FILE* log = std::fopen(path, "a");
    if (log == nullptr) return;
    // One line per text: line breaks inside a text become blanks.
    for (const char* c = text; *c; c++) std::fputc(*c == '\n' || *c == '\r' ? ' ' : *c, log);
    std::fputc('\n', log);
    std::fclose(log);
}

// Kinds are 1-based and unchecked here, so callers pass 1..kSpeechKinds only.
bool Pending(int kind) { return SpeechQueue[kind - 1].pending != 0; }
void Drop(int kind) { SpeechQueue[kind - 1].pending = 0; }

// Speaks a slot's text and makes its kind the current one.
void Release(int kind, bool stopFirst) {
    // With stopFirst the text being spoken is cut off; without it the new text follows the
    // engine's own handling.
    if (stopFirst) StopSpeech();
    SpeakText(SpeechQueue[kind - 1].text);
    Drop(kind);
    SpeechQueueFlags.currentKind = kind;
}

// A set of kinds (0 = nothing being spoken) as a bit mask.
constexpr unsigned Kinds(std::initializer_list<int> kinds) {
    // Bit k stands for kind k; Kinds({0, 2}) is 0b101, that is 5.
    unsigned mask = 0;
    for (int k : kinds) mask |= 1u << k;
    return mask;
}

bool CurrentIn(unsigned kinds) {
    int32_t current = SpeechQueueFlags.currentKind;
    // A currentKind outside 0..kSpeechKinds matches no set, so nothing that waits on it is
    // released.
    return current >= 0 && current <= kSpeechKinds && (kinds & (1u << current)) != 0;
}

// Appends src to the text in dst (of `size` bytes), cutting what does not fit.
void AppendCut(char* dst, size_t size, const char* src) {
    size_t used = std::strlen(dst);
    // A full dst is left unchanged; otherwise snprintf cuts: size 8 holding "abcdef" plus "xyz"
    // gives "abcdefx".
    if (used + 1 >= size) return;
    std::snprintf(dst + used, size - used, "%s", src);
}

const char* HoverButtonName(int32_t id) {
    switch (id) {
        case 1: return "Play again.";
        case 2: return "Exit.";
        case 10: return "Try again.";
        case 11: return "Play.";
        case 12: return "Give up.";
        case 13: return "Continue.";
        case 14: return "Restart";
        // Ids without a name return nullptr; the caller then queues nothing but still marks the
        // button as spoken.
        default: return nullptr;
    }
}

void AnnounceHoverButton() {
    bool creditsShown = AppState == APP_FRONT_END && FrontEndScreen == 4;
    // Hover buttons are read only with control setting 2 or on front-end screen 4.
    if (GameSettings.controlSetting != 2 && !creditsShown) return;
    if (HoverButton == 0 || HoverButton == HoverButtonSpoken) return;
    // The puzzle's skip flag swallows one announcement and is cleared.
    if (creditsShown && CreditsPuzzleState.state.skipHoverSpeech) {
        CreditsPuzzleState.state.skipHoverSpeech = 0;
    } else if (const char* name = HoverButtonName(HoverButton)) {
        QueueSpeech(SPEECH_URGENT, name);
    }
    // Recorded even when nothing was said, so each button is announced once until the hover moves.
    HoverButtonSpoken = HoverButton;
}

void AnnounceMenuRow() {
    if (!InFrontEnd || FrontEndScreen != 0) return;
    int32_t row = MenuState.selectedSlot;
    if (row < 0 || row >= kMenuSlots) return;
    const MenuItemSlot& slot = MenuItemSlots[row];
    // Speaks only when the selected slot or its item changed since the last announcement.
    if (row == SpeechQueueFlags.lastRow && slot.itemId == SpeechQueueFlags.lastItemId) return;
    // The old value is dropped so it cannot follow the new row's name.
    Drop(SPEECH_ROW_VALUE);
    if (!slot.present) {
        Drop(SPEECH_MENU_ROW);  // nothing selected: nothing of the last row is left to say
    } else {
        QueueSpeech(SPEECH_MENU_ROW, slot.spokenName);
        if (slot.kind == 2) {
            char text[kSpeechSlotSize] = "";
            // The prefix set by a SPEECH_MENU text gives ` is selected and set to "off"` for a
            // setting row, or just " is selected" otherwise.
            if (SpeechQueueFlags.selectedPrefix) AppendCut(text, sizeof text, " is selected and ");
            AppendCut(text, sizeof text, "set to \"");
            AppendSettingValueText(text, sizeof text, slot.itemId);
            AppendCut(text, sizeof text, "\"");
            QueueSpeech(SPEECH_ROW_VALUE, text);
            SpeakOptionCount(slot.itemId);
        } else if (SpeechQueueFlags.selectedPrefix) {
            QueueSpeech(SPEECH_ROW_VALUE, " is selected");
        }
    }
    SpeechQueueFlags.lastRow = row;
    SpeechQueueFlags.lastItemId = slot.itemId;
    // The prefix is used for one row only.
    SpeechQueueFlags.selectedPrefix = 0;
}

// Releases at most one pending text, the first in the fixed order that may
// speak now.
void ReleaseNext() {
    bool ticketOpen = TicketState != 0;
    bool menusShown = FrontEndScreen == 0;

    // Urgent texts always cut off whatever is being spoken.
    if (Pending(SPEECH_URGENT)) return Release(SPEECH_URGENT, true);
    if (Pending(SPEECH_TICKET_BUTTON) && CurrentIn(Kinds({0, 3, 2}))) return Release(SPEECH_TICKET_BUTTON, true);
    if (Pending(SPEECH_TICKET_TEXT) && CurrentIn(Kinds({0, 2}))) {
        // Ticket text is only spoken while a ticket is open; otherwise it is discarded.
        if (ticketOpen) return Release(SPEECH_TICKET_TEXT, true);
        Drop(SPEECH_TICKET_TEXT);
    }
    if (Pending(SPEECH_TICKET_BUTTONS)) {
        if (!ticketOpen)
            Drop(SPEECH_TICKET_BUTTONS);
        else if (CurrentIn(Kinds({0})))
            return Release(SPEECH_TICKET_BUTTONS, true);
    }
    // While a ticket is open no kind below the ticket kinds is released.
    if (ticketOpen) return;

    // The game-over lines and the result: each may cut off the ones below it.
    static constexpr struct {
        int kind;
        unsigned interrupts;
    } endLines[] = {
        {SPEECH_GAME_OVER_1, Kinds({0, 6, 7, 8})},
        {SPEECH_GAME_OVER_2, Kinds({0, 7, 8})},
        {SPEECH_RUN_RESULT, Kinds({0, 8})},
        {SPEECH_GAME_OVER_3, Kinds({0})},
    };
    // A line whose set does not include the current kind keeps waiting, and the loop goes on to
    // try the lines below it; any line is dropped while the menus are hidden.
    for (const auto& line : endLines) {
        if (!Pending(line.kind)) continue;
        if (!menusShown)
            Drop(line.kind);
        else if (CurrentIn(line.interrupts))
            return Release(line.kind, true);
    }
    if (Pending(SPEECH_MENU) && menusShown && CurrentIn(Kinds({0, 10, 11}))) return Release(SPEECH_MENU, true);
    // The remaining kinds wait until nothing is being spoken, the menus are shown and MenuChanged
    // is clear; then the lowest pending kind speaks without cutting anything.
    if (!menusShown || MenuChanged || SpeechQueueFlags.currentKind != 0) return;
    for (int kind = SPEECH_MENU_ROW; kind <= SPEECH_DETAIL; kind++)
        if (Pending(kind)) return Release(kind, false);
}

}  // namespace

bool SpeechOn() { return GameSettings.speechOn != 0; }

bool SpeechVoiceReady() { return SpeechVoice.ready != 0; }

// The flags are cleared first, so a failed start leaves the voice unusable.
bool InitSpeech() {
    SpeechVoice.hasEvent = 0;
    SpeechVoice.ready = 0;
    SpeechVoice.hasVoice = 0;
    if (!Sys_SpeechStart()) return false;
    SpeechVoice.hasVoice = 1;
    SpeechVoice.middlePitch = kVoiceMiddlePitch;
    SpeechVoice.ready = 1;
    return true;
}

void SpeakText(const char* text) {
    // A voice lost earlier is started again on the next text while speech is on.
    if (!SpeechVoice.hasVoice && SpeechOn()) InitSpeech();
    if (!SpeechVoice.ready || !SpeechOn() || GoodbyePending || SpeechSwitchOffPending) return;
    // A text longer than kSpeechLongestText is dropped whole, not cut.
    if (text == nullptr || std::strlen(text) > static_cast<size_t>(kSpeechLongestText)) return;
    // Pitch is set for each text from the middle pitch and the voice's pitch level.
    Sys_SpeechSetPitch(EnginePitch(SpeechVoice.middlePitch + kPitchLevelSteps[LevelOrZero(SpeechVoice.pitchLevel)]));
    LogSpokenText(text);
    Sys_SpeechSpeak(text);
    // hasEvent lets IsSpeaking ask the engine from now on.
    SpeechVoice.hasEvent = 1;
}

void StopSpeech() {
    if (!SpeechVoice.ready || !SpeechOn() || SpeechSwitchOffPending || GoodbyePending || !IsSpeaking()) return;
    // A failed cancel clears hasVoice, so the next SpeakText tries InitSpeech again.
    if (!Sys_SpeechCancel()) {
        SpeechVoice.ready = 0;
        SpeechVoice.hasEvent = 0;
        SpeechVoice.hasVoice = 0;
        return;
    }
    // A fresh voice: it takes the persistent middle pitch and the chosen
    // pitch, rate and volume again.
    SpeechVoice.hasEvent = 0;
    SpeechVoice.middlePitch = kVoiceMiddlePitch;
    SpeechVoice.pitchLevel = LevelOrZero(GameSettings.speechPitchLevel);
    SpeechVoice.ready = 1;
    // Rate comes from the settings, volume from the level the voice last stored.
    SetSpeechRate(GameSettings.speechRateLevel);
    SetSpeechVolume(SpeechVoice.volumeLevel);
}

void SetSpeechVolume(int32_t level) {
    // The level is stored even when out of range or when the voice is not ready, so StopSpeech can
    // apply it later.
    SpeechVoice.volumeLevel = level;
    if (SpeechVoice.ready && level >= 0 && level <= 2) Sys_SpeechSetVolume(kVolumePercent[level]);
}

void SetSpeechRate(int32_t level) {
    SpeechVoice.rateLevel = level;
    if (SpeechVoice.ready && level >= 0 && level < 5) Sys_SpeechSetRate(EngineRate(kRateSteps[level]));
}

bool IsSpeaking() {
    if (!SpeechVoice.hasVoice) return false;
    if (!SpeechVoice.ready && SpeechOn()) return false;
    if (!SpeechVoice.hasEvent) return false;
    return Sys_SpeechIsSpeaking();
}

bool MenuRowBeingRead() {
    if (!SpeechOn() || !SpeechVoice.ready) return false;
    if (IsSpeaking()) return true;
    // True while speaking, while any kind from SPEECH_MENU to SPEECH_DETAIL is pending, or while
    // the selected row has not yet been announced.
    for (int kind = SPEECH_MENU; kind <= SPEECH_DETAIL; kind++)
        if (Pending(kind)) return true;
    const int32_t row = MenuState.selectedSlot;
    if (!InFrontEnd || FrontEndScreen != 0 || row < 0 || row >= kMenuSlots) return false;
    return row != SpeechQueueFlags.lastRow || MenuItemSlots[row].itemId != SpeechQueueFlags.lastItemId;
}

void ApplySpeechSettings() {
    int32_t volume = GameSettings.speechVolume;
    // Volume 1..3 maps to voice level 0..2 (60, 80, 100 percent); any other value switches speech
    // off.
    if (volume < 1 || volume > 3) {
        GameSettings.speechVolume = 0;
        GameSettings.speechOn = 0;
    } else {
        SetSpeechVolume(volume - 1);
        GameSettings.speechOn = 1;
    }
    GameSettings.speechPitchLevel = LevelOrZero(GameSettings.speechPitchLevel);
    GameSettings.speechRateLevel = LevelOrZero(GameSettings.speechRateLevel);
    SpeechVoice.pitchLevel = GameSettings.speechPitchLevel;
    SpeechVoice.rateLevel = GameSettings.speechRateLevel;
    if (SpeechVoice.ready) SetSpeechRate(SpeechVoice.rateLevel);
}

void ClearSpeechQueue() { std::memset(SpeechQueue, 0, sizeof SpeechQueue); }

void ClearSpeechMute() { SpeechMuted = 0; }

void QueueSpeech(int kind, const char* text) {
    if (!SpeechOn() || !SpeechVoice.ready || FrameworkScreenActive) return;
    if (kind < 1 || kind > kSpeechKinds || text == nullptr) return;
    int32_t detail = GameSettings.speechDetailOptions;
    // With detail 0 the menu kinds up to the row value are dropped; kinds from SPEECH_MENU_HELP on
    // need detail 2.
    if (kind >= SPEECH_MENU && kind <= SPEECH_ROW_VALUE && detail == 0) return;
    if (kind >= SPEECH_MENU_HELP && detail != 2) return;
    SpeechSlot& slot = SpeechQueue[kind - 1];
    std::snprintf(slot.text, sizeof slot.text, "%s", text);
    slot.pending = 1;
    if (kind == SPEECH_MENU) SpeechQueueFlags.selectedPrefix = 1;
}

void FlushSpeechQueue(bool forced) {
    double now = GetTimeMs();
    double last = SpeechQueueFlags.lastFlushMs;
    // Flushes are spaced kSpeechFlushPeriodMs apart; forced, the first flush (negative last time)
    // and a clock that went back are never skipped.
    bool skipped = !forced && last >= 0.0 && now >= last && now - last < kSpeechFlushPeriodMs;

    // Checked before the skip, so a pending goodbye quits as soon as the voice is silent.
    if (GoodbyePending) {
        if (!IsSpeaking()) QuitRequested = 1;
        return;
    }
    if (skipped) return;

    if (SpeechSwitchOffPending) {
        if (!IsSpeaking()) {
            GameSettings.speechOn = 0;
            GameSettings.speechVolume = 0;
            // Switching off clamps the levels to 0..4 but keeps them, so they return when speech
            // is turned on.
            GameSettings.speechPitchLevel = ClampLevel(GameSettings.speechPitchLevel);
            GameSettings.speechRateLevel = ClampLevel(GameSettings.speechRateLevel);
            SpeechSwitchOffPending = 0;
            SpeechVoice.pitchLevel = GameSettings.speechPitchLevel;
            SetSpeechRate(GameSettings.speechRateLevel);
        }
        return;
    }

    AnnounceHoverButton();
    AnnounceMenuRow();

    // Only a full flush restarts the period.
    SpeechQueueFlags.lastFlushMs = now;
    if (IsSpeaking()) {
        int32_t current = SpeechQueueFlags.currentKind;
        // A ticket text or its buttons stop as soon as the ticket closes.
        if ((current == SPEECH_TICKET_TEXT || current == SPEECH_TICKET_BUTTONS) && TicketState == 0) {
            StopSpeech();
            SpeechQueueFlags.currentKind = 0;
        }
    } else {
        // Kind 0 means nothing is speaking, which most of ReleaseNext's sets accept.
        SpeechQueueFlags.currentKind = 0;
    }
    ReleaseNext();
}

void SpeakEyeCount() {
    // The eye count belongs to the announcements gated by the second option
    // after the speech detail.
    if (!SpeechOn() || !GameSettings.speechDetailMonsters) return;
    // An EyeRow outside 0..4 reads row 0.
    int32_t row = EyeRow >= 0 && EyeRow < 5 ? EyeRow : 0;
    int32_t count = GameSettings.eyeCounts[row];
    char text[32];
    if (count == 1)
        std::snprintf(text, sizeof text, "One eye.");
    else
        std::snprintf(text, sizeof text, "%d eyes.", count);
    // Spoken directly: no queue slot, no detail check and no cut of the current text.
    SpeakText(text);
}
