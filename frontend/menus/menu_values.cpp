#include "frontend/menus/menu_values.h"

// Stand-ins until the value rows land: the title has none.
void BeginEditMenuValue() {}
void StepMenuValue(int32_t) {}
void CommitMenuValue() {}
void AppendOptionValueText(char*, int, int32_t) {}
void SpeakOptionCount(int32_t) {}
