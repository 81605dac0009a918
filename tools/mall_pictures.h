// The Mall's pictures: the floor sheet (slots and the hero's lit slots,
// cameras, sentries, strip lights, floor digits), the shelves, goods and
// entrance on the backdrop pages, the robots and escalators, the porters
// and trolleys, and the closing structure at the bottom of the store.
#pragma once

#include <string>

#include "tools/picture.h"

// Paints the Mall's cells over the named picture (nothing for other names).
void PaintMallPieces(const std::string& name, Picture& picture);
// The robot sheet is larger than the other single sheets: a robot facing
// right reads its bodies one cell further right, to u 300.
constexpr int kRobotSheetSize = 512;
constexpr const char* kRobotSheetName = "Mall_robot_tga.tga";
// The robot sheet (false for other names).
bool PaintMallRobotPicture(const std::string& name, Picture* picture);
