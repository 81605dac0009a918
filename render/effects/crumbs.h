// Crumbs falling from crumbling platforms.
#pragma once

void UpdateCrumbs(double dt);
// Crumbs fall from the hero's feet on a crumbly landing.
void SpawnCrumbs(int kind);
void DrawCrumbs();
