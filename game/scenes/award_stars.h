// Star awards of the stage flow and the item collection.
#pragma once

#include <cstdint>

// Grows an award category by amount and, when that reaches a new star,
// marks it, tells the player and counts it for the star collection. Nothing
// in demo runs, the intro cinematic or scripted scenes.
void AwardStarStep(int category, uint32_t amount);
