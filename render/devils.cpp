#include "render/devils.h"

// Stand-in until the devils land.
void UpdateDevils(double) {}
