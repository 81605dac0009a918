// Background objects of Heaven and Chaos, and the cherubs' spawner.
#pragma once

#include <cstdint>

void ClearBackgroundObjects();
void InitBackgroundObjects();
void UpdateBackgroundObjects(double dt);
void UpdateCherubSpawner(double dt);
