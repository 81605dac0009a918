// The texts of the menu settings' values ("very easy", "off", "125 percent").
#pragma once

#include <cstddef>
#include <cstdint>

// Appends the value text of the setting a menu item edits to `out` (a text of
// `size` bytes, cut to fit). Items without a setting append nothing.
void AppendSettingValueText(char* out, size_t size, int32_t itemId);
