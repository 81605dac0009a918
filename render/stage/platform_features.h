// Spikes, belt fronts, tar, coffins, bonus pieces and the axis lasers of the
// platforms, drawn in front of the platforms, the hero and the walls.
#pragma once

struct PlatformRecord;

void DrawPlatformFeatures();
// The coffin of a coffin platform once the fall has ended, or the bonus
// pieces a platform carries.
void DrawPlatformCoffin(const PlatformRecord& platform, double cameraDepth);
