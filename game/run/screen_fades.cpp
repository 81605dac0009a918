#include "game/run/screen_fades.h"

FadeRecord DemoOpeningFade;

#include "game/run/game_frame.h"

// Stand-ins until the fades land: a rising fade becomes full.
bool UpdateFade(FadeRecord* fade, double dt) {
    if (fade->state != 1) return false;
    fade->level += fade->rate * RealTime(dt);
    if (fade->level < 1.0) return false;
    fade->level = 1.0;
    fade->state = 2;
    return true;
}
void FadeSceneColours(int, double) {}
void UpdateThunderstorm(int, double) {}
int ThunderChanceDivisor() { return 300; }
void ResetSceneColours() {}
void ResetRunFades() {}
