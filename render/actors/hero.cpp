#include "render/actors/hero.h"

// Stand-ins until the hero's drawing land: nothing is drawn.
void DrawHero() {}
