/*
 * Defines the count of filled hit boxes that the collision scans read.
 */
#include "game/collision_boxes.h"

int32_t HitBoxCount;
