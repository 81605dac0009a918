#include "frontend/front_end_services.h"

double DemoTimer;

// Stand-ins until the tutorial lands.
void UpdateFloatingTexts(double) {}
void HandleStatusHotkeys(double, uint8_t) {}
void AdvanceTutorialScript(double) {}
int TutorialEyeCount() { return 0; }
int TutorialMusicStream() { return 9; }
bool TutorialRaisedStart() { return false; }
int32_t TutorialScriptChosen;
int TutorialScriptIndex() { return TutorialScriptChosen; }
uint8_t TutorialSlowTitle;
void RestartTitleMusic() {}
void ReturnFromDemoRun() {}
TutorialDemoRecord TutorialDemo;
int TutorialDemoKind() { return 0; }
bool TutorialHoldsCamera() { return false; }
bool TutorialShowsPoints() { return false; }
bool TutorialAllowsBonus() { return false; }
