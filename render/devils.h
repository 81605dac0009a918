// Devils.
#pragma once

void UpdateDevils(double dt);
