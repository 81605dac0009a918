#include "tests/run_player.h"

#include "game/game_state.h"
#include "platform/sys_input.h"
#include "platform/test/test_input.h"

void SteerHero(Player& player, int& held) {
    int direction = player.Choose();
    int key = direction == DIRECTION_LEFT ? VK_LEFT : (direction == DIRECTION_RIGHT ? VK_RIGHT : 0);
    if (key == held) return;
    if (held) TestInput_SetKeyDown(held, false);
    if (key) TestInput_SetKeyDown(key, true);
    held = key;
}

void KeepHeroInView() {
    if (HeroState.y >= 60.0 && HeroState.y <= 420.0) return;
    HeroState.y = 250.0;
    HeroState.fallSpeed = 0.0;
    HeroStanding = 0;
    HeroPlatform = nullptr;
}

void FollowFallToEndingWalk(Player& player, int& held) {
    if (EndingWalkState != 0) {
        if (held) TestInput_SetKeyDown(held, false);
        held = 0;
        return;
    }
    SteerHero(player, held);
    if (HeroState.y >= 60.0) return;
    HeroState.y = 250.0;
    HeroState.fallSpeed = 0.0;
    HeroStanding = 0;
    HeroPlatform = nullptr;
}
