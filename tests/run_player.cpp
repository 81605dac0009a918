/*
 * Builds the fall bot on the test keyboard, and puts the hero back at height 250, at rest and on
 * no platform, once he leaves the band from 60 to 420.
 */
#include "tests/run_player.h"

#include "game/game_state.h"
#include "game/hero/hero.h"
#include "platform/test/test_input.h"

FallBot KeyboardBot(int stepsPerFrame) {
    FallBot bot;
    bot.setKey = TestInput_SetKeyDown;
    bot.stepsPerFrame = stepsPerFrame;
    return bot;
}

namespace {

void PutHeroBack() {
    HeroState.y = 250.0;
    HeroState.fallSpeed = 0.0;
    HeroStanding = 0;
    HeroPlatform = nullptr;
}

}  // namespace

void KeepHeroInView() {
    if (HeroState.y >= 60.0 && HeroState.y <= 420.0) return;
    PutHeroBack();
}

void FollowFallToEndingWalk(FallBot& bot) {
    FallBotFrame(bot);
    // Only a hero under 60, before the ending walk begins, is put back.
    if (EndingWalkState != 0 || HeroState.y >= 60.0) return;
    PutHeroBack();
}
