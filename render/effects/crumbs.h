// Crumbs: bits of a crumbling platform that break off under the hero's feet
// and tumble down, spinning and fading.
#pragma once

#include <cstdint>

struct PlatformRecord;

constexpr int kCrumbCount = 40;

struct Crumb {
    uint8_t active;
    int32_t x;         // centre x on the canvas
    double y;          // centre depth in the stage
    double alpha;      // 1 at the start
    double fallSpeed;
    double angle;      // degrees
    double spin;       // degrees per unit of time, -2..2
    uint8_t kind;      // which of four crumb pictures, 0..3
};
extern Crumb Crumbs[kCrumbCount];

// Breaks `count` crumbs off the platform (0: as many as the hero's fall
// speed in whole pixels); free records are filled in index order.
void SpawnCrumbs(int32_t count, const PlatformRecord& platform);
void UpdateCrumbs(double dt);
void DrawCrumbs();
void ClearCrumbs();
