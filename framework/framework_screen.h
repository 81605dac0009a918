// The hidden framework settings screen.
#pragma once

#include <cstdint>

// Stand-in until the framework settings screen lands: 1 while it is open.
extern uint8_t FrameworkScreenActive;
