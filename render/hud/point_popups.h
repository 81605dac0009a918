// The floating point values.
#pragma once

void DrawPointPopups();
