#include "render/frame/demo_overlays.h"

// Stand-ins until the demo and ending overlays land: nothing is drawn.
void DrawPointerArrows() {}
void DrawEndingOverlay() {}
