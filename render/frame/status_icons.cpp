#include "render/frame/status_icons.h"

// Stand-in until the status icons land.
void DrawModeIndicators() {}
