// One piece of debris or junk drawn by its kind and frame.
#pragma once

#include <cstdint>

#include "render/stage/debris_cells.h"

struct DebrisRecord;

// Set while the falling debris objects are drawn: only they get a warning
// block in very high contrast.
extern uint8_t DrawingFallingDebris;

// Draws the record; fade gives it its own alpha in grey.
void DrawDebrisPiece(const DebrisRecord* record, uint8_t fade);
