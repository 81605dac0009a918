#include "game/world/visible_lists.h"

VisibleListFlagsRecord VisibleListFlags;

// Stand-in until the visible lists land.
void CollectVisibleLists() {}
