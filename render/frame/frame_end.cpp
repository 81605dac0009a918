#include "render/frame/frame_end.h"

#include "framework/window.h"

// Stand-in until the frame end lands: the frame is only shown.
void FinishFrame() { PresentFrame(); }
