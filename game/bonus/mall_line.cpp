// The Mall's level line and the hero: its loop grows louder as the hero
// comes near the line, and a hero carried up past it bursts and rises.
#include <algorithm>

#include "framework/audio.h"
#include "game/bonus/mall_floors.h"
#include "game/game_state.h"
#include "game/hazards/small_effects.h"
#include "game/hero/camera.h"
#include "game/hero/damage.h"
#include "game/hero/hero.h"

namespace {

// The line lies at screen y RisingLevel[1].
double LevelLine() { return RisingLevel[1]; }

}  // namespace

void UpdateMallLoopSound(double) {
    if (MallLoopChannel == 0) return;
    if (!GameOverFlag) {
        double distance = HeroState.y - LevelLine();
        SetChannelVolumePan(MallLoopChannel, std::clamp(1.0 - distance / 300.0, 0.0, 0.8), 0.0);
    } else if (LevelLine() > 580.0 || StageGoalReached) {
        StopChannel(MallLoopChannel);
        MallLoopChannel = 0;
    }
}

void UpdateMallHeroRise(double dt) {
    const double line = LevelLine();
    const double margin = HeroShowsFallPose() ? 40.0 : 5.0;
    if (!(HeroState.y < line - margin)) return;
    if (HeroState.health > 0.0) {
        // Caught by the line while the fall goes on: one burst and one cry.
        HeroState.health = 0.0;
        AddDebrisShards(0.0, 0.0, kDebrisShardCount);
        PlayHeroCry(false);
    }
    HeroState.fallSpeed = 0.0;
    if (HeroState.y > line - 100.0) HeroState.y = std::max(line - 100.0, HeroState.y - 10.0 * dt);
}
