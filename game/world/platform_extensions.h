// Platform extensions.
#pragma once

#include <cstdint>

void FreePlatformExtensions();
void PrunePlatformExtensions();
