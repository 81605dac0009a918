// Items drawn as sprites at their place in the view (blocks, tints or both
// in the contrast modes), and the faint far-wall copy the Mall shows.
#pragma once

struct ItemRecord;

// One item around its screen point (x, depth - camera depth).
void DrawItem(const ItemRecord& item, double cameraDepth);
// The translucent copy of an item on the Mall's far wall.
void DrawItemExtras(const ItemRecord& item, double cameraDepth);
