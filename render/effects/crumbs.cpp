#include "render/effects/crumbs.h"

// Stand-ins until the crumbs land: nothing is drawn.
void DrawCrumbs() {}
