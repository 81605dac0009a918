// Stage completion, stage music and progress: a regular stage lasts as long
// as its section of the stage music; the music sync's request completes it.
#pragma once

#include <cstdint>

extern int32_t ProgressAnnouncement;  // 100, 75, 50, 25; the Mall: the last floor count
extern int64_t LastMusicPosition;     // stream 1's position in its section at the last announcement
extern uint32_t StageZeroAmbienceChannel;
extern uint8_t LastStagesMonsters;     // the last two stages run with every monster

// The stage track of each stage (0..6), then of each bonus stage: -(n + 1)
// plays section n of the stage music, a positive value that music track.
extern const int32_t StageTracks[11];

void CompleteStage();
void StartStageMusic(bool silent);
void AnnounceProgress();
