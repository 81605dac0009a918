#include "game/hero/camera.h"

StageScrollRecord StageScroll;
int32_t DriftDirection = 1;
double RisingLevel[2];

// Stand-in until the camera lands: the view stays where it is.
void UpdateCamera(double) {}
