// The texts of the menu settings' values ("very easy", "off", "125 percent").
#pragma once

#include <cstddef>
#include <cstdint>

// The settings field a menu item changes (the stage item changes the stage
// of the current difficulty); nullptr for items without a setting.
int32_t* MenuSettingField(int32_t itemId);
// An item's values run from its first value (1 for the game controls, else
// 0) over as many values as it has names (locked values included; the stage
// item has 11 values).
int32_t SettingFirstValue(int32_t itemId);
int32_t SettingValueCount(int32_t itemId);
// The text of one value of an item; nullptr outside its values and for the
// stage item, whose texts AppendSettingValueText composes.
const char* SettingValueName(int32_t itemId, int32_t value);

// Appends the value text of the setting a menu item edits to `out` (a text of
// `size` bytes, cut to fit). Items without a setting append nothing.
void AppendSettingValueText(char* out, size_t size, int32_t itemId);
