// Crumbs.
#pragma once

void UpdateCrumbs(double dt);
