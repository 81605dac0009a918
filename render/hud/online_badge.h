// The online status as two coloured squares at the top right: the detail
// class (withDetail only) and the online client's status. Nothing while
// online scores are off.
#pragma once

#include <cstdint>

void DrawOnlineStatusBadge(int32_t withDetail);
// The run cannot enter the global tables: no overall table received yet, the
// second bonus table missing where the markers say it is needed, the run
// barred, or the request slots full.
bool RunCannotGoOnline();
