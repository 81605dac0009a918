// The story scenes' figures on their own sheets (Tobbin's and Quessa's
// poses beyond the run's) and the mood icons shown over them.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws the cells of the named sheet over its painted picture, keeping the
// cells other drawings read from the same sheet.
void PaintStoryArt(const std::string& name, Picture& sheet);
