#include "frontend/front_end_services.h"

double DemoTimer;
StatusLinesRecord StatusLines;

// Stand-ins until the tutorial's music, start and camera, and the return
// from a demo run land.
int TutorialMusicStream() { return 9; }
bool TutorialRaisedStart() { return false; }
uint8_t TutorialSlowTitle;
void RestartTitleMusic() {}
void ReturnFromDemoRun() {}
int TutorialDemoKind() { return 0; }
bool TutorialHoldsCamera() { return false; }
