// The hero's and heroine's frames, the items and the debris, drawn into the
// sheets at the cells the drawing reads them from.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws this art into the named picture once it has been painted: sheets
// that hold nothing else are drawn whole, shared sheets get their cells.
void PaintHeroArt(const std::string& name, Picture& picture);

// The poses of the story scenes' figures, beyond those of the run.
enum class StoryPose { Talking, Pointing, Startled, Cheering, Downcast, Kneeling, Shrugging, LookingAround,
                       Waving, Reaching, TappingFoot, Sighing, Sitting };
// Tobbin or Quessa in a story pose, frame step (0, 1, ...) of it, facing
// left or right, filling a 64 x 85 cell.
void PaintStoryFigure(Picture& cell, bool heroine, StoryPose pose, int step, bool facingRight);
