#include "render/hud/pointer_buttons.h"

// Stand-in until the pointer-scheme buttons land.
int32_t HoverButton;
int32_t HoverButtonSpoken;
void DrawPointerButtons() {}
