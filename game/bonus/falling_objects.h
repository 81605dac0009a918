// The falling objects of Chaos runs, the Alps and stages 2 and 3.
#pragma once

void UpdateFallingObjects(double dt);
// Breaks the platforms the falling objects hit.
void HitTestFallingObjects();
