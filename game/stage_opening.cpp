#include "game/stage_opening.h"

#include "game/game_state.h"
#include "game/platform_generation.h"
#include "game/platform_record.h"

// Stand-ins until the stage opening lands: the platforms only.
void GenerateStageStart() {
    GeneratePlatforms(StageIndex, 0, 435.0, true);
    PlatformCount = kPlatformTableSize;
}
void GenerateWallRows(int, double) {}
void GenerateBackdropRows(int, double) {}
void ScatterChaosSentries() {}
