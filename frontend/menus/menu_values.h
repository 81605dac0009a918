// Menu value rows: editing a value and its spoken names.
#pragma once

#include <cstdint>

void BeginEditMenuValue();
// Step 2 moves to the next value, any other step to the previous one.
void StepMenuValue(int32_t step);
void CommitMenuValue();
// Appends a blank and the item's value name and queues the result (kind 1).
void AppendOptionValueText(char* text, int size, int32_t itemId);
// Queues the option-count sentence of a value row (speech kind 13).
void SpeakOptionCount(int32_t itemId);
