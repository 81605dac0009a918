#include "render/stage/mall.h"

// Stand-ins until the Mall's drawing land: nothing is drawn.
void DrawMallFloorsBackPass() {}
void DrawMallRobotsBackPass() {}
void DrawMallStripsBackPass() {}
void DrawMallBackground() {}
void DrawMallFloors() {}
void DrawPorters() {}
void DrawSentries() {}
void DrawMallRobotsA() {}
void DrawMallStrips() {}
void RandomiseStripLights() {}
