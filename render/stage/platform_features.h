// Spikes, belt fronts, tar, coffins, bonus pieces and the axis lasers of the platforms.
#pragma once

void DrawPlatformFeatures();
