// What the run uses of the front end: status hotkeys and the tutorial.
#pragma once

#include <cstdint>

extern double DemoTimer;
void UpdateFloatingTexts(double dt);
void HandleStatusHotkeys(double dt);
// The tutorial clock, its script steps, its fade and its gate moves.
void AdvanceTutorialScript(double dt);
int TutorialEyeCount();
int TutorialMusicStream();
bool TutorialRaisedStart();
int TutorialScriptIndex();
