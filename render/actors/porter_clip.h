// The heroine seen through a Mall porter: the porter that clips her, the
// scissor bands below and above its doors, and the cell of her figure. The
// hero drawing and the Mall's far layer both draw her this way.
#pragma once

#include <cstdint>

struct PorterRecord;

// The porter in view that the heroine has not entered yet, or null.
PorterRecord* PorterToClip();
// The hero's x carried across the porter to the far door.
double AcrossPorter(const PorterRecord& porter);
// Enables the scissor test on the canvas below the porter's doors.
void ClipBelowPorter(const PorterRecord& porter);
// Moves the scissor to the canvas above the porter's doorway.
void ClipAbovePorter(const PorterRecord& porter);

// The heroine's cell for an animation frame: sheet slot, texels (u0 > u1
// when mirrored) and the quad at full size relative to the drawn point:
// left of the point and top below the drawn y.
struct HeroineCell {
    int slot;
    double u0, v0, u1, v1;
    double left, top, width, height;
};
// False for frames without a cell (26..99).
bool HeroineCellFor(uint32_t frame, bool facingRight, HeroineCell* cell);
