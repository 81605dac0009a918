#include "game/world/collision_boxes.h"

int32_t HitBoxCount;
