#include "frontend/front_end_services.h"

double DemoTimer;

// Stand-ins until the status hotkeys, the tutorial's music, start and
// camera, and the return from a demo run land.
void HandleStatusHotkeys(double, uint8_t) {}
int TutorialMusicStream() { return 9; }
bool TutorialRaisedStart() { return false; }
uint8_t TutorialSlowTitle;
void RestartTitleMusic() {}
void ReturnFromDemoRun() {}
int TutorialDemoKind() { return 0; }
bool TutorialHoldsCamera() { return false; }
