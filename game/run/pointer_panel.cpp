/*
 * Fades the pointer scheme's button panel in and out, once per step and only for that scheme
 * outside demo runs. WantedPanel picks a panel by priority: after-fall first, then pause, then the
 * top panel when the pointer is within 150 of the canvas top. UpdatePointerPanel never switches
 * straight from one panel to another. The shown panel first fades to alpha 0 and goes back to
 * PANEL_NONE. A step later the wanted panel starts at 0 and rises towards 1. ClearPointerPanel
 * resets mode, fade, hover and trail for a new run.
 */
#include "game/run/pointer_panel.h"

#include <algorithm>

#include "framework/input.h"
#include "framework/settings.h"
#include "game/game_state.h"
#include "game/run/game_frame.h"
#include "framework/audio.h"

PointerSchemeStateRecord PointerSchemeState;
double PointerPanelAlpha;
int32_t HoveredButton;
int32_t LastHoveredButton;
uint8_t AfterFallPanelFlag;
PointerTrailPoint PointerLightTrail[kPointerTrailLength];

namespace {

// The pointer near the top of the canvas brings up the top panel.
constexpr int32_t kTopPanelReach = 150;

int32_t WantedPanel() {
    if (GameOverFlag) return PANEL_AFTER_FALL;
    if (PausedFlag) return PANEL_PAUSE;
    if (LastPointerY < kTopPanelReach) return PANEL_TOP;
    return PANEL_NONE;
}

}  // namespace

void UpdatePointerPanel(double dt) {
    if (DemoRunActive || ControlScheme != 2) return;
    // The hover sample plays only on moving onto a different, non-zero button, so leaving a button
    // for empty space is silent.
    if (HoveredButton != LastHoveredButton && HoveredButton != 0) PlaySample(20, 0, 1.0);
    LastHoveredButton = HoveredButton;

    // At 0.07 per real-time unit a panel takes about 15 units to show fully; contrast mode 2
    // multiplies the rate to 0.7, so two steps suffice.
    double rate = 0.07 * RealTime(dt);
    if (GameSettings.contrastMode == 2) rate *= 10.0;
    int32_t wanted = WantedPanel();
    PointerSchemeStateRecord& panel = PointerSchemeState;

    if (panel.mode == PANEL_NONE) {
        if (wanted == PANEL_NONE) return;
        panel.mode = wanted;
        PointerPanelAlpha = 0.0;
        if (wanted == PANEL_AFTER_FALL) AfterFallPanelFlag = 0;
        return;
    }
    if (panel.mode == wanted) {
        PointerPanelAlpha = std::min(PointerPanelAlpha + rate, 1.0);
        return;
    }
    // Another panel is wanted, or none: the shown one fades out completely
    // before the next one starts.
    if (PointerPanelAlpha > 0.0) {
        PointerPanelAlpha -= rate;
        if (PointerPanelAlpha > 0.0) return;
    }
    PointerPanelAlpha = 0.0;
    // Closing the pause panel also ends the pointer steering run.
    if (panel.mode == PANEL_PAUSE) PointerSteeringRun = 0;
    if (GameOverFlag) AfterFallPanelFlag = 0;
    panel.mode = PANEL_NONE;
}

void ClearPointerPanel() {
    PointerSchemeState = PointerSchemeStateRecord{};
    PointerPanelAlpha = 0.0;
    HoveredButton = LastHoveredButton = 0;
    AfterFallPanelFlag = 0;
    for (PointerTrailPoint& point : PointerLightTrail) point = PointerTrailPoint{};
}
