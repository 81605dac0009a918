// Stage completion, stage music and progress.
#pragma once

#include <cstdint>

extern int32_t ProgressAnnouncement;  // 100, 75, 50, 25; the Mall: the last floor count
extern uint8_t StageCompleted;         // a regular stage was completed in this fall
void CompleteStage();
void StartStageMusic(bool silent);
void AnnounceProgress();
