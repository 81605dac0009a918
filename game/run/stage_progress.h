// Stage progress and ambient light: entering the next stage once the hero
// has fallen past the stage bottom, and the light that tints the scene.
#pragma once

#include <cstdint>

extern double StageProgressDepth;
extern double StageLight[3];        // red, green, blue multipliers, 1.0 full light
extern double StageLightTargets[3];  // followed while the hero is poisoned
extern double StageTitleTimer;       // 101 at a start or completion, then 99 down to 0
extern double StageEntryDelay;       // holds back the first entry after a start
extern int32_t StageCompletionPending;  // the completion bonus is owed at the next entry
extern uint8_t MusicChangePending;
extern uint8_t SecondAnnouncementPending;

// The stage-progress values of a stage start.
void ResetStageProgress();
// The stage progress and the stage light, once per world step.
void UpdateStageProgress(double dt);
void UpdateAmbientLight(double dt);
