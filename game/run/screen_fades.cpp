#include "game/run/screen_fades.h"

FadeRecord DemoOpeningFade;
double DamageFlashTimer;

#include "game/game_state.h"
#include "game/run/game_frame.h"

// Stand-in until the fades land: the dark flash left by the loading screen
// lifts (tickets wait for it), a rising fade becomes full, a full one with
// its fall-back flag falls back to idle (the exit fade then ends a finished
// tutorial's hold on the front end).
bool UpdateFade(FadeRecord* fade, double dt) {
    if (DimOverlay) {
        DimOverlayAlpha -= 0.03 * RealTime(dt);
        if (DimOverlayAlpha <= 0.0) {
            DimOverlayAlpha = 0.0;
            DimOverlay = 0;
        }
    }
    if (fade->state == 2 && fade->fallBack) {
        fade->level -= fade->rate * RealTime(dt);
        if (fade->level > 0.0) return false;
        fade->level = 0.0;
        fade->state = 0;
        if (fade == &ExitFade) TutorialFinished = 0;
        return false;
    }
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
