/*
 * Shared editing helpers for the wheel, the board and typed entry, all working on
 * NameEntryState.name and keeping length in step with it. Characters come from the wheel key
 * strings in the current case, while widths and letter positions come from DrawGlyphText at scale
 * 1. StartLetterFlight starts a key's flash and a letter's flight, and DecayNameEffects fades both
 * each step. The rest maps Backspace, Delete and Enter to edits and plays the entry's sounds and
 * speech.
 */
#include "frontend/name_entry/name_keys.h"

#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/speech.h"
#include "frontend/front_end_state.h"
#include "frontend/name_entry/letter_board.h"
#include "render/text.h"

namespace {
constexpr double kNameX = 320.0;
constexpr int kErrorSound = 255;
constexpr int kTypedSound = 267;
constexpr int kClearSound = 270;
}  // namespace

char NameKeyCharacter(int key) {
    if (key == kKeySpace) return ' ';
    if (key < 0 || key > kKeyDot) return 0;
    // Any nonzero upperCase selects capitals; function keys other than space return 0 above.
    return kWheelKeyStrings[NameEntryState.upperCase ? 1 : 0][key];
}

double MeasureNameText(const char* text) {
    return DrawGlyphText(text, 1, 0, 0, 0, nullptr, 0, 0, 0, 0.0, 0.0, 1.0, 1.0);
}

void LayoutNameLetters(double x, int* positions) {
    DrawGlyphText(NameEntryState.name, 1, 0, 0, 0, positions, kNameEntryPositions, 0, 0, x, 0.0, 1.0, 1.0);
}

void AppendNameCharacter(char c) {
    NameEntryRecord& s = NameEntryState;
    int32_t n = static_cast<int32_t>(std::strlen(s.name));
    // At the maximum length the character is dropped, so the buffer needs room for
    // kNameEntryMaxLength plus the terminator.
    if (n >= kNameEntryMaxLength) return;
    s.name[n] = c;
    s.name[n + 1] = 0;
    s.length = n + 1;
}

void RemoveLastNameCharacter() {
    NameEntryRecord& s = NameEntryState;
    int32_t n = static_cast<int32_t>(std::strlen(s.name));
    // The length is taken from strlen, not from the stored length.
    if (n > 0) s.name[n - 1] = 0;
    s.length = n > 0 ? n - 1 : 0;
}

void ClearName() {
    NameEntryState.name[0] = 0;
    NameEntryState.length = 0;
}

void CaseAfterDelete() {
    NameEntryRecord& s = NameEntryState;
    // An empty name counts as ending in a blank, which gives capitals; a last character that is
    // neither a blank nor a small letter leaves the case as it was.
    char last = s.length > 0 ? s.name[s.length - 1] : ' ';
    if (last == ' ')
        s.upperCase = 1;
    else if (last >= 'a' && last <= 'z')
        s.upperCase = 0;
}

void AutomaticCase(int p) {
    NameEntryRecord& s = NameEntryState;
    auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    // After the first letter (p 0) small letters follow. "AB" at p 1 also turns to small letters,
    // because p must be at least 2; "ABC" at p 2 keeps capitals.
    if (p == 0 || (capital(s.name[p]) && !(p >= 2 && capital(s.name[p - 1])))) s.upperCase = 0;
}

void StartLetterFlight(int key, int pos, double x, double y, double targetY) {
    NameEntryRecord& s = NameEntryState;
    if (pos < 0 || pos >= kNameEntryPositions) return;
    // The layout uses the name with the new letter already in it, so places[pos] is the letter's
    // final x.
    int places[kNameEntryPositions] = {};
    LayoutNameLetters(kNameX, places);
    if (key >= 0 && key < kNameEntryKeys) s.keyFlash[key] = 1.0;
    s.letterFly[pos] = 100.0;
    s.letterX[pos] = x;
    s.letterY[pos] = y;
    // Each step is 1/100 of the distance, matching letterFly's count down from 100.
    s.letterStepX[pos] = (places[pos] - x) / 100.0;
    s.letterStepY[pos] = (targetY - y) / 100.0;
}

void DecayNameEffects(double dt) {
    NameEntryRecord& s = NameEntryState;
    // A flash fades in about 16.7 units of dt and a flight in 10; both stop at 0 and never go
    // negative.
    for (double& f : s.keyFlash) f = f > 0.06 * dt ? f - 0.06 * dt : 0.0;
    for (double& f : s.letterFly) f = f > 10.0 * dt ? f - 10.0 * dt : 0.0;
}

void CopyNameText(char* out, int size, const char* text) {
    // The length is bounded by size − 1 so the terminator fits; size must be at least 1.
    size_t n = strnlen(text, static_cast<size_t>(size - 1));
    std::memcpy(out, text, n);
    out[n] = 0;
}

NameEditKey TakeNameEditKey(const InputEventRecord& event) {
    if (event.type != INPUT_KEY) return NAME_KEY_NONE;
    bool deleting = event.key == INPUT_KEY_BACKSPACE || event.key == INPUT_KEY_DELETE;
    if (!deleting && event.key != INPUT_KEY_RETURN) return NAME_KEY_NONE;
    // On an empty name both keys only sound the error.
    if (NameEntryState.length == 0) {
        PlayNameError();
        return NAME_KEY_NONE;
    }
    return deleting ? NAME_KEY_DELETE : NAME_KEY_ENTER;
}

bool DeleteTypedCharacter() {
    NameEntryRecord& s = NameEntryState;
    // A prefilled name is removed whole by the first delete.
    if (s.prefilled) {
        ClearName();
        s.prefilled = 0;
        PlaySample(kClearSound, 0, 0.4);
        return true;
    }
    RemoveLastNameCharacter();
    PlaySamplePitched(kTypedSound, 0, 0.7, 1.2);
    return false;
}

bool NameIsBlank(const char* name) {
    for (; *name; ++name)
        if (*name != ' ') return false;
    return true;
}

void CutNameToLimit() {
    // Writes the terminator at the limit, so the buffer must be longer than kNameEntryMaxLength.
    NameEntryState.name[kNameEntryMaxLength] = 0;
    NameEntryState.length = static_cast<int32_t>(std::strlen(NameEntryState.name));
}

void SayNameEntry(const char* text) { QueueSpeech(SPEECH_URGENT, text); }

void SayThankYou() {
    char text[64];
    // snprintf cuts the sentence to fit 64 bytes.
    std::snprintf(text, sizeof text, "Thank you %s.", NameEntryState.name);
    SayNameEntry(text);
}

void PlayNameError() { PlaySamplePitched(kErrorSound, 0, 0.5, 0.75); }
