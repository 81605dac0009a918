// The end of a fall.
#pragma once

#include <cstdint>

void HandleGameOver();
