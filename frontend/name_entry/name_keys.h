// What the name wheel, the letter board and typed entry share: the key set,
// the measure of a name, the editing of the name and its sounds.
#pragma once

#include <cstdint>

#include "framework/input.h"

constexpr int kKeyDot = 26;
constexpr int kKeyDelete = 27;
constexpr int kKeyCase = 28;
constexpr int kKeySpace = 29;
constexpr int kKeyEnd = 30;
constexpr double kNameMaxWidth = 155.0;

// Key strings: small letters, then capitals. Characters 27..30 are the
// glyphs of the function symbols on the alphabet sheet.
inline constexpr const char* kWheelKeyStrings[2] = {"abcdefghijklmnopqrstuvwxyz.6709",
                                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ.6709"};
inline constexpr const char* kBoardKeyStrings[2] = {"abcdefghijklmnopqrstuvwxyz.1234",
                                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ.1234"};

// The character a key adds to the name in the current case (a blank for
// the space key), 0 for the other function keys.
char NameKeyCharacter(int key);
// The width of a text in the large alphabet at scale 1.
double MeasureNameText(const char* text);
// The x of each character of the name laid out at x (positions of at
// least kNameEntryPositions entries).
void LayoutNameLetters(double x, int* positions);

void AppendNameCharacter(char c);
void RemoveLastNameCharacter();
void ClearName();
// After a delete: capitals for an empty name or one ending in a blank,
// small letters after a small letter.
void CaseAfterDelete();
// After a letter or "." is added at position p: a name starts with a
// capital and goes on in small letters; capitals stay on from the second
// capital in a row.
void AutomaticCase(int p);
// Flash of a used key and the flight of the letter at pos from (x, y) to
// its place in the name laid out at x 320, arriving at targetY.
void StartLetterFlight(int key, int pos, double x, double y, double targetY);
// Key flashes and letter flights fade by the step.
void DecayNameEffects(double dt);

// Copies a text, cut to fit size bytes with its terminator.
void CopyNameText(char* out, int size, const char* text);
// Backspace, Delete and Enter on the keyboard: which of them the event is;
// on an empty name they only sound an error and give NAME_KEY_NONE.
enum NameEditKey { NAME_KEY_NONE, NAME_KEY_DELETE, NAME_KEY_ENTER };
NameEditKey TakeNameEditKey(const InputEventRecord& event);
// A typed delete: the proposed name goes whole, else the last character.
// True when the whole name was cleared.
bool DeleteTypedCharacter();

// Blank or empty names are entered as "Anonymous".
bool NameIsBlank(const char* name);
// Cuts the name to the longest a name can be.
void CutNameToLimit();

void SayNameEntry(const char* text);  // queued as a general sentence
void SayThankYou();
void PlayNameError();
