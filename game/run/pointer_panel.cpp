#include "game/run/pointer_panel.h"

// Stand-in until the pointer panel lands.
void UpdatePointerPanel(double) {}
