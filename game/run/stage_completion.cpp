#include "game/run/stage_completion.h"

#include "game/game_state.h"

int32_t ProgressAnnouncement;
uint8_t StageCompleted;

// Stand-ins until stage completion lands: the request is consumed.
void CompleteStage() { StageEndRequest.store(0); }
void StartStageMusic(bool) {}
void AnnounceProgress() {}
