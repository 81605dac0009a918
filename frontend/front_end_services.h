// What the run uses of the front end: status hotkeys and the tutorial.
#pragma once

#include <cstdint>

// The units a demo run still holds the camera: its stage start sets 100.
extern double DemoTimer;
void UpdateFloatingTexts(double dt);
// The status hotkeys; the front end passes inFrontEnd 1, the run 0.
void HandleStatusHotkeys(double dt, uint8_t inFrontEnd = 0);
// The feedback lines of the five status hotkeys (progress, points, speech,
// music, sound): a line shows while its timer is above 0, in its row.
constexpr int kStatusLineCount = 5;
struct StatusLinesRecord {
    double timers[kStatusLineCount];
    uint32_t rows[kStatusLineCount];
};
extern StatusLinesRecord StatusLines;
// Shows one status line again for its full time; a line not shown takes the
// lowest row no shown line uses.
void StartStatusLine(int32_t line);
// The tutorial clock, its script steps, its fade and its gate moves.
void AdvanceTutorialScript(double dt);
int TutorialEyeCount();
int TutorialScriptIndex();
// Switches to the music of the last stages when the monsters take them over.
void RestartTitleMusic();
// A demo run is being left: the front end takes the player back.
void ReturnFromDemoRun();
// The tutorial's hold on the hero's steering: direction 1 left, 2 right,
// 0 none, held while its time (units) lasts.
struct TutorialDemoRecord {
    int32_t direction;
    double time;
};
extern TutorialDemoRecord TutorialDemo;
// The demo's scroll kind 0..3 (extra camera speed).
int TutorialDemoKind();
// The demo holds the camera still, or its fade is nearly full.
bool TutorialHoldsCamera();
// The current tutorial step shows the points the hero scores.
bool TutorialShowsPoints();
// The tutorial lets safe landings count towards the bonus.
bool TutorialAllowsBonus();
