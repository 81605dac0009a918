#include "frontend/front_end_services.h"

double DemoTimer;
StatusLinesRecord StatusLines;

// Stand-ins until the tutorial's music and start land.
int TutorialMusicStream() { return 9; }
bool TutorialRaisedStart() { return false; }
uint8_t TutorialSlowTitle;
