// What an item does when the hero takes it.
#pragma once

#include <cstdint>

struct ItemRecord;

// Books the item as taken, applies its points, effect and sound, and removes
// it. index is the item's slot in ItemTable.
void TakeItem(ItemRecord* item, int index);
// The first good item is the good star, the egg or the gift by the theme.
bool GiftTheme();
bool EggTheme();
