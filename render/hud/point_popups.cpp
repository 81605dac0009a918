#include "render/hud/point_popups.h"

// Stand-in until the point popups' drawing lands: nothing is drawn.
void DrawPointPopups() {}
