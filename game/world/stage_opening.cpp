#include "game/world/stage_opening.h"

#include "game/game_state.h"
#include "game/world/platform_generation.h"
#include "game/world/platform_record.h"

// Stand-ins until the stage opening lands: the platforms only.
void GenerateStageStart() {
    GeneratePlatforms(StageIndex, 0, 435.0, true);
    PlatformCount = kPlatformTableSize;
}
void GenerateWallRows(int, double) {}
void GenerateBackdropRows(int, double) {}
void ScatterChaosSentries() {}
