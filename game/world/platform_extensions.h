// Platform extensions.
#pragma once

#include <cstdint>

struct PlatformRecord;

void FreePlatformExtensions();
void PrunePlatformExtensions();
// Creates the platform's extension block on first use and animates piece
// `piece` of class 1 or 2.
void AttachPlatformExtension(PlatformRecord* p, int32_t span, int32_t piece, int32_t pieceClass, double dt);
