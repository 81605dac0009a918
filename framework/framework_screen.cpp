#include "framework/framework_screen.h"

// Stand-in until the framework settings screen lands.
uint8_t FrameworkScreenActive;
