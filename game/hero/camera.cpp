#include "game/hero/camera.h"

StageScrollRecord StageScroll;
int32_t DriftDirection = 1;
double RisingLevel[2];

const double ScrollSpeedTable[4][10] = {
    {1.0, 1.0, 1.3, 1.3, 1.5, 1.5, 1.5, 1.5, 1.5, 2.0},
    {1.5, 1.5, 1.5, 1.5, 2.0, 2.0, 2.5, 1.5, 1.5, 1.5},
    {1.5, 1.5, 2.0, 2.0, 2.5, 2.5, 3.0, 2.5, 2.5, 2.5},
    {2.0, 2.0, 2.5, 2.5, 3.0, 3.0, 3.5, 3.0, 3.0, 3.0},
};
const double WallScrollSpeedTable[4][10] = {
    {1.5, 1.5, 2.0, 2.0, 2.5, 2.5, 2.5, 2.0, 3.0, 4.0},
    {2.0, 2.0, 2.0, 2.0, 3.0, 3.0, 3.5, 2.0, 2.0, 2.0},
    {2.0, 2.0, 3.0, 3.0, 3.5, 3.5, 4.0, 3.0, 3.0, 3.0},
    {3.0, 3.5, 3.5, 4.0, 4.0, 6.0, 6.0, 6.0, 6.0, 6.0},
};

// Stand-in until the camera lands: the view stays where it is.
void UpdateCamera(double) {}
