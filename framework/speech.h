// Speech output and the speech queue.
//
// Everything the game says goes through one voice. SpeakText speaks at once
// (behind what is already being spoken); the speech queue keeps one pending
// text per announcement kind and FlushSpeechQueue, called every front-end and
// game step, releases them in a fixed order so that announcements do not
// drown each other.
#pragma once

#include <cstdint>

// Announcement kinds of the queue.
enum SpeechKind {
    SPEECH_URGENT = 1,          // framework and hotkey messages, "Loading.", prompts, pointer buttons
    SPEECH_TICKET_TEXT = 2,     // the text of the open ticket
    SPEECH_TICKET_BUTTON = 3,   // the ticket's selected button
    SPEECH_TICKET_BUTTONS = 4,  // the ticket's button list
    SPEECH_GAME_OVER_1 = 5,     // the game-over lines (5, 6, 8)
    SPEECH_GAME_OVER_2 = 6,
    SPEECH_RUN_RESULT = 7,      // the run result sentence
    SPEECH_GAME_OVER_3 = 8,
    SPEECH_MENU = 9,            // the menu announcement
    SPEECH_MENU_ROW = 10,       // the selected row's spoken label
    SPEECH_ROW_VALUE = 11,      // the row's value
    SPEECH_MENU_HELP = 12,      // the menu description
    SPEECH_DETAIL = 13,         // the option count and other detailed additions
};

constexpr int kSpeechKinds = 13;
constexpr int kSpeechSlotSize = 800;      // 799 characters and the terminator
constexpr int kSpeechLongestText = 950;   // longer texts are not spoken at all
constexpr double kSpeechFlushPeriodMs = 200.0;

// `SpeechVoice`.
struct SpeechVoiceRecord {
    uint8_t ready;        // the voice can speak
    uint8_t hasVoice;     // the voice exists
    uint8_t hasEvent;     // a text was handed over: its end can be polled
    int32_t middlePitch;  // the voice's persistent middle pitch, in pitch steps (-10 lower than neutral)
    int32_t volumeLevel;  // applied volume level 0..2
    int32_t pitchLevel;   // 0..4
    int32_t rateLevel;    // 0..4
};
extern SpeechVoiceRecord SpeechVoice;

// `SpeechQueue`: one slot per kind, slot k - 1 for kind k.
struct SpeechSlot {
    uint8_t pending;
    char text[kSpeechSlotSize];
};
extern SpeechSlot SpeechQueue[kSpeechKinds];

// `SpeechQueueFlags`. The front end sets lastRow to -1 when it rebuilds a
// menu, so that the new selection is announced.
struct SpeechQueueFlagsRecord {
    int32_t currentKind;     // the kind being spoken now, 0 none
    int32_t lastRow;         // menu row last announced
    int32_t lastItemId;      // and its item id
    uint8_t selectedPrefix;  // the next value row is announced as " is selected and set to"
    double lastFlushMs;      // time of the last full pass, negative before the first
};
extern SpeechQueueFlagsRecord SpeechQueueFlags;

extern uint8_t SpeechSwitchOffPending;  // the spoken interface goes off once the voice falls silent
extern uint8_t SpeechMuted;             // speech suppressed (cleared at start-up)

// With DROPVALE_SPEECH_LOG set to a path, every text handed to the engine is
// also appended to that file, one line each.
constexpr const char* kSpeechLogVariable = "DROPVALE_SPEECH_LOG";

bool SpeechOn();
bool SpeechVoiceReady();
bool InitSpeech();
void SpeakText(const char* text);
void StopSpeech();
void SetSpeechVolume(int32_t level);
void SetSpeechRate(int32_t level);
bool IsSpeaking();
// The selected menu row is still being read: the voice speaks, a text of the
// menu or of its rows waits in the queue, or the row has not been announced
// yet. The menu scan holds for it.
bool MenuRowBeingRead();
void ApplySpeechSettings();
// Drops every pending text of the queue (the switch-off stays pending).
void ClearSpeechQueue();
void ClearSpeechMute();
void QueueSpeech(int kind, const char* text);
void FlushSpeechQueue(bool forced = false);
void SpeakEyeCount();

