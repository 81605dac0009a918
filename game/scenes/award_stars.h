// Star awards of the stage flow and the item collection.
#pragma once

#include <cstdint>

// Grows an award category by amount and, when that reaches a new star,
// marks it (once however many thresholds were passed), tells the player,
// counts it for the star collection and raises the badge. Nothing in demo
// runs, the intro cinematic or scripted scenes.
void AwardStarStep(int category, uint32_t amount);

// Books a collected item: "items taken" when good, "bad items" when bad, and
// "items seen" the first time an item of its type is taken.
void AwardItemStar(int itemType, bool good, bool bad);
