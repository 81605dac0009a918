// The credits block puzzle's rules and its screen entry.
#pragma once

int EnterCreditsScreen();
// One front-end step of the credits screen.
void CreditsPuzzleStep(double dt);
