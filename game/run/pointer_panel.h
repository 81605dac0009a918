// The pointer scheme's button panel.
#pragma once

#include <cstdint>

void UpdatePointerPanel(double dt);
