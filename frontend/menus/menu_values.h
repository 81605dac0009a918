// Menu value rows: the setting each one changes, its values and their
// spoken names, and editing a value (begin, step, confirm, revert).
#pragma once

#include <cstddef>
#include <cstdint>

// The spoken name of one value of a row (nullptr outside its values). The
// stage row's names are composed by AppendStageValueName.
const char* MenuValueName(int32_t itemId, int32_t value);
void AppendStageValueName(char* text, size_t size, int32_t difficulty, int32_t value);
// A stage value (1..7) of hard or very hard not yet finished there, once the
// finale has been reached on that difficulty.
bool StageValueNotCleared(int32_t difficulty, int32_t value);
// How many values a row offers now (unlocks widen some ranges).
int32_t MenuValueChoices(int32_t itemId);

void BeginEditMenuValue();
// Step 2 moves to the next value, any other step to the previous one.
void StepMenuValue(int32_t step);
// Escape during an edit: the value from the start of the edit comes back.
void CommitMenuValue();
// Select during an edit: the edit ends and the outcome is spoken.
void ConfirmMenuValue();
// Appends a blank and the item's value name and queues the result (kind 1).
void AppendOptionValueText(char* text, int size, int32_t itemId);
// Queues the option-count sentence of a value row (speech kind 13).
void SpeakOptionCount(int32_t itemId);
// The stage the chosen stage value of the current difficulty starts on
// (its bonus entries and the endless Void all start on the bonus stage).
int32_t SelectedStageIndex();
// The score multiplier and the icons of the non-default options follow a
// changed setting.
void RefreshModeIndicators(uint8_t flag);
