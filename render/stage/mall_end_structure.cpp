#include "render/stage/mall_end_structure.h"

// Stand-ins until the Mall's end structure and the story characters land: nothing is drawn.
void DrawMallStructureBack() {}
void DrawMallStructureFront() {}
void DrawStoryCharacter(int) {}
