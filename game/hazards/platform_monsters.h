// The monsters that walk on platforms.
#pragma once

struct PlatformRecord;

// Animates the platform's monster for one step.
void UpdatePlatformMonster(PlatformRecord* p, double dt);
