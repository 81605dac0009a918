// The world step.
#pragma once

#include <cstdint>

void GameWorldUpdate(double dt);
