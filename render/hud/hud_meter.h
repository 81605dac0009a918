// The health and bonus meter and the score counter.
#pragma once

void DrawScoreCounter();
void DrawBonusMeter();
