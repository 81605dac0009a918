#include "render/frame/run_frame.h"

double LaserDamage;

// Stand-ins until the run's drawing lands: the frame is cleared and nothing
// is traced.
void DrawGameFrame() { LaserDamage = 0.0; }
double ResultTickerWidth() { return 0.0; }
void RandomiseStripLights() {}
